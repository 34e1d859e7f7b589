// SPDX-License-Identifier: MIT
// Runwatch's API for hosts: every call does what the matching click does and
// emits the same signals.
#include "panel_fixture.h"

#include <ballrun/ballrun_version.h>

#include <QMessageBox>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QThread>

#include <limits>

using namespace ballrun;
using namespace ballrun::testing;

namespace {

// The state the panel is brought to before each call: idle in either mode, or in a Continuous run.
enum class Setup { stepped_idle, continuous_idle, running };
// One host call per value; set_invalid passes a value the enum does not name, and restore_fresh
// restores the state a new panel saves.
enum class Call { start, stop, reset_tallies, set_stepped, set_continuous, set_invalid, restore_fresh };

// The panel's signals, in the order they came.
class SignalLog
{
public:
    // Each connection has the panel as its context, so an entry is added as the signal is emitted,
    // in emission order, and only while the panel lives.
    explicit SignalLog(Runwatch *panel)
    {
        // Any mode other than Continuous is logged as Stepped; the tests only set the two named
        // modes.
        QObject::connect(panel, &Runwatch::modeChanged, panel, [this](Runwatch::Mode mode) {
            entries << (mode == Runwatch::Continuous ? QStringLiteral("mode Continuous") : QStringLiteral("mode Stepped"));
        });
        QObject::connect(panel, &Runwatch::runningChanged, panel, [this](bool running) {
            entries << (running ? QStringLiteral("running") : QStringLiteral("not running"));
        });
        // resultsChanged carries no value, so each emission is one "results" entry and the number
        // of entries is what the comparisons check.
        QObject::connect(panel, &Runwatch::resultsChanged, panel, [this] { entries << QStringLiteral("results"); });
    }
    QStringList entries;
};

// Makes one host call so that the data rows can name calls; every branch runs on the GUI thread.
void perform(Runwatch *panel, Call call)
{
    switch (call) {
    case Call::start:
        panel->start();
        break;
    case Call::stop:
        panel->stop();
        break;
    case Call::reset_tallies:
        panel->resetTallies();
        break;
    case Call::set_stepped:
        panel->setMode(Runwatch::Stepped);
        break;
    case Call::set_continuous:
        panel->setMode(Runwatch::Continuous);
        break;
    case Call::set_invalid:
        // The warning must be expected before the call: a warning that is not expected fails the
        // test, and so does an expected one that never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a mode")));
        panel->setMode(static_cast<Runwatch::Mode>(7));
        break;
    case Call::restore_fresh:
        // A new panel's state: no draw, Stepped.
        QVERIFY(panel->restoreState(Runwatch().saveState()));
        break;
    }
}

} // namespace

// Each slot builds its own panel, so no state passes from one test to the next.
class tst_Api : public QObject
{
    Q_OBJECT

private slots:
    void propertiesForDesignerAndForms();
    void callsChangeStateAndSignal_data();
    void callsChangeStateAndSignal();
    void resultsMatchThePanel();
    void clicksAndKeysSignalAsCallsDo();
    void optionsHaveDefaultsAndChangeAsProperties();
    void negativeIntervalIsRefused();
    void quietPanelNeitherBeepsNorAsks();
    void stepDrawsOnceInEitherMode();
    void runEndedFollowsRunningChanged_data();
    void runEndedFollowsRunningChanged();
    void estimatesAsShown();
    void exactOddsOfBothRules();
    void libraryVersionIsTheBuiltOne();
    void fastModeRefreshesOncePerFrame();
    void fastModeRestartFromTheLastResults();
    void destroyedMidRunEmitsNothing();
    void callsFromAnotherThreadWarnOnce();
};

void tst_Api::propertiesForDesignerAndForms()
{
    const QMetaObject &meta = Runwatch::staticMetaObject;
    // A missing property gives index -1 and an invalid QMetaProperty, so the flag checks fail
    // instead of crashing.
    const QMetaProperty mode = meta.property(meta.indexOfProperty("mode"));
    QVERIFY(mode.isWritable() && mode.isDesignable() && mode.isStored() && mode.isEnumType());
    QCOMPARE(mode.notifySignal().name(), QByteArray("modeChanged"));
    const QMetaProperty interval = meta.property(meta.indexOfProperty("interval"));
    QVERIFY(interval.isWritable() && interval.isDesignable() && interval.isStored());
    QCOMPARE(interval.notifySignal().name(), QByteArray("intervalChanged"));
    for (const char *name : {"stopsAtSix", "beeps", "confirmsReset"}) {
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        QVERIFY2(property.isWritable() && property.isDesignable() && property.isStored(), name);
    }
    // Both enums must be registered with the meta-object system so that they can be passed through
    // signals and read by name.
    QVERIFY(QMetaEnum::fromType<Runwatch::RunEnd>().isValid());
    QVERIFY(QMetaEnum::fromType<Runwatch::DrawRule>().isValid());
    // Results can be read and followed through a notify signal, but Designer and forms must
    // neither set nor save them.
    for (const char *name : {"drawCount", "longestRun", "longestRunAt", "drawnNumbers", "runCounts", "running"}) {
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        QVERIFY2(property.isValid(), name);
        QVERIFY2(!property.isWritable() && !property.isStored() && !property.isDesignable(), name);
        QVERIFY2(property.hasNotifySignal(), name);
    }
}

void tst_Api::callsChangeStateAndSignal_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("newDraws");
    QTest::addColumn<bool>("running");
    QTest::addColumn<Runwatch::Mode>("mode");
    QTest::addColumn<QStringList>("emitted");

    const QStringList none;
    // In Stepped mode start() draws once and no run begins, so running is never reported.
    QTest::newRow("start, Stepped") << Setup::stepped_idle << Call::start << 1 << false << Runwatch::Stepped
                                    << QStringList{"results"};
    // A Continuous start draws twice before it returns, with one results for each draw, and only
    // then reports that the run is going.
    QTest::newRow("start, Continuous") << Setup::continuous_idle << Call::start << 2 << true << Runwatch::Continuous
                                       << QStringList{"results", "results", "running"};
    QTest::newRow("stop during a run") << Setup::running << Call::stop << 0 << false << Runwatch::Continuous
                                       << QStringList{"not running"};
    QTest::newRow("stop when idle") << Setup::stepped_idle << Call::stop << 0 << false << Runwatch::Stepped << none;
    QTest::newRow("resetTallies when idle") << Setup::stepped_idle << Call::reset_tallies << -1 << false
                                            << Runwatch::Stepped << QStringList{"results"};
    // A reset during a run ends the run first, so "not running" comes before the cleared results.
    QTest::newRow("resetTallies during a run") << Setup::running << Call::reset_tallies << -1 << false
                                               << Runwatch::Continuous << QStringList{"not running", "results"};
    QTest::newRow("restoreState when idle") << Setup::continuous_idle << Call::restore_fresh << -1 << false
                                            << Runwatch::Stepped << QStringList{"results", "mode Stepped"};
    // restoreState ends a run, then shows the restored results, then reports the restored mode.
    QTest::newRow("restoreState during a run") << Setup::running << Call::restore_fresh << -1 << false
                                               << Runwatch::Stepped
                                               << QStringList{"not running", "results", "mode Stepped"};
    QTest::newRow("setMode Continuous") << Setup::stepped_idle << Call::set_continuous << 0 << false
                                        << Runwatch::Continuous << QStringList{"mode Continuous"};
    QTest::newRow("setMode Stepped") << Setup::continuous_idle << Call::set_stepped << 0 << false << Runwatch::Stepped
                                     << QStringList{"mode Stepped"};
    // Choosing Stepped during a run reports the new mode first and ends the run after it.
    QTest::newRow("setMode Stepped during a run") << Setup::running << Call::set_stepped << 0 << false
                                                  << Runwatch::Stepped << QStringList{"mode Stepped", "not running"};
    // Choosing the mode that is already set is a no-op, even while a run is going.
    QTest::newRow("setMode Continuous during a run") << Setup::running << Call::set_continuous << 0 << true
                                                     << Runwatch::Continuous << none;
    QTest::newRow("setMode to the mode it has") << Setup::stepped_idle << Call::set_stepped << 0 << false
                                                << Runwatch::Stepped << none;
    QTest::newRow("setMode with no mode") << Setup::continuous_idle << Call::set_invalid << 0 << false
                                          << Runwatch::Continuous << none;
}

// Each call from a given state: the draws it adds (-1: the tallies are
// cleared), whether a run goes on, the mode, the buttons, and the signals.
void tst_Api::callsChangeStateAndSignal()
{
    QFETCH(Setup, setup);
    QFETCH(Call, call);
    QFETCH(int, newDraws);
    QFETCH(bool, running);
    QFETCH(Runwatch::Mode, mode);
    QFETCH(QStringList, emitted);

    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    // Two Stepped draws, so that a reset or restore shows as a drop to 0 and not as no change.
    w->start();
    w->start();
    if (setup != Setup::stepped_idle)
        w->setMode(Runwatch::Continuous);
    if (setup == Setup::running)
        w->start();
    QCOMPARE(w->isRunning(), setup == Setup::running);
    const int draws_before = w->drawCount();

    // The log starts after the setup, so only the call's own signals are compared.
    SignalLog log(w);
    perform(w, call);
    QCOMPARE(log.entries, emitted);
    // -1 in the data means cleared, whatever the count was before.
    QCOMPARE(w->drawCount(), newDraws < 0 ? 0 : draws_before + newDraws);
    QCOMPARE(w->isRunning(), running);
    QCOMPARE(w->mode(), mode);
    QCOMPARE(panel.d->radio_continuous->isChecked(), mode == Runwatch::Continuous);
    QCOMPARE(panel.d->button_Start->text(), mode == Runwatch::Continuous ? QStringLiteral("&Start") : QStringLiteral("&Step"));
    // Stop is enabled only during a run, and Reset only outside one.
    QCOMPARE(panel.d->button_Stop->isEnabled(), running);
    QCOMPARE(panel.d->button_Reset->isEnabled(), !running);

    // A run that goes on keeps drawing; one that ended draws no more.
    const int draws_after_call = w->drawCount();
    if (running) {
        // Two more draws prove that the run's timer is still firing after the call.
        QTRY_VERIFY(w->drawCount() >= draws_after_call + 2);
        w->stop();
    } else {
        // draws_no_more() waits 150 ms, three times the default 50 ms interval.
        QVERIFY(panel.draws_no_more());
    }
}

// The read-only properties say what the panel shows.
void tst_Api::resultsMatchThePanel()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    // Before any draw, the numbers and the run counts are six zeros each.
    QCOMPARE(w->drawnNumbers(), QList<int>(6, 0));
    QCOMPARE(w->runCounts(), QList<int>(6, 0));

    // Sorted, the first draw is 3 4 10 20 30 40 with the run 3-4, and the second is 7 8 9 20 31 40
    // with the run 7-8-9. So two draws have a run of length 2 or more, one has a run of 3, and the
    // longest run, 3, is first seen at draw 2.
    panel.script_draw({40, 4, 30, 3, 20, 10});
    panel.script_draw({7, 8, 9, 20, 31, 40});
    w->start();
    // In Stepped mode each start() is a single draw.
    w->start();
    QCOMPARE(w->drawnNumbers(), (QList<int>{7, 8, 9, 20, 31, 40}));
    // property() reads through the meta-object, which checks the READ accessors as well as the
    // getters.
    QCOMPARE(w->property("drawCount").toInt(), 2);
    QCOMPARE(w->property("runCounts").value<QList<int>>(), (QList<int>{2, 2, 1, 0, 0, 0}));
    QCOMPARE(w->longestRun(), 3);
    QCOMPARE(w->longestRunAt(), 2);

    w->resetTallies();
    QCOMPARE(w->drawnNumbers(), QList<int>(6, 0));
    QCOMPARE(w->drawCount(), 0);
    QCOMPARE(w->longestRun(), 0);
    QCOMPARE(w->longestRunAt(), 0);
    QCOMPARE(panel.d->iterations->text(), QStringLiteral("0"));
    // Cleared numbers are shown with two digits.
    QCOMPARE(panel.d->Number[0]->text(), QStringLiteral("00"));
}

// The same session, once with clicks and access keys and once with calls,
// gives the same signals in the same order.
void tst_Api::clicksAndKeysSignalAsCallsDo()
{
    std::array<QStringList, 2> logs;
    // The user pass runs first, so logs[0] holds the clicks and logs[1] holds the calls.
    for (const bool by_user : {true, false}) {
        PanelFixture panel;
        QVERIFY(panel.exposed());
        Runwatch *w = panel.widget.get();
        RunwatchPrivate *d = panel.d;
        SignalLog log(w);
        // The run ends after its fifth draw, by a click on Stop or a call.
        QObject::connect(w, &Runwatch::resultsChanged, w, [w, d, by_user] {
            if (w->isRunning() && w->drawCount() >= 5) {
                if (by_user)
                    click(d->button_Stop);
                else
                    w->stop();
            }
        });

        if (by_user) {
            click(d->button_Start);
            // The focus must be inside the panel for its access keys to reach it.
            d->button_Start->setFocus();
            press_access_key(d->button_Start, 'c');
            // QTRY allows the mode to follow the access key on a later pass of the event loop.
            QTRY_VERIFY(w->mode() == Runwatch::Continuous);
            press_access_key(d->button_Start, 's');
            QTRY_VERIFY(!w->isRunning() && w->drawCount() >= 5);
            // The reset box is modal and opens inside the click; a zero-delay timer fires in the
            // box's nested event loop and answers Yes.
            QTimer::singleShot(0, w, [] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                click(box->button(QMessageBox::Yes));
            });
            click(d->button_Reset);
        } else {
            w->start();
            w->setMode(Runwatch::Continuous);
            w->start();
            QTRY_VERIFY(!w->isRunning() && w->drawCount() >= 5);
            w->resetTallies();
        }
        logs[by_user ? 0 : 1] = log.entries;
    }
    QCOMPARE(logs[0], logs[1]);
    // A Step (draw 1), Continuous, a start that draws 2 and 3 before running, draws 4 and 5, the
    // stop in draw 5's handler, then the reset's cleared results.
    QCOMPARE(logs[1], (QStringList{"results", "mode Continuous", "results", "results", "running", "results", "results",
                                   "not running", "results"}));
}

void tst_Api::optionsHaveDefaultsAndChangeAsProperties()
{
    Runwatch panel;
    QCOMPARE(panel.interval(), 50);
    QVERIFY(panel.stopsAtSix());
    QVERIFY(panel.beeps());
    QVERIFY(panel.confirmsReset());

    QSignalSpy interval_changed(&panel, &Runwatch::intervalChanged);
    // setProperty returns true only when a property of that name exists and is written.
    QVERIFY(panel.setProperty("interval", 0));
    QVERIFY(panel.setProperty("stopsAtSix", false));
    QVERIFY(panel.setProperty("beeps", false));
    QVERIFY(panel.setProperty("confirmsReset", false));
    QCOMPARE(panel.interval(), 0);
    QVERIFY(!panel.stopsAtSix() && !panel.beeps() && !panel.confirmsReset());
    // interval changes once, to 0, so there is one emission.
    QCOMPARE(interval_changed.size(), 1);
    QCOMPARE(interval_changed.at(0).at(0).toInt(), 0);
    // Setting the value it already has emits nothing.
    panel.setInterval(0);
    QCOMPARE(interval_changed.size(), 1);
}

void tst_Api::negativeIntervalIsRefused()
{
    Runwatch panel;
    panel.setInterval(120);
    QSignalSpy interval_changed(&panel, &Runwatch::intervalChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("setInterval: -1 is negative")));
    // A negative interval is refused with a warning; the value stays as it was and no signal is
    // emitted.
    panel.setInterval(-1);
    QCOMPARE(panel.interval(), 120);
    QCOMPARE(interval_changed.size(), 0);
}

// Without beeps the stop condition is silent; without confirmsReset a click
// on Reset clears at once, with no box.
void tst_Api::quietPanelNeitherBeepsNorAsks()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    w->setBeeps(false);
    w->setConfirmsReset(false);
    // One draw of six consecutive numbers, so the stop condition is met on the first draw.
    panel.script_draw({10, 11, 12, 13, 14, 15});
    w->start();
    QCOMPARE(w->longestRun(), 6);
    QCOMPARE(panel.beep_count, 0);

    bool box_seen = false;
    // The zero-delay timer would run inside any box the click opens. With confirmsReset off it
    // runs only after the click has returned, when no modal widget is open.
    QTimer::singleShot(0, w, [&box_seen] {
        if (auto *box = QApplication::activeModalWidget()) {
            box_seen = true;
            box->close();
        }
    });
    click(panel.d->button_Reset);
    QCOMPARE(w->drawCount(), 0);
    QVERIFY(!box_seen);

    // With beeps on again, the same draw beeps once. This shows that the earlier silence came from
    // the option.
    w->setBeeps(true);
    panel.script_draw({10, 11, 12, 13, 14, 15});
    w->start();
    QCOMPARE(panel.beep_count, 1);
}

void tst_Api::stepDrawsOnceInEitherMode()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    w->setMode(Runwatch::Continuous);
    SignalLog log(w);
    // step() draws once even in Continuous mode, without starting a run or reporting running.
    w->step();
    QCOMPARE(w->drawCount(), 1);
    QVERIFY(!w->isRunning());
    QCOMPARE(panel.d->iterations->text(), QStringLiteral("1"));
    QCOMPARE(log.entries, QStringList{"results"});

    w->start();
    QVERIFY(w->isRunning());
    const int during = w->drawCount();
    // During a run step() adds no draw.
    w->step();
    QCOMPARE(w->drawCount(), during);
    w->stop();
}

void tst_Api::runEndedFollowsRunningChanged_data()
{
    QTest::addColumn<int>("ending");
    QTest::addColumn<Runwatch::RunEnd>("reason");
    // The int selects the branch in the switch below, and reason is the one runEnded value that
    // ending must give.
    QTest::newRow("click on Stop") << 0 << Runwatch::Stopped;
    QTest::newRow("click on Stepped") << 1 << Runwatch::SteppedChosen;
    QTest::newRow("resetTallies") << 2 << Runwatch::Reset;
    QTest::newRow("six consecutive") << 3 << Runwatch::SixConsecutive;
    QTest::newRow("restoreState") << 4 << Runwatch::Stopped;
}

void tst_Api::runEndedFollowsRunningChanged()
{
    QFETCH(int, ending);
    QFETCH(Runwatch::RunEnd, reason);

    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    // Saved before any draw, so restoring it returns the panel to a new panel's state.
    const QByteArray saved = w->saveState();
    // The third draw sorts to 10 to 15, six in a row. With stopsAtSix on by default, that draw
    // ends the run.
    if (ending == 3) {
        panel.script_draw({2, 11, 19, 27, 35, 44});
        panel.script_draw({2, 11, 19, 27, 35, 44});
        panel.script_draw({15, 13, 11, 14, 10, 12});
    }
    SignalLog log(w);
    QList<Runwatch::RunEnd> reasons;
    // runEnded is written into the same log, so its place after runningChanged(false) can be
    // checked.
    QObject::connect(w, &Runwatch::runEnded, w, [&](Runwatch::RunEnd end) {
        reasons << end;
        log.entries << QStringLiteral("ended");
    });
    w->setMode(Runwatch::Continuous);
    click(panel.d->button_Start);
    QVERIFY(w->isRunning());
    switch (ending) {
    case 0:
        click(panel.d->button_Stop);
        break;
    case 1:
        click(panel.d->radio_stepped);
        break;
    case 2:
        w->resetTallies();
        break;
    case 3:
        // The run ends by itself once the scripted third draw is made.
        QTRY_VERIFY(!w->isRunning());
        break;
    case 4:
        QVERIFY(w->restoreState(saved));
        break;
    }
    QVERIFY(!w->isRunning());
    QCOMPARE(reasons, QList<Runwatch::RunEnd>{reason});
    // Reset and restoreState show their results after the run's end, and
    // restoreState then its mode.
    const qsizetype end = log.entries.indexOf(QStringLiteral("not running"));
    QCOMPARE(log.entries.mid(end, 2), (QStringList{"not running", "ended"}));
    // After "not running" and "ended", a reset adds results, a restore adds results and the mode,
    // and the other endings add nothing.
    QCOMPARE(log.entries.size() - end, ending == 2 ? 3 : ending == 4 ? 4 : 2);
    QVERIFY(panel.draws_no_more());
    QCOMPARE(reasons.size(), 1);
}

// The estimate is the panel's "1 in N", rounded down to hundredths, and 0
// while its count is 0.
void tst_Api::estimatesAsShown()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    // Sorted, the first two draws hold a pair (7-8) and none (1 12 23 34 45 48), and the third
    // holds 1-2. So lengths 1, 2 and 3 count 3, 2 and 0 draws in 3.
    panel.script_draw({7, 8, 20, 31, 40, 49});
    panel.script_draw({1, 12, 23, 34, 45, 48});
    panel.script_draw({1, 2, 5, 7, 9, 11});
    for (int draw = 0; draw < 3; ++draw)
        w->step();
    // The estimate is draws divided by the count: 3/3 for length 1 and 3/2 for length 2.
    QCOMPARE(w->estimate(1), 1.0);
    QCOMPARE(w->estimate(2), 1.5);
    QCOMPARE(panel.d->probability[1]->text(), QStringLiteral("1.5"));
    QCOMPARE(w->estimate(3), 0.0);
    // Lengths outside 1 to 6 give 0, as does a length whose count is 0.
    QCOMPARE(w->estimate(0), 0.0);
    QCOMPARE(w->estimate(7), 0.0);

    // 23 draws with a count of 20 are exactly 1.15.
    change_tallies(panel.d, [](TallyState &tallies) {
        tallies.draw_count = 23;
        tallies.run_counts = {0, 23, 20, 0, 0, 0, 0};
    });
    // 1.15 has no exact binary form, so this checks that rounding down to hundredths keeps an
    // exact quotient at 1.15 and not 1.14.
    QCOMPARE(w->estimate(2), 1.15);
    QCOMPARE(panel.d->probability[1]->text(), QStringLiteral("1.15"));
}

void tst_Api::exactOddsOfBothRules()
{
    // The two rules give different odds for six in a row. FairDraw's odds are an exact quotient,
    // and the default rule's are about 288170.14.
    QCOMPARE(qRound64(Runwatch::exactOdds(6, Runwatch::FairDraw)), 317814);
    QCOMPARE(Runwatch::exactOdds(6, Runwatch::FairDraw), 13983816.0 / 44.0);
    QVERIFY(qAbs(Runwatch::exactOdds(6) - 288170.14) < 0.01);
    // Under the default rule a run of 2 is slightly likelier than 1 in 2; a run of 1 always
    // occurs, so it is 1 in 1.
    QVERIFY(Runwatch::exactOdds(2) > 1.99 && Runwatch::exactOdds(2) < 2.0);
    QCOMPARE(Runwatch::exactOdds(1), 1.0);
    QCOMPARE(Runwatch::exactOdds(0), 0.0);
    // Lengths outside the range give 0, as estimate() does.
    QCOMPARE(Runwatch::exactOdds(7, Runwatch::FairDraw), 0.0);
}

void tst_Api::libraryVersionIsTheBuiltOne()
{
    // The version reported at run time must match the one in the header the test was built
    // against.
    QCOMPARE(Runwatch::libraryVersion(), QVersionNumber::fromString(QLatin1String(BALLRUN_VERSION_STRING)));
}

// At interval 0 the panel shows the results at most once a frame, each time
// with resultsChanged, the labels saying what drawCount() says; Stop shows
// the last results before runningChanged(false).
void tst_Api::fastModeRefreshesOncePerFrame()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    // With stopsAtSix off the run cannot end by itself, and interval 0 draws as fast as it can.
    w->setStopsAtSix(false);
    w->setInterval(0);
    w->setMode(Runwatch::Continuous);
    int refreshes = 0;
    int labels_behind = 0;
    // The shortest time between two refreshes of the running panel, the
    // Start's included.
    QElapsedTimer since_refresh;
    qint64 shortest_gap_ns = std::numeric_limits<qint64>::max();
    QObject::connect(w, &Runwatch::resultsChanged, w, [&] {
        ++refreshes;
        // The labels must already show the new count when resultsChanged comes.
        if (number_in(panel.d->iterations) != w->drawCount())
            ++labels_behind;
        // Refreshes after the run has ended are counted but not timed.
        if (!w->isRunning())
            return;
        if (since_refresh.isValid())
            shortest_gap_ns = std::min(shortest_gap_ns, since_refresh.nsecsElapsed());
        since_refresh.start();
    });
    QString iterations_at_end;
    QObject::connect(w, &Runwatch::runningChanged, w, [&](bool running) {
        // The label is read as the run's end is reported, to show that the held-back results were
        // shown first.
        if (!running)
            iterations_at_end = panel.d->iterations->text();
    });

    QElapsedTimer clock;
    clock.start();
    w->start();
    // More than 100 draws per refresh shows that draws are batched between refreshes.
    QTRY_VERIFY(refreshes >= 10 && w->drawCount() > 100 * refreshes);
    click(panel.d->button_Stop);
    const qint64 elapsed = clock.elapsed();
    // A slow machine only refreshes less often; the panel's clock reads whole
    // milliseconds, hence 15 rather than 16.
    QVERIFY2(refreshes <= 2 + elapsed / 15, qPrintable(QStringLiteral("%1 in %2 ms").arg(refreshes).arg(elapsed)));
    QVERIFY2(shortest_gap_ns >= 15'000'000, qPrintable(QStringLiteral("%1 ns").arg(shortest_gap_ns)));
    QCOMPARE(labels_behind, 0);
    QCOMPARE(iterations_at_end, QString::number(w->drawCount()));
    QVERIFY(panel.draws_no_more());
}

// At interval 0, stop() shows the results held back from the run before
// runningChanged(false). A slot that starts the next run from those results
// sees the old run end before the new one starts, and the last runningChanged
// always says what isRunning() says.
void tst_Api::fastModeRestartFromTheLastResults()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    w->setStopsAtSix(false);
    w->setInterval(0);
    w->setMode(Runwatch::Continuous);
    QStringList log;
    bool restart = false;
    // When armed, the next running refresh schedules a stop 5 ms later, while the following
    // refresh is held back.
    bool stop_armed = false;
    int restarts = 0;
    QObject::connect(w, &Runwatch::runningChanged, w, [&](bool running) {
        log << (running ? QStringLiteral("running") : QStringLiteral("not running"));
    });
    QObject::connect(w, &Runwatch::runEnded, w, [&] { log << QStringLiteral("ended"); });
    QObject::connect(w, &Runwatch::resultsChanged, w, [&] {
        if (w->isRunning() && stop_armed) {
            // Stopped a little after a refresh, when the next one is held.
            stop_armed = false;
            QTimer::singleShot(5, Qt::PreciseTimer, w, [w] { w->stop(); });
        } else if (!w->isRunning() && restart) {
            restart = false;
            ++restarts;
            log << QStringLiteral("restart");
            w->start();
        }
    });
    // A stop does not always land while a refresh is held back, so up to ten attempts are made and
    // at least one restart is required.
    for (int attempt = 0; attempt < 10; ++attempt) {
        log.clear();
        restart = true;
        stop_armed = true;
        w->start();
        QTRY_VERIFY(!stop_armed && log.contains(QStringLiteral("ended")));
        // The pattern matches both "running" and "not running".
        const QStringList running_changes = log.filter(QRegularExpression(QStringLiteral("running$")));
        QCOMPARE(running_changes.last() == QLatin1String("running"), w->isRunning());
        if (log.contains(QStringLiteral("restart"))) {
            // The old run's end is reported after the restart call and before the new run's
            // "running".
            QCOMPARE(log, (QStringList{"running", "restart", "not running", "ended", "running"}));
            QVERIFY(w->isRunning());
        }
        // Disarmed and stopped, so the next attempt starts from an idle panel.
        restart = false;
        w->stop();
        QVERIFY(!w->isRunning());
    }
    QVERIFY2(restarts > 0, "no stop came while a refresh was held back");
}

void tst_Api::destroyedMidRunEmitsNothing()
{
    // On the heap, so the panel can be destroyed in the middle of a run.
    auto panel = std::make_unique<PanelFixture>();
    QVERIFY(panel->exposed());
    Runwatch *w = panel->widget.get();
    // The listener outlives the panel, so the connections are still there while the panel is being
    // destroyed.
    QObject listener;
    int heard = 0;
    QObject::connect(w, &Runwatch::runningChanged, &listener, [&heard] { ++heard; });
    QObject::connect(w, &Runwatch::runEnded, &listener, [&heard] { ++heard; });
    QObject::connect(w, &Runwatch::resultsChanged, &listener, [&heard] { ++heard; });
    QVERIFY(panel->start_run(3));
    heard = 0;
    panel.reset();
    // The wait is longer than several 50 ms intervals, so a timer left behind would have fired.
    QTest::qWait(150);
    QCOMPARE(heard, 0);
}

// The API belongs to the GUI thread: a call from another thread warns once
// and changes nothing.
void tst_Api::callsFromAnotherThreadWarnOnce()
{
    PanelFixture panel;
    QVERIFY(panel.exposed());
    Runwatch *w = panel.widget.get();
    const QByteArray fresh = w->saveState();
    // One draw makes the state differ from fresh, so a restore that went through would show.
    w->step();
    const QByteArray before = w->saveState();
    // Only the first call's warning is expected, and every other warning fails the test, so the
    // thread's calls must warn once in all.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Runwatch::start: .*not the GUI thread")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // The starting values are the opposite of what the GUI thread's refusal gives, so the checks
    // show that restoreState returned false and saveState returned empty.
    bool restored = true;
    QByteArray saved_there = "x";
    std::unique_ptr<QThread> worker(QThread::create([&] {
        w->start();
        w->setMode(Runwatch::Continuous);
        w->start();
        w->step();
        w->setInterval(0);
        w->setStopsAtSix(false);
        w->resetTallies();
        restored = w->restoreState(fresh);
        saved_there = w->saveState();
    }));
    worker->start();
    QVERIFY(worker->wait(5000));
    QVERIFY(!restored);
    QVERIFY(saved_there.isEmpty());
    // Time for any work the thread's calls might have queued to the GUI thread to run before the
    // state is compared.
    QTest::qWait(100);
    QCOMPARE(w->saveState(), before);
    QCOMPARE(w->mode(), Runwatch::Stepped);
    QCOMPARE(w->interval(), 50);
    QVERIFY(w->stopsAtSix());
    QVERIFY(!w->isRunning());
}

// Creates the application object the widgets need and runs every private slot in order.
QTEST_MAIN(tst_Api)
#include "tst_api.moc"
