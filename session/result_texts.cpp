// SPDX-License-Identifier: MIT
#include "result_texts.h"

#include "exact_odds.h"

#include <cassert>
#include <cmath>

namespace ballrun {

QString decimal_separator(const QLocale &locale)
{
    // A locale whose zero digit is the Latin "0" keeps its own decimal point; a locale with its
    // own digits gets "." to go with the Latin digits that results use.
    return locale.zeroDigit() == QLatin1String("0") ? locale.decimalPoint() : QStringLiteral(".");
}

std::int64_t estimate_hundredths(std::int64_t draws, std::int64_t count)
{
    assert(draws >= 0 && count >= 1);
    // Integer division truncates, which rounds down here because draws is never negative and count
    // is at least 1: 23 draws over 20 gives 2300 / 20 = 115 hundredths.
    return draws * 100 / count;
}

QString hundredths_text(std::int64_t hundredths, const QLocale &locale)
{
    QString text = QString::number(hundredths / 100);
    // The remainder is the part after the separator: 115 gives "1.15", 150 gives "1.5" with its
    // trailing zero dropped, and 200 gives "2" with no separator.
    const int fraction = static_cast<int>(hundredths % 100);
    if (fraction == 0)
        return text;
    text += decimal_separator(locale);
    if (fraction % 10 == 0)
        text += QString::number(fraction / 10);
    else
        text += QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
    return text;
}

QString probability_text(std::int64_t draws, std::int64_t count, const QLocale &locale)
{
    return hundredths_text(estimate_hundredths(draws, count), locale);
}

QString estimate_text(std::int64_t draws, std::int64_t count, const QLocale &locale)
{
    // A count of 0 is caught here, before estimate_hundredths, whose assert needs a count of at
    // least 1.
    return count == 0 ? QStringLiteral("0") : probability_text(draws, count, locale);
}

double estimate_value(std::int64_t draws, std::int64_t count)
{
    return count == 0 ? 0.0 : static_cast<double>(estimate_hundredths(draws, count)) / 100.0;
}

namespace {

const Odds *exact_odds(int length, OddsRule rule)
{
    if (length < 1 || length > numbers_per_draw)
        return nullptr;
    const RunOdds &odds = rule == OddsRule::fair_draw ? fair_draw_run_odds() : draw_rule_run_odds();
    // The odds table is indexed by the length itself, which has just been checked to lie in
    // 1..numbers_per_draw.
    return &odds[static_cast<std::size_t>(length)];
}

} // namespace

double exact_odds_value(int length, OddsRule rule)
{
    const Odds *odds = exact_odds(length, rule);
    return odds ? static_cast<double>(odds->total) / static_cast<double>(odds->favourable) : 0.0;
}

// Rounded half up in integers: 100 * total + favourable / 2, divided by
// favourable. 100 * total fits in 64 bits (see Odds).
QString exact_odds_text(int length, OddsRule rule, const QLocale &locale)
{
    const Odds *odds = exact_odds(length, rule);
    if (!odds)
        return QString();
    // Adding favourable / 2 before dividing rounds half up: total 10 and favourable 3 give (1000 +
    // 1) / 3 = 333, written "3.33".
    const std::uint64_t hundredths = (100 * odds->total + odds->favourable / 2) / odds->favourable;
    return hundredths_text(static_cast<std::int64_t>(hundredths), locale);
}

QString odds_bound_text(double value, const QLocale &locale)
{
    if (std::isinf(value))
        return QStringLiteral("\u221e");
    // std::llround rounds halves away from zero, so positive bounds round half up, as the exact
    // odds do.
    return hundredths_text(std::llround(value * 100), locale);
}

QString drawn_number_text(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString caption_without_access_key_marker(const QString &caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A lone "&" is dropped, including a trailing one; "&&" keeps its second "&", so "A && B"
        // reads "A & B".
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                text += caption[++i];
            continue;
        }
        text += caption[i];
    }
    return text;
}

QList<int> drawn_numbers(const TallyState &tallies)
{
    QList<int> numbers;
    for (int k = 1; k <= numbers_per_draw; ++k)
        numbers << QStringView(tallies.drawn[static_cast<std::size_t>(k)].view()).toInt();
    return numbers;
}

} // namespace ballrun
