// SPDX-License-Identifier: MIT
#include "saved_state.h"

#include "run_analysis.h"

#include <QDataStream>
#include <QIODevice>

#include <array>

namespace ballrun {

namespace {

// Written first and checked first on reading: data that starts with any other value is rejected
// before anything else is read.
constexpr quint32 magic = 0x4252554E;
constexpr quint32 first_format_version = 1;
// The writer always writes this version, and the reader accepts any version from
// first_format_version up to it.
constexpr quint32 format_version = 2;
// Pinning the stream version keeps the byte layout the same whichever Qt version writes or reads
// the data.
constexpr QDataStream::Version stream_version = QDataStream::Qt_6_4;

// Gives 0 for text that is not two ASCII digits, so an entry with no number saves as 0. For
// example, "07" gives 0 * 10 + 7 = 7.
int number_in(const FixedTwoCharText &text)
{
    const bool digits = text[0] >= u'0' && text[0] <= u'9' && text[1] >= u'0' && text[1] <= u'9';
    return digits ? (text[0] - u'0') * 10 + (text[1] - u'0') : 0;
}

// The number 0..99 as two digits, as the tallies keep a drawn number.
FixedTwoCharText two_digit_text(int number)
{
    // Expects 0..99, which the reader checks before calling. For example, 42 gives '4' and '2'.
    const std::array<char16_t, 2> digits{static_cast<char16_t>(u'0' + number / 10),
                                         static_cast<char16_t>(u'0' + number % 10)};
    return FixedTwoCharText(std::u16string_view(digits.data(), digits.size()));
}

// Only 0 and 1 are flags. Any other byte gives nothing, so a corrupt flag rejects the whole saved
// state.
std::optional<bool> flag_in(quint8 byte)
{
    if (byte > 1)
        return std::nullopt;
    return byte == 1;
}

std::optional<SessionOptions> read_options(QDataStream &stream)
{
    qint32 interval = 0;
    quint8 stops_at_six = 0;
    quint8 beeps = 0;
    quint8 confirms_reset = 0;
    // All four fields are read before any check. A short input shows up in status(), which is
    // tested alongside the values.
    stream >> interval >> stops_at_six >> beeps >> confirms_reset;
    const auto stops = flag_in(stops_at_six);
    const auto beep = flag_in(beeps);
    const auto confirm = flag_in(confirms_reset);
    if (stream.status() != QDataStream::Ok || interval < 0 || !stops || !beep || !confirm)
        return std::nullopt;
    return SessionOptions{interval, *stops, *beep, *confirm};
}

} // namespace

QByteArray save_session(const SavedSession &saved)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(stream_version);
    const TallyState &tallies = saved.tallies;
    stream << magic << format_version;
    // Continuous is 1 and stepped is 0, the same mapping the reader uses when it turns the number
    // back into a mode.
    stream << qint32(saved.mode == RunSession::Mode::continuous ? 1 : 0) << qint32(tallies.draw_count);
    for (int k = 1; k <= numbers_per_draw; ++k)
        stream << qint32(tallies.run_counts[k]);
    stream << qint32(tallies.longest_run) << qint32(tallies.longest_run_at);
    for (int k = 1; k <= numbers_per_draw; ++k)
        stream << quint8(number_in(tallies.drawn[k]));
    // A session without options writes the defaults, so the output always has the full version 2
    // layout.
    const SessionOptions options = saved.options.value_or(SessionOptions());
    stream << qint32(options.interval) << quint8(options.stops_at_six) << quint8(options.beeps)
           << quint8(options.confirms_reset);
    return data;
}

std::optional<SavedSession> read_saved_session(const QByteArray &data)
{
    QDataStream stream(data);
    stream.setVersion(stream_version);
    quint32 read_magic = 0;
    quint32 read_version = 0;
    stream >> read_magic >> read_version;
    if (stream.status() != QDataStream::Ok || read_magic != magic || read_version < first_format_version
        || read_version > format_version)
        return std::nullopt;

    qint32 mode = 0;
    SavedSession saved;
    TallyState &tallies = saved.tallies;
    stream >> mode >> tallies.draw_count;
    for (int k = 1; k <= numbers_per_draw; ++k)
        stream >> tallies.run_counts[k];
    // Read into a wide temporary so that the range can be checked before it is narrowed to the
    // tallies' 16-bit field.
    qint32 longest_run = 0;
    stream >> longest_run >> tallies.longest_run_at;
    // Kept as bytes until every check has passed, and only then turned into two-digit text.
    std::array<quint8, numbers_per_draw> numbers{};
    for (quint8 &number : numbers)
        stream >> number;
    // A version 1 state ends here, so its options stay empty.
    if (read_version >= 2) {
        saved.options = read_options(stream);
        if (!saved.options)
            return std::nullopt;
    }
    // The status check catches a short input, and atEnd catches trailing bytes; both cover the
    // options too.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    if (mode != 0 && mode != 1)
        return std::nullopt;
    if (longest_run < 0 || longest_run > numbers_per_draw)
        return std::nullopt;
    saved.mode = mode == 1 ? RunSession::Mode::continuous : RunSession::Mode::stepped;
    tallies.longest_run = static_cast<std::int16_t>(longest_run);
    for (int k = 1; k <= numbers_per_draw; ++k) {
        const quint8 number = numbers[static_cast<std::size_t>(k - 1)];
        // Rejected here because two_digit_text only writes two digits.
        if (number > 99)
            return std::nullopt;
        tallies.drawn[k] = two_digit_text(number);
    }
    // Further invariants across the tallies are checked there; breaking any of them rejects the
    // state.
    if (!tallies_consistent(tallies))
        return std::nullopt;
    return saved;
}

} // namespace ballrun
