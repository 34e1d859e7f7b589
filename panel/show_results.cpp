// SPDX-License-Identifier: MIT
// What the panel writes for the user to read: the value labels and their
// accessible names, the odds behind every estimate, and the results as text.
#include "exact_odds.h"
#include "probability_text.h"
#include "runwatch_p.h"

#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

using namespace ballrun;

namespace {

QString text_of(const FixedTwoCharText &drawn)
{
    const std::u16string_view view = drawn.view();
    return QString(reinterpret_cast<const QChar *>(view.data()), static_cast<qsizetype>(view.size()));
}

QString odds_text(const Odds &odds, const QLocale &locale)
{
    return probability_text(static_cast<std::int64_t>(odds.total), static_cast<std::int64_t>(odds.favourable), locale);
}

} // namespace

// Only a label whose text changes is repainted. Its accessible name, which
// carries the value, is answered from the label's text when asked for (see
// accessibility.cpp); the label tells assistive technologies of the change.
void RunwatchPrivate::show_value(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

// Writes the tallies into the value labels. A probability whose count is 0
// shows "0": counts only grow between resets, so that is the text it has had
// since the last reset, or the one a restored state calls for.
void RunwatchPrivate::show_results()
{
    shown = session.tallies();
    const TallyState &tallies = shown;
    const QLocale locale;
    for (int k = 1; k <= numbers_per_draw; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        show_value(Number[i], text_of(tallies.drawn[k]));
        show_value(occurrences[i], QString::number(tallies.run_counts[k]));
        show_value(probability[i], tallies.run_counts[k] == 0
                                       ? QStringLiteral("0")
                                       : probability_text(tallies.draw_count, tallies.run_counts[k], locale));
    }
    show_value(iterations, QString::number(tallies.draw_count));
    show_value(sequence, QString::number(tallies.longest_run));
    show_value(label_count, QString::number(tallies.longest_run_at));
}

// The two lines of exact odds under an estimate. They never change, so they
// are written once for each locale rather than on every draw.
const QString &RunwatchPrivate::exact_odds_lines(int length) const
{
    const QLocale locale;
    if (exact_odds_lines_locale != locale || exact_odds_lines_by_length[1].isEmpty()) {
        exact_odds_lines_locale = locale;
        for (int k = 1; k <= numbers_per_draw; ++k) {
            exact_odds_lines_by_length[static_cast<std::size_t>(k)] =
                Runwatch::tr("Exact odds under this draw rule: 1 in %1").arg(odds_text(draw_rule_run_odds()[k], locale))
                + QLatin1Char('\n')
                + Runwatch::tr("Exact odds for a fair draw: 1 in %1").arg(odds_text(fair_draw_run_odds()[k], locale));
        }
    }
    return exact_odds_lines_by_length[static_cast<std::size_t>(length)];
}

// An estimate's tooltip and accessible description: the estimate and its
// basis, and the exact odds under this panel's draw rule and for a fair draw.
// Made when asked for; the exact odds are worked out on first use.
QString RunwatchPrivate::odds_details(int length) const
{
    const std::int32_t count = state().run_counts[static_cast<std::size_t>(length)];
    const QString estimate =
        count == 0 ? Runwatch::tr("Estimate: none yet, no draw had a run of %1 or more.").arg(length)
                   : Runwatch::tr("Estimate: 1 in %1, as %2 of %3 draws had a run of %4 or more.")
                         .arg(probability[static_cast<std::size_t>(length - 1)]->text())
                         .arg(count)
                         .arg(state().draw_count)
                         .arg(length);
    return estimate + QLatin1Char('\n') + exact_odds_lines(length);
}

// After a Step and when a run ends, the Start button's description carries
// the draw, which a screen reader reads where the focus is (Orca's Where am
// I). During a run it stays as it is. The accessible interface gives it when
// asked: a change of description would reach screen readers as an event,
// which Qt 6.4's AT-SPI bridge sends with the object in place of the text
// (Orca 43 speaks nothing), and which a fixed bridge would make a second
// utterance beside the announcement.
void RunwatchPrivate::describe_draw_on_start_button()
{
    draw_description = draw_as_spoken();
    announce_draw();
}

QString RunwatchPrivate::draw_as_spoken() const
{
    QStringList numbers;
    for (const QLabel *number : Number)
        numbers << number->text();
    return Runwatch::tr("Iteration %1: %2").arg(iterations->text(), numbers.join(QLatin1Char(' ')));
}

// Screen readers speak a notification as it appears, whatever holds the
// focus: a notification without size, which shows nothing, appears again
// for each draw with the draw as its name. Made only while an assistive
// technology listens.
void RunwatchPrivate::announce_draw()
{
    if (!QAccessible::isActive() || !q->isVisible())
        return;
    if (!draw_announcement) {
        draw_announcement = new QWidget(q);
        draw_announcement->setObjectName(QStringLiteral("draw_announcement"));
        draw_announcement->setAttribute(Qt::WA_TransparentForMouseEvents);
        draw_announcement->setFocusPolicy(Qt::NoFocus);
        draw_announcement->resize(0, 0);
    }
    draw_announcement->hide();
    draw_announcement->show();
}

// The results as tab-separated lines, as the labels show them, which paste
// into a spreadsheet as a table. The Probabilities table gets the two columns
// of exact odds.
QString RunwatchPrivate::results_as_text() const
{
    auto caption = [this](const QString &name) { return q->findChild<QLabel *>(name)->text(); };
    const QLatin1Char tab('\t');
    QStringList lines;

    QStringList numbers{caption(QStringLiteral("label_Numbers"))};
    for (const QLabel *number : Number)
        numbers << number->text();
    lines << numbers.join(tab);
    lines << QStringList{caption(QStringLiteral("label_iterations")), iterations->text()}.join(tab);
    lines << QStringList{caption(QStringLiteral("label_sequence")), sequence->text(),
                         caption(QStringLiteral("label_after")), label_count->text()}
                 .join(tab);

    lines << QStringList{caption(QStringLiteral("heading_sequence")), caption(QStringLiteral("heading_occurrences")),
                         caption(QStringLiteral("heading_probability")),
                         Runwatch::tr("Exact odds, this draw rule"), Runwatch::tr("Exact odds, fair draw")}
                 .join(tab);
    const QLocale locale;
    for (int k = 1; k <= numbers_per_draw; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const QString one_in = caption(QStringLiteral("label_1in_%1").arg(i));
        auto with_one_in = [&one_in](const QString &value) { return one_in + QLatin1Char(' ') + value; };
        lines << QStringList{caption(QStringLiteral("label_length_%1").arg(i)),
                             occurrences[i]->text(), with_one_in(probability[i]->text()),
                             with_one_in(odds_text(draw_rule_run_odds()[k], locale)),
                             with_one_in(odds_text(fair_draw_run_odds()[k], locale))}
                     .join(tab);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
