// SPDX-License-Identifier: MIT
#include "probability_text.h"
#include "runwatch_p.h"

#include <QLabel>
#include <QLocale>

using namespace ballrun;

namespace {

QString text_of(const FixedTwoCharText &drawn)
{
    const std::u16string_view view = drawn.view();
    return QString(reinterpret_cast<const QChar *>(view.data()), static_cast<qsizetype>(view.size()));
}

} // namespace

// A value label's accessible name says what it shows; its description carries
// the value, so that a screen reader reads both.
void RunwatchPrivate::show_value(QLabel *label, const QString &text)
{
    if (label->text() == text)
        return;
    label->setText(text);
    label->setAccessibleDescription(text);
}

// Writes the tallies into the value labels. A probability whose count is
// still 0 keeps the text it had.
void RunwatchPrivate::show_results()
{
    const QLocale locale;
    for (int k = 1; k <= numbers_per_draw; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        show_value(Number[i], text_of(state.drawn[k]));
        show_value(occurrences[i], QString::number(state.run_counts[k]));
        if (state.run_counts[k] != 0)
            show_value(probability[i], probability_text(state.draw_count, state.run_counts[k], locale));
    }
    show_value(iterations, QString::number(state.draw_count));
    show_value(sequence, QString::number(state.longest_run));
    show_value(label_count, QString::number(state.longest_run_at));
}
