// SPDX-License-Identifier: MIT
// Drives the Runwatch panel as a user would: clicks, access keys and the
// confirmation box, on the offscreen platform.
#include "panel_fixture.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>

#include <limits>

using namespace ballrun;
using namespace ballrun::testing;

namespace {

// Waits for the confirmation box, notes what it shows and answers it with a
// click on the given button.
struct ConfirmationSeen
{
    bool shown = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
};

// Polls every 10 ms by calling itself again until the active modal widget is a QMessageBox. It
// then copies what the box shows into seen and clicks the answer. It must be armed before the
// click that opens the box: the resetAsksFirst check right after click(button_Reset) expects
// seen.shown to be true already, so the answer arrives while that click is still running.
void answer_confirmation(QMessageBox::StandardButton answer, ConfirmationSeen *seen)
{
    after(qApp, 10, [answer, seen] {
        // No modal widget, or a modal widget that is not a message box, casts to null, and polling
        // goes on.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answer_confirmation(answer, seen);
            return;
        }
        seen->shown = true;
        seen->text = box->text();
        seen->title = box->windowTitle();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        // defaultButton() is a push button; standardButton() maps it back to its enum value.
        seen->default_button = box->standardButton(box->defaultButton());
        click(box->button(answer));
    });
}

// Captions in the order of d->value_labels(). The lists compared below expect 21 of them: six
// numbers, six counts, six estimates, then iterations, longest run and the draw where it was seen.
QStringList value_captions(const RunwatchPrivate *d)
{
    QStringList captions;
    for (const QLabel *label : d->value_labels())
        captions << label->text();
    return captions;
}

} // namespace

// Drives real Runwatch widgets, mostly through PanelFixture, and checks layout, captions, focus,
// run timing, the Reset box and destruction or quitting during a run.
class tst_Runwatch : public QObject
{
    Q_OBJECT

private slots:
    void everyControlOnce();
    void initialPanel_data();
    void initialPanel();
    void fontsAndFocusOrder();
    void captionsFitTheirLabels();
    void refreshShowsTallies();
    void refreshUsesTheLocaleSeparator();
    void stepThreeTimes();
    void continuousRunStartsAndStops();
    void runEndsByItself_data();
    void runEndsByItself();
    void resetAsksFirst_data();
    void resetAsksFirst();
    void modeChangesDuringRun();
    void twoPanelsRunAtOnce();
    void hostDialogDoesNotPauseRun();
    void destroyedDuringRun_data();
    void destroyedDuringRun();
    void quitDuringRun_data();
    void quitDuringRun();
    void twoPanelsInOneWindow();
};

// 22 rows, five of them arrays of six: 47 named controls, no name twice.
void tst_Runwatch::everyControlOnce()
{
    const Runwatch panel;
    QStringList names;
    for (const QWidget *child : panel.findChildren<QWidget *>()) {
        // Unnamed children and Qt's internal widgets, whose names begin with "qt_", are left out.
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            names << child->objectName();
    }
    // 22 rows, five of them arrays of six: 17 single names plus 30 array names gives 47. The size
    // is compared again after removeDuplicates, so any name used twice would lower it.
    QCOMPARE(names.size(), 47);
    names.removeDuplicates();
    QCOMPARE(names.size(), 47);
    // The anchored pattern accepts only suffixes 0 to 5, so each array must have exactly those six
    // names.
    for (const char *array : {"Number", "label_length", "occurrences", "label_1in", "probability"})
        QCOMPARE(names.filter(QRegularExpression(QStringLiteral("^%1_[0-5]$").arg(QLatin1String(array)))).size(), 6);
}

void tst_Runwatch::initialPanel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");

    // An empty container is the panel itself, whose object name is empty. Rectangles of controls
    // inside a frame are in that frame's coordinates.
    QTest::newRow("label_Numbers") << "label_Numbers" << "" << "Numbers:" << QRect(16, 8, 113, 25);
    QTest::newRow("Number_0 wider") << "Number_0" << "" << "00" << QRect(136, 8, 27, 25);
    QTest::newRow("Number_5 wider") << "Number_5" << "" << "00" << QRect(336, 8, 27, 25);
    QTest::newRow("label_iterations") << "label_iterations" << "" << "Number of iterations:" << QRect(16, 48, 105, 17);
    QTest::newRow("iterations") << "iterations" << "" << "0" << QRect(160, 48, 73, 17);
    QTest::newRow("label_sequence") << "label_sequence" << "" << "Longest sequence identified:" << QRect(16, 72, 145, 17);
    QTest::newRow("sequence") << "sequence" << "" << "0" << QRect(160, 72, 9, 17);
    QTest::newRow("label_after") << "label_after" << "" << "after iteration no." << QRect(176, 72, 81, 17);
    QTest::newRow("label_count wider") << "label_count" << "" << "0" << QRect(264, 72, 61, 17);
    QTest::newRow("frame_Probabilities") << "frame_Probabilities" << "" << "Probabilities" << QRect(8, 96, 377, 153);
    QTest::newRow("heading_sequence") << "heading_sequence" << "frame_Probabilities" << "Sequence length" << QRect(16, 24, 105, 17);
    QTest::newRow("heading_occurrences") << "heading_occurrences" << "frame_Probabilities" << "No. of Occurrences" << QRect(136, 24, 113, 17);
    QTest::newRow("heading_probability") << "heading_probability" << "frame_Probabilities" << "Probability" << QRect(288, 24, 73, 17);
    QTest::newRow("label_length_0") << "label_length_0" << "frame_Probabilities" << "1" << QRect(64, 48, 9, 17);
    QTest::newRow("label_length_5") << "label_length_5" << "frame_Probabilities" << "6" << QRect(64, 128, 9, 17);
    QTest::newRow("occurrences_2") << "occurrences_2" << "frame_Probabilities" << "0" << QRect(168, 80, 57, 17);
    QTest::newRow("occurrences_3 wider") << "occurrences_3" << "frame_Probabilities" << "0" << QRect(160, 96, 73, 17);
    QTest::newRow("label_1in_5") << "label_1in_5" << "frame_Probabilities" << "1 in" << QRect(296, 128, 25, 17);
    QTest::newRow("probability_1") << "probability_1" << "frame_Probabilities" << "0" << QRect(320, 64, 33, 17);
    QTest::newRow("probability_2 wider") << "probability_2" << "frame_Probabilities" << "0" << QRect(320, 80, 41, 17);
    QTest::newRow("probability_3 wider") << "probability_3" << "frame_Probabilities" << "0" << QRect(320, 96, 39, 17);
    QTest::newRow("probability_4 wider") << "probability_4" << "frame_Probabilities" << "0" << QRect(320, 112, 46, 17);
    QTest::newRow("probability_5 wider") << "probability_5" << "frame_Probabilities" << "0" << QRect(320, 128, 52, 17);
    QTest::newRow("frame_mode") << "frame_mode" << "" << "Mode" << QRect(8, 256, 377, 49);
    QTest::newRow("radio_stepped") << "radio_stepped" << "frame_mode" << "Ste&pped" << QRect(80, 16, 81, 25);
    QTest::newRow("radio_continuous") << "radio_continuous" << "frame_mode" << "&Continuous" << QRect(240, 16, 97, 25);
    QTest::newRow("button_Start") << "button_Start" << "" << "&Step" << QRect(8, 320, 121, 33);
    QTest::newRow("button_Stop") << "button_Stop" << "" << "S&top" << QRect(136, 320, 121, 33);
    QTest::newRow("button_Reset") << "button_Reset" << "" << "&Reset" << QRect(264, 320, 121, 33);
}

void tst_Runwatch::initialPanel()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);

    Runwatch panel;
    // The rectangles and the 395 x 367 size hint are checked with the panel set to its design
    // font.
    panel.setFont(Runwatch::designFont());
    QCOMPARE(panel.sizeHint(), QSize(395, 367));
    auto *control = panel.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->geometry(), geometry);
    // The rows hold labels, buttons and group boxes; each kind keeps its caption in a different
    // property.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->text(), caption);
    else
        QCOMPARE(qobject_cast<QGroupBox *>(control)->title(), caption);

    // Only Stop starts disabled, and only Stepped starts checked.
    const bool starts_disabled = name == QLatin1String("button_Stop");
    QCOMPARE(control->isEnabled(), !starts_disabled);
    if (auto *option = qobject_cast<QRadioButton *>(control))
        QCOMPARE(option->isChecked(), name == QLatin1String("radio_stepped"));
    // Count labels are checked for horizontal centring only; the vertical bits are masked out.
    if (name.startsWith(QLatin1String("occurrences")))
        QCOMPARE(qobject_cast<QLabel *>(control)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

void tst_Runwatch::fontsAndFocusOrder()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    auto font_of = [&](const char *name) { return panel.widget->findChild<QWidget *>(name)->font(); };

    // QFontInfo reports the family actually matched, not the one requested, so these checks need
    // the fonts to be available.
    QCOMPARE(QFontInfo(font_of("label_Numbers")).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(font_of("Number_3").pointSizeF(), 18.0);
    QCOMPARE(QFontInfo(font_of("label_iterations")).family(), QStringLiteral("FreeSans"));
    QCOMPARE(font_of("label_iterations").pointSizeF(), 8.25);
    QCOMPARE(QFontInfo(font_of("button_Start")).family(), QStringLiteral("FreeSans"));
    QVERIFY(font_of("heading_occurrences").bold());
    QVERIFY(!font_of("occurrences_0").bold());

    // The focus chain in the panel's order. Tab then passes over the disabled
    // Stop button, and enters the options only at the selected one (Qt takes
    // tab focus from the other while the focus is in their group).
    QStringList chain;
    // Follows nextInFocusChain from Reset and keeps the first five widgets that take focus. Labels
    // with NoFocus are skipped, but the disabled Stop button is still in the chain.
    for (QWidget *next = panel.d->button_Reset; chain.size() < 5; next = next->nextInFocusChain()) {
        if (next->focusPolicy() != Qt::NoFocus)
            chain << next->objectName();
    }
    QCOMPARE(chain, (QStringList{"button_Reset", "button_Stop", "button_Start", "radio_continuous", "radio_stepped"}));

    panel.d->button_Reset->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    // Three Tabs from Reset: Stop is disabled, so the first goes to Start; the second enters the
    // options at the checked Stepped; the third wraps round to Reset.
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"button_Reset", "button_Start", "radio_stepped", "button_Reset"}));
}

// Judged by the painted ink at 96 dpi.
void tst_Runwatch::captionsFitTheirLabels()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    auto fits = [](const QLabel *label, const QString &text) { return fits_by_ink(label, text); };
    for (QLabel *label : panel.widget->findChildren<QLabel *>())
        QVERIFY2(fits(label, label->text()), qPrintable(label->objectName()));
    // Every number 1 to 49 as two digits, for example 7 as "07". Number_0 and Number_5 share the
    // same 27-pixel width in initialPanel.
    for (int number = 1; number <= 49; ++number) {
        const QString text = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
        QVERIFY2(fits(panel.d->Number[0], text), qPrintable(text));
    }
    // A button's preferred width must not exceed the width it was given.
    for (QAbstractButton *button : panel.widget->findChildren<QAbstractButton *>())
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->objectName()));
    // The title's advance must be strictly less than the frame's width.
    for (QGroupBox *frame : panel.widget->findChildren<QGroupBox *>())
        QVERIFY(QFontMetrics(frame->font()).horizontalAdvance(frame->title()) < frame->width());
}

void tst_Runwatch::refreshShowsTallies()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;

    // Each queued draw is taken by one Step. Shown sorted and padded: 3, 4, 10, 20, 30, 40. The
    // pair 3 and 4 is a run of 2, so lengths 1 and 2 each count 1 (estimates "1"), the longest run
    // is 2 and it was first seen at draw 1.
    panel.script_draw({40, 4, 30, 3, 20, 10});
    click(d->button_Start);
    QCOMPARE(value_captions(d), (QStringList{"03", "04", "10", "20", "30", "40",
                                             "1", "1", "0", "0", "0", "0",
                                             "1", "1", "0", "0", "0", "0",
                                             "1", "2", "1"}));

    panel.script_draw({2, 11, 19, 27, 35, 44});
    click(d->button_Start);
    // Two draws, one of them with a run of 2: 2 / 1 = "2".
    QCOMPARE(d->probability[1]->text(), QStringLiteral("2"));

    // Seven draws, three of them with a run of at least two: 1 in 2.33.
    panel.script_draw({7, 8, 20, 31, 40, 49});
    panel.script_draw({1, 12, 23, 34, 45, 48});
    panel.script_draw({1, 3, 5, 7, 9, 11});
    panel.script_draw({2, 4, 6, 8, 10, 12});
    panel.script_draw({22, 23, 24, 40, 42, 44});
    for (int draw = 3; draw <= 7; ++draw)
        click(d->button_Start);
    QCOMPARE(panel.draws(), 7);
    QCOMPARE(d->occurrences[1]->text(), QStringLiteral("3"));
    QCOMPARE(d->probability[1]->text(), QStringLiteral("2.33"));
    QCOMPARE(d->probability[2]->text(), QStringLiteral("7"));
    QCOMPARE(d->probability[3]->text(), QStringLiteral("0"));
    QCOMPARE(d->sequence->text(), QStringLiteral("3"));
    QCOMPARE(d->label_count->text(), QStringLiteral("7"));
}

// The decimal separator is the default locale's; counts are never grouped.
void tst_Runwatch::refreshUsesTheLocaleSeparator()
{
    const QLocale previous;
    // The default is set before the panel is built and is restored before the comparisons, so a
    // failed comparison does not leave German for later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    // The seeded tallies plus the next draw, which has no run of two, give 1000 draws: 1000 / 1000
    // = "1" for length 1 and 1000 / 7 = 142.857 for length 2, cut to "142,85". The counter reads
    // "1000" with no grouping dot.
    change_tallies(d, [](TallyState &tallies) {
        tallies.draw_count = 999;
        tallies.run_counts = {0, 999, 7, 0, 0, 0, 0};
        tallies.longest_run = 2;
        tallies.longest_run_at = 12;
    });
    panel.script_draw({2, 11, 19, 27, 35, 44});
    click(d->button_Start);
    QLocale::setDefault(previous);

    QCOMPARE(d->iterations->text(), QStringLiteral("1000"));
    QCOMPARE(d->probability[1]->text(), QStringLiteral("142,85"));
    QCOMPARE(d->probability[0]->text(), QStringLiteral("1"));
}

void tst_Runwatch::stepThreeTimes()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    // In Stepped mode each click makes one draw and never enables Stop.
    for (int step = 1; step <= 3; ++step) {
        click(d->button_Start);
        QVERIFY(!d->button_Stop->isEnabled());
    }
    // Every draw has a run of at least one, so the count is 3 and the estimate is 3 / 3 = "1".
    QCOMPARE(d->iterations->text(), QStringLiteral("3"));
    QCOMPARE(d->occurrences[0]->text(), QStringLiteral("3"));
    QCOMPARE(d->probability[0]->text(), QStringLiteral("1"));
    QCOMPARE(d->button_Start->text(), QStringLiteral("&Step"));
    QVERIFY(d->button_Reset->isEnabled());
}

// Started and stopped with the access keys; the Start handler returns at once
// and the application's loop drives the run.
void tst_Runwatch::continuousRunStartsAndStops()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    d->radio_stepped->setFocus();
    // Alt+C selects Continuous, and Start's caption becomes "&Start".
    press_access_key(d->radio_stepped, 'c');
    QTRY_VERIFY(d->radio_continuous->isChecked());
    QCOMPARE(d->button_Start->text(), QStringLiteral("&Start"));

    QElapsedTimer clock;
    clock.start();
    press_access_key(d->radio_continuous, 's');
    QTRY_VERIFY(panel.draws() >= 6);
    QVERIFY(d->button_Stop->isEnabled());
    QVERIFY(!d->button_Reset->isEnabled());

    press_access_key(d->button_Start, 't');
    QTRY_VERIFY(!d->button_Stop->isEnabled());
    const int draws_at_stop = panel.draws();
    // At most twenty draws a second, two of them back to back at the start.
    QVERIFY2(draws_at_stop <= 2 + clock.elapsed() / 50, qPrintable(QString::number(draws_at_stop)));
    QVERIFY(d->button_Reset->isEnabled());
    // 200 ms is four draw intervals; the count must not move after Stop.
    QTest::qWait(200);
    QCOMPARE(panel.draws(), draws_at_stop);
    QVERIFY(d->radio_continuous->isChecked());
    // A run stopped by hand makes no beep.
    QCOMPARE(panel.beep_count, 0);
}

void tst_Runwatch::runEndsByItself_data()
{
    QTest::addColumn<bool>("talliesFull");
    QTest::addColumn<int>("draws");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("count");
    QTest::newRow("six consecutive numbers") << false << 4 << "6" << "4";
    // The counter starts one below its limit, so the scripted draw makes it 2147483647. That draw
    // has no run, so the longest run stays 5, seen at draw 40000.
    QTest::newRow("tallies full") << true << std::numeric_limits<std::int32_t>::max() << "5" << "40000";
}

// A run ends by itself at a draw of six consecutive numbers or when the draw
// counter is full: Stop disabled, Reset enabled, one beep. Until a reset,
// every Start and every Step then performs one iteration and beeps.
void tst_Runwatch::runEndsByItself()
{
    QFETCH(bool, talliesFull);
    QFETCH(int, draws);
    QFETCH(QString, sequence);
    QFETCH(QString, count);

    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    if (talliesFull) {
        constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
        change_tallies(d, [](TallyState &tallies) {
            tallies.draw_count = most - 1;
            tallies.run_counts = {0, most - 1, most / 3, 1000000, 40000, 7, 0};
            tallies.longest_run = 5;
            tallies.longest_run_at = 40000;
        });
        panel.script_draw({2, 11, 19, 27, 35, 44});
    } else {
        panel.script_draw({1, 3, 5, 7, 9, 11});
        panel.script_draw({2, 11, 19, 27, 35, 44});
        // Draw 3 has runs of three (2 3 4 and 30 31 32). Draw 4, sorted, is 10 to 15: six
        // consecutive numbers at draw 4.
        panel.script_draw({2, 3, 4, 30, 31, 32});
        panel.script_draw({15, 13, 11, 14, 10, 12});
    }
    // Three more draws without a run are queued for the Start and Step clicks after the run has
    // ended.
    for (int more = 0; more < 3; ++more)
        panel.script_draw({2, 11, 19, 27, 35, 44});

    click(d->radio_continuous);
    click(d->button_Start);
    QTRY_VERIFY(!d->button_Stop->isEnabled());
    QCOMPARE(panel.draws(), draws);
    QCOMPARE(panel.beep_count, 1);
    QCOMPARE(d->sequence->text(), sequence);
    QCOMPARE(d->label_count->text(), count);
    QVERIFY(d->button_Reset->isEnabled());
    QCOMPARE(d->button_Start->text(), QStringLiteral("&Start"));
    QVERIFY(panel.draws_no_more());

    // With the counter full, later clicks add no draw but still beep; otherwise each adds one.
    const int step = talliesFull ? 0 : 1;
    click(d->button_Start);
    QCOMPARE(panel.draws(), draws + step);
    QCOMPARE(panel.beep_count, 2);
    QVERIFY(!d->button_Stop->isEnabled());
    click(d->radio_stepped);
    click(d->button_Start);
    QCOMPARE(panel.draws(), draws + 2 * step);
    QCOMPARE(panel.beep_count, 3);
    // The extra draws have no run, so the longest-run draw number is unchanged.
    QCOMPARE(d->label_count->text(), count);
    QVERIFY(panel.draws_no_more());
}

void tst_Runwatch::resetAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<bool>("byAccessKey");

    // The rows cover answering No, answering Yes after Alt+R with Start focused, and answering Yes
    // with Continuous selected.
    QTest::newRow("No, stepped") << QMessageBox::No << false << false;
    QTest::newRow("Yes, stepped") << QMessageBox::Yes << false << true;
    QTest::newRow("Yes, continuous") << QMessageBox::Yes << true << false;
}

void tst_Runwatch::resetAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, continuous);
    QFETCH(bool, byAccessKey);

    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    // Four draws, so the values differ from the cleared ones a Yes produces.
    for (int step = 0; step < 4; ++step)
        click(d->button_Start);
    // Selecting Continuous without Start starts no run; the last check shows that Reset keeps this
    // mode.
    if (continuous)
        click(d->radio_continuous);
    const QStringList before = value_captions(d);

    ConfirmationSeen seen;
    answer_confirmation(answer, &seen);
    // An access key may be handled only after keyPress returns, so the box is waited for; a mouse
    // click answers it before returning.
    if (byAccessKey) {
        d->button_Start->setFocus();
        press_access_key(d->button_Start, 'r');
        QTRY_VERIFY(seen.shown);
    } else {
        click(d->button_Reset);
    }
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Are you sure?  This will reset all values."));
    QCOMPARE(seen.title, QStringLiteral("Confirm Reset"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen.default_button, QMessageBox::Yes);

    // The box must have closed before the values are read.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (answer == QMessageBox::No) {
        QCOMPARE(value_captions(d), before);
    } else {
        // Cleared: six numbers as "00", then the 15 other values as "0".
        QStringList cleared(6, QStringLiteral("00"));
        cleared << QStringList(15, QStringLiteral("0"));
        QCOMPARE(value_captions(d), cleared);
    }
    QCOMPARE(d->radio_continuous->isChecked(), continuous);
}

// Continuous during a run changes nothing; Stepped ends it at once.
void tst_Runwatch::modeChangesDuringRun()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    QVERIFY(panel.start_run(3));

    click(d->radio_continuous);
    QVERIFY(d->button_Stop->isEnabled());
    QVERIFY(!d->button_Reset->isEnabled());
    const int draws_at_continuous = panel.draws();
    // Selecting Continuous again keeps the run going: at least two more draws.
    QTRY_VERIFY(panel.draws() >= draws_at_continuous + 2);

    click(d->radio_stepped);
    QCOMPARE(d->button_Start->text(), QStringLiteral("&Step"));
    QVERIFY(!d->button_Stop->isEnabled());
    QVERIFY(d->button_Reset->isEnabled());
    QVERIFY(panel.draws_no_more());
}

// Two panels run at the same time, each at its own rate.
void tst_Runwatch::twoPanelsRunAtOnce()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // addWidget reparents the panels into window, which deletes them when it goes out of scope.
    std::array<Runwatch *, 2> panels{new Runwatch, new Runwatch};
    std::array<int, 2> beeps{};
    // Each panel gets its own seeded source and beep counter.
    std::array<SeededSource, 2> sources{SeededSource(1), SeededSource(2)};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        layout->addWidget(panels[i]);
        script_panel(RunwatchPrivate::get(panels[i]), sources[i], beeps[i]);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto draws = [&](std::size_t i) { return panels[i]->drawCount(); };

    for (Runwatch *panel : panels) {
        panel->setMode(Runwatch::Continuous);
        click(RunwatchPrivate::get(panel)->button_Start);
    }
    const std::array<int, 2> at_start{draws(0), draws(1)};
    QTRY_VERIFY(draws(0) >= at_start[0] + 5 && draws(1) >= at_start[1] + 5);
    QVERIFY(panels[0]->isRunning() && panels[1]->isRunning());
    // Stopping the left panel must leave the right one running: three more right draws while the
    // left count stays fixed.
    click(RunwatchPrivate::get(panels[0])->button_Stop);
    const int left_at_stop = draws(0);
    const int right_at_stop = draws(1);
    QTRY_VERIFY(draws(1) >= right_at_stop + 3);
    QCOMPARE(draws(0), left_at_stop);
}

// A host's modal dialog (its own nested event loop) opened during a run does
// not pause the run.
void tst_Runwatch::hostDialogDoesNotPauseRun()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    QVERIFY(panel.start_run(2));

    int draws_at_open = -1;
    int draws_at_close = -1;
    // The box is opened from a zero-delay callback, so its exec() runs inside the event loop that
    // QTRY_VERIFY spins, not in the test body.
    after(panel.widget.get(), 0, [&] {
        QMessageBox host_box(QMessageBox::Information, QStringLiteral("Host"), QStringLiteral("A host's dialog"),
                             QMessageBox::Ok);
        // First note the count once the box is visible, then press Ok after five more draws; Ok
        // ends exec(), so draws must go on inside its nested loop.
        when(&host_box, [&] { return host_box.isVisible(); }, [&] {
            draws_at_open = panel.draws();
            when(&host_box, [&] { return panel.draws() >= draws_at_open + 5; }, [&] {
                draws_at_close = panel.draws();
                click(host_box.button(QMessageBox::Ok));
            });
        });
        host_box.exec();
    });
    QTRY_VERIFY(draws_at_close >= 0);
    QVERIFY(draws_at_close >= draws_at_open + 5);
    QVERIFY(d->button_Stop->isEnabled());
    // Ends the run before the fixture is destroyed.
    click(d->button_Stop);
}

void tst_Runwatch::destroyedDuringRun_data()
{
    QTest::addColumn<bool>("inResetBox");
    QTest::addColumn<bool>("deferred");
    QTest::newRow("run, delete") << false << false;
    QTest::newRow("run, deleteLater") << false << true;
    QTest::newRow("Reset box, delete") << true << false;
    QTest::newRow("Reset box, deleteLater") << true << true;
}

// The host destroys the panel during a run or while its Reset box is open:
// nothing runs afterwards and nothing touches freed memory.
void tst_Runwatch::destroyedDuringRun()
{
    QFETCH(bool, inResetBox);
    QFETCH(bool, deferred);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    // The fixture gives up the widget so that the test can delete it; the QPointer turns null once
    // the widget is destroyed.
    Runwatch *widget = panel.widget.release();
    const QPointer<Runwatch> alive(widget);
    // deleteLater waits for the event loop; a direct delete runs at once, from the test body or
    // from inside the Reset box's loop.
    auto destroy = [widget, deferred] {
        if (deferred)
            widget->deleteLater();
        else
            delete widget;
    };

    if (inResetBox) {
        // Destruction is triggered once the Reset box is modal, that is, from within the loop that
        // shows the box.
        when(qApp, [] { return QApplication::activeModalWidget() != nullptr; }, destroy);
        click(d->button_Reset);
    } else {
        QVERIFY(panel.start_run(3));
        destroy();
    }
    QTRY_VERIFY(!alive);
    QVERIFY(!QApplication::activeModalWidget());
    // 150 ms covers three 50 ms draw intervals, in which any leftover timer would fire.
    QTest::qWait(150);
}

void tst_Runwatch::quitDuringRun_data()
{
    QTest::addColumn<bool>("byClosingWindow");
    QTest::newRow("application exits") << false;
    QTest::newRow("last window closed") << true;
}

// Quitting the application during a run: its loop returns promptly, and the
// run ends as Stop would, so no draw follows in a later loop.
void tst_Runwatch::quitDuringRun()
{
    QFETCH(bool, byClosingWindow);
    PanelFixture panel;
    QVERIFY(panel.exposed());
    RunwatchPrivate *d = panel.d;
    click(d->radio_continuous);
    click(d->button_Start);

    Runwatch *window = panel.widget.get();
    // After three draws, either the only window is closed, which by default quits a QApplication,
    // or exit(0) is called; in both cases exec() returns 0.
    when(qApp, [&] { return panel.draws() >= 3; }, [window, byClosingWindow] {
        if (byClosingWindow)
            window->close();
        else
            QCoreApplication::exit(0);
    });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(QApplication::exec(), 0);
    // The loop must return within two seconds of starting.
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(!window->isRunning());
    QVERIFY(!d->button_Stop->isEnabled());
    QVERIFY(d->button_Reset->isEnabled());
    QVERIFY(panel.draws_no_more());
}

void tst_Runwatch::twoPanelsInOneWindow()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // Two panels side by side; access keys must reach only the panel that holds the focus.
    auto *left = new Runwatch;
    auto *right = new Runwatch;
    layout->addWidget(left);
    layout->addWidget(right);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    RunwatchPrivate *l = RunwatchPrivate::get(left);
    RunwatchPrivate *r = RunwatchPrivate::get(right);

    click(l->button_Start);
    click(l->button_Start);
    QCOMPARE(number_in(l->iterations), 2);
    QCOMPARE(number_in(r->iterations), 0);

    // Alt+S and Alt+C act on the panel that holds the focus.
    r->radio_stepped->setFocus();
    press_access_key(r->radio_stepped, 's');
    QTRY_COMPARE(number_in(r->iterations), 1);
    QCOMPARE(number_in(l->iterations), 2);
    press_access_key(r->radio_stepped, 'c');
    QTRY_VERIFY(r->radio_continuous->isChecked());
    QVERIFY(l->radio_stepped->isChecked());
    QCOMPARE(r->button_Start->text(), QStringLiteral("&Start"));
    QCOMPARE(l->button_Start->text(), QStringLiteral("&Step"));

    l->button_Reset->setFocus();
    // Alt+S with the left Reset focused steps the left panel only: 2 to 3.
    press_access_key(l->button_Reset, 's');
    QTRY_COMPARE(number_in(l->iterations), 3);
    QCOMPARE(number_in(r->iterations), 1);
    // A disabled button ignores its access key: Alt+R during a run opens no
    // Reset box and clears nothing. A box that opened anyway is answered Yes,
    // so that the test fails rather than waits.
    click(l->radio_continuous);
    click(l->button_Start);
    QVERIFY(left->isRunning());
    bool box_opened = false;
    // A box that does open is answered Yes, so that the check below fails rather than blocking in
    // the box's loop.
    when(&window, [] { return QApplication::activeModalWidget() != nullptr; }, [&box_opened] {
        box_opened = true;
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        click(box->button(QMessageBox::Yes));
    });
    const int draws = number_in(l->iterations);
    // Reset is disabled during the run, so Alt+R must do nothing.
    press_access_key(l->button_Reset, 'r');
    QTest::qWait(100);
    QVERIFY(!box_opened);
    // At least, because the run goes on; a reset would have dropped the counter.
    QVERIFY(number_in(l->iterations) >= draws);
    QVERIFY(left->isRunning());
    // Stops the left panel's run before the window is destroyed.
    left->stop();
}

// QTEST_MAIN creates a QApplication, which these widget tests need.
QTEST_MAIN(tst_Runwatch)
#include "tst_runwatch.moc"
