// SPDX-License-Identifier: MIT
// What the panel writes for the user to read: the value labels and their
// accessible names, the odds behind every estimate, and the results as text.
#include "result_texts.h"
#include "runwatch_p.h"

#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

using namespace ballrun;


// Only a label whose text changes is repainted. Its accessible name, which
// carries the value, is answered from the label's text when asked for (see
// accessibility.cpp); the label tells assistive technologies of the change.
void RunwatchPrivate::show_value(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

// Takes the session's results as the ones shown, and writes them into the
// value labels.
void RunwatchPrivate::show_results()
{
    shown.draw_count = session->drawCount();
    shown.longest_run = session->longestRun();
    shown.longest_run_at = session->longestRunAt();
    shown.numbers = session->drawnNumbers();
    shown.counts = session->runCounts();
    for (QLabel *label : value_labels())
        show_value(label, value_text(label));
}

// The text of a value label, made from the results shown: what the label
// shows, and what its accessible name says (whole, where the label cuts it).
QString RunwatchPrivate::value_text(const QLabel *label) const
{
    for (int k = 1; k <= numbers_per_draw; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        if (label == Number[i])
            return drawn_number_text(shown.numbers.at(k - 1));
        if (label == occurrences[i])
            return QString::number(shown.count(k));
        if (label == probability[i])
            return estimate_text(shown.draw_count, shown.count(k), QLocale());
    }
    if (label == iterations)
        return QString::number(shown.draw_count);
    if (label == sequence)
        return QString::number(shown.longest_run);
    if (label == label_count)
        return QString::number(shown.longest_run_at);
    return QString();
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
                Runwatch::tr("Exact odds under this draw rule: 1 in %1, to the nearest hundredth")
                    .arg(exact_odds_text(k, OddsRule::panel_draw, locale))
                + QLatin1Char('\n')
                + Runwatch::tr("Exact odds for a fair draw: 1 in %1, to the nearest hundredth")
                      .arg(exact_odds_text(k, OddsRule::fair_draw, locale));
        }
    }
    return exact_odds_lines_by_length[static_cast<std::size_t>(length)];
}

// An estimate's tooltip and accessible description: the estimate and its
// basis, and the exact odds under this panel's draw rule and for a fair draw.
// Made when asked for; the exact odds are worked out on first use.
QString RunwatchPrivate::odds_details(int length) const
{
    const int count = state().count(length);
    const QString estimate =
        count == 0 ? Runwatch::tr("Estimate: none yet, no draw had a run of %1 or more.").arg(length)
                   : Runwatch::tr("Estimate: 1 in %1, as %2 of %3 draws had a run of %4 or more.")
                         .arg(estimate_text(state().draw_count, count, QLocale()))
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
    for (int number : state().numbers)
        numbers << drawn_number_text(number);
    return Runwatch::tr("Iteration %1: %2").arg(state().draw_count).arg(numbers.join(QLatin1Char(' ')));
}

// Screen readers speak a notification as it appears, whatever holds the
// focus: a notification without size, which shows nothing, appears again
// for each draw with the draw as its name. It stands in a status bar of its
// own, also without size, which assistive technologies see as not showing:
// Orca speaks a notification in a status bar by its name alone, where it
// would say "notification" before the draw, and it keeps reading the host's
// own status bar when asked for one. Made only while an assistive
// technology listens.
void RunwatchPrivate::announce_draw()
{
    if (!assistive_technology_listens() || !q->isVisible())
        return;
    auto without_size = [](QWidget *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget->setFocusPolicy(Qt::NoFocus);
        widget->resize(0, 0);
    };
    if (!draw_announcement) {
        auto *status = new QWidget(q);
        without_size(status, "draw_announcement_status");
        status->show();
        draw_announcement = new QWidget(status);
        without_size(draw_announcement, "draw_announcement");
    }
    draw_announcement->hide();
    draw_announcement->show();
}

// The results as tab-separated lines, which paste into a spreadsheet as a
// table. Every cell of a number holds the number alone, in the locale's form,
// so that a spreadsheet computes with it; "1 in N" stands in the column's
// heading. The Probabilities table gets the two columns of exact odds.
QString RunwatchPrivate::results_as_text() const
{
    auto caption = [this](const QString &name) { return q->findChild<QLabel *>(name)->text(); };
    const QLatin1Char tab('\t');
    const QLocale locale;
    const ShownResults &results = state();
    QStringList lines;

    QStringList numbers{caption(QStringLiteral("label_Numbers"))};
    for (int number : results.numbers)
        numbers << drawn_number_text(number);
    lines << numbers.join(tab);
    lines << QStringList{caption(QStringLiteral("label_iterations")), QString::number(results.draw_count)}.join(tab);
    lines << QStringList{caption(QStringLiteral("label_sequence")), QString::number(results.longest_run),
                         caption(QStringLiteral("label_after")), QString::number(results.longest_run_at)}
                 .join(tab);

    lines << QStringList{caption(QStringLiteral("heading_sequence")), caption(QStringLiteral("heading_occurrences")),
                         Runwatch::tr("%1 (1 in N)").arg(caption(QStringLiteral("heading_probability"))),
                         Runwatch::tr("Exact odds, this draw rule (1 in N)"),
                         Runwatch::tr("Exact odds, fair draw (1 in N)")}
                 .join(tab);
    for (int k = 1; k <= numbers_per_draw; ++k) {
        lines << QStringList{caption(element_name("label_length", k - 1)), QString::number(results.count(k)),
                             estimate_text(results.draw_count, results.count(k), locale),
                             exact_odds_text(k, OddsRule::panel_draw, locale),
                             exact_odds_text(k, OddsRule::fair_draw, locale)}
                     .join(tab);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
