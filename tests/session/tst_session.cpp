// SPDX-License-Identifier: MIT
// The run without any face: steps, continuous runs and how they end, the
// interval and fast mode, the stop condition and full tallies, and the
// signals, in order.
#include "run_session.h"
#include "saved_state.h"
#include "scripted_source.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <vector>

using namespace ballrun;
using namespace ballrun::testing;
using Mode = RunSession::Mode;
using RunEnd = RunSession::RunEnd;

namespace {

// Gives the text that SignalLog writes after "ended " for each reason, so expected entry lists can
// name how a run ended; a value outside the listed cases yields an empty string.
QString name_of(RunEnd reason)
{
    switch (reason) {
    case RunEnd::stopped:
        return QStringLiteral("stopped");
    case RunEnd::stepped_chosen:
        return QStringLiteral("stepped chosen");
    case RunEnd::six_consecutive:
        return QStringLiteral("six consecutive");
    case RunEnd::tallies_full:
        return QStringLiteral("tallies full");
    case RunEnd::reset:
        return QStringLiteral("reset");
    }
    return {};
}

// The session's signals in the order they came, and the draws each
// resultsChanged found.
class SignalLog
{
public:
    // Every connection uses the session as its context, so the connections end when the session is
    // destroyed, but the lambdas capture this, so the log must stay alive while the session can
    // still emit; entries are appended in the order the direct connections run.
    explicit SignalLog(RunSession &session)
    {
        QObject::connect(&session, &RunSession::stopConditionMet, &session, [this] { entries << "stop condition"; });
        // Records the draw count at each resultsChanged, so a test can check that the last signal
        // already covered every draw made.
        QObject::connect(&session, &RunSession::resultsChanged, &session, [this, &session] {
            entries << "results";
            ++results;
            draws_at_results = session.tallies().draw_count;
        });
        QObject::connect(&session, &RunSession::modeChanged, &session, [this](Mode mode) {
            entries << (mode == Mode::continuous ? "mode continuous" : "mode stepped");
        });
        QObject::connect(&session, &RunSession::runningChanged, &session,
                         [this](bool running) { entries << (running ? "running" : "not running"); });
        QObject::connect(&session, &RunSession::runEnded, &session,
                         [this](RunEnd reason) { entries << QStringLiteral("ended ") + name_of(reason); });
        QObject::connect(&session, &RunSession::intervalChanged, &session,
                         [this](int interval) { entries << QStringLiteral("interval %1").arg(interval); });
    }

    // Counts whole entries that match exactly, not substrings.
    int count(const QString &entry) const { return static_cast<int>(entries.count(entry)); }

    QStringList entries;
    int results = 0;
    int draws_at_results = 0;
};

// A session with a scripted generator behind its draws.
struct Fixture
{
    // Members are built in declaration order and destroyed in reverse, so the script exists before
    // the session is given it and is destroyed after it.
    Fixture() { session.set_draw_source(&script); }

    int draws() const { return session.tallies().draw_count; }
    // Queues the values for one draw of these numbers; draws made once the queued values are used
    // up are not fixed by the test.
    void script_draw(const std::array<int, 6> &numbers) { script.append(uniforms_for_draw(numbers)); }
    // Returns false if the count is not reached within the default timeout of QTest::qWaitFor,
    // five seconds.
    bool run_for_at_least(int at_least)
    {
        session.choose_mode(Mode::continuous);
        session.start();
        return QTest::qWaitFor([this, at_least] { return draws() >= at_least; });
    }
    // True if no draw follows within three pauses.
    bool draws_no_more()
    {
        // The wait is three intervals but at least 30 ms, so a run at interval 0 is still given
        // time to draw: interval 30 waits 90 ms, interval 0 waits 30 ms.
        const int now = draws();
        QTest::qWait(3 * std::max(session.interval(), 10));
        return draws() == now;
    }
    // Room for three more draws, or as many as given.
    void fill_tallies_but_three(int room = 3)
    {
        // With most = 2147483647, draw_count is set room draws short of it; run_counts[1] equals
        // draw_count, each count is no more than the one before, run_counts[6] is 0 so no run of
        // six can stop the run, and longest_run 5 matches the seven draws counted at five, keeping
        // the tallies consistent. The session's current mode is kept.
        constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
        TallyState tallies;
        reset_tallies(tallies);
        tallies.draw_count = most - room;
        tallies.run_counts = {0, most - room, most / 3, 1000000, 40000, 7, 0};
        tallies.longest_run = 5;
        tallies.longest_run_at = 40000;
        session.restore(tallies, session.mode());
    }

    ScriptedSource script;
    RunSession session;
};

// How each row of runEndsOnceWithItsReason brings its run to an end.
enum class Ending {
    stop,
    choose_stepped,
    reset,
    six_consecutive,
    tallies_full,
    restore,
    six_on_second_draw,
    full_on_second_draw
};

// The key of a state in the enumeration of small saved states: draw_count,
// run_counts[2..6], longest_run, longest_run_at and the current draw's
// longest run (0: no draw, all "00").
using SmallState = std::array<int, 9>;

// The six numbers of a draw whose longest run is exactly length (1..6).
std::array<int, 6> draw_of_length(int length)
{
    // The filler numbers start at 11 and lie at least six apart, so none joins the leading run
    // 1..length or another filler: length 3 gives 1, 2, 3, 11, 21, 31, whose longest run is 3. The
    // numbers always ascend.
    constexpr std::array<int, 5> apart{11, 21, 31, 41, 47};
    std::array<int, 6> numbers{};
    for (int i = 0; i < 6; ++i)
        numbers[static_cast<std::size_t>(i)] = i < length ? i + 1 : apart[static_cast<std::size_t>(i - length)];
    return numbers;
}

// Every state that some sequence of at most max_draws draws leaves, by the
// longest run of each draw.
std::set<SmallState> states_reached_by_draws(int max_draws)
{
    // Walks every sequence of per-draw longest runs, each 1..6, up to max_draws long (1 + 6 + 36 +
    // 216 + 1296 = 1555 sequences for four draws), rebuilds the tallies of each from scratch and
    // keeps the distinct states.
    std::set<SmallState> reached;
    std::function<void(std::vector<int> &)> extend = [&](std::vector<int> &runs) {
        SmallState state{};
        const int n = static_cast<int>(runs.size());
        std::array<int, 7> counts{};
        int record = 0;
        int record_at = 0;
        for (int i = 0; i < n; ++i) {
            // A draw whose longest run is 3 adds one to counts[1], counts[2] and counts[3], so
            // counts[1] is always the number of draws and no count exceeds the one before.
            for (int k = 1; k <= runs[static_cast<std::size_t>(i)]; ++k)
                ++counts[static_cast<std::size_t>(k)];
            // A strict comparison keeps the first draw to reach the record, so runs 2, 3, 3 give
            // record 3 at draw 2.
            if (runs[static_cast<std::size_t>(i)] > record) {
                record = runs[static_cast<std::size_t>(i)];
                record_at = i + 1;
            }
        }
        state[0] = n;
        for (int k = 2; k <= 6; ++k)
            state[static_cast<std::size_t>(k - 1)] = counts[static_cast<std::size_t>(k)];
        state[6] = record;
        state[7] = record_at;
        // The current draw is the last one in the sequence, or 0 when there has been no draw.
        state[8] = n > 0 ? runs.back() : 0;
        reached.insert(state);
        // Every prefix has already been stored above, so a full-length sequence only ends the
        // recursion.
        if (n == max_draws)
            return;
        for (int run = 1; run <= 6; ++run) {
            runs.push_back(run);
            extend(runs);
            runs.pop_back();
        }
    };
    std::vector<int> runs;
    extend(runs);
    return reached;
}


} // namespace

// Each private slot is a test function; a slot ending in _data supplies the rows of the test with
// the same name.
class tst_Session : public QObject
{
    Q_OBJECT

private slots:
    void stepsInSteppedMode();
    void continuousRunDrawsTwiceThenOnEveryPause();
    void continuousDuringRunChangesNothing();
    void runEndsOnceWithItsReason_data();
    void runEndsOnceWithItsReason();
    void runEndedComesBeforeWhatASlotDoes_data();
    void runEndedComesBeforeWhatASlotDoes();
    void stopConditionHoldsUntilReset();
    void stopsAtSixFalseRunsOn();
    void stepDrawsWhateverTheMode();
    void intervalIsAFloor();
    void negativeIntervalChangesNothing();
    void fastModeDrawsInSlices();
    void applicationQuitEndsRunAsStop();
    void pauseEndsOnTimeAroundMidnight();
    void destroyedFromAnySlot_data();
    void destroyedFromAnySlot();
    void savedStateRoundTrip();
    void savedStateRejects_data();
    void savedStateRejects();
    void savedStateIsWhatDrawsReach();
    void callsFromAnotherThreadWarnOnce();
};

// The default mode is expected to be stepped: each Start makes one draw and no run, so only
// resultsChanged is emitted. run_counts[1] is 3 whatever the two unscripted draws are, since every
// draw has a run of at least one.
void tst_Session::stepsInSteppedMode()
{
    Fixture f;
    SignalLog log(f.session);
    f.script_draw({40, 4, 30, 3, 20, 10});
    for (int step = 0; step < 3; ++step)
        f.session.start();
    QCOMPARE(f.draws(), 3);
    QCOMPARE(f.session.tallies().run_counts[1], 3);
    QCOMPARE(log.entries, (QStringList{"results", "results", "results"}));
    QVERIFY(!f.session.is_running());
    QVERIFY(f.draws_no_more());
}

// Start in continuous mode draws twice before it returns and emits runningChanged(true) only after
// both results; later draws come from the event loop, which QTRY_VERIFY runs while it waits.
void tst_Session::continuousRunDrawsTwiceThenOnEveryPause()
{
    Fixture f;
    SignalLog log(f.session);
    f.session.choose_mode(Mode::continuous);
    f.session.start();
    QCOMPARE(f.draws(), 2);
    QCOMPARE(log.entries, (QStringList{"mode continuous", "results", "results", "running"}));
    QVERIFY(f.session.is_running());
    QTRY_VERIFY(f.draws() >= 5);

    // A Start during the run draws twice more; the one schedule goes on.
    const int before = f.draws();
    // The two extra draws happen within the call itself, and the count of "running" stays at one.
    f.session.start();
    QCOMPARE(f.draws(), before + 2);
    QCOMPARE(log.count("running"), 1);
    f.session.stop();
    QVERIFY(f.draws_no_more());
}

// The log is attached once the run is going, so it sees only what the repeated choice of
// continuous mode emits.
void tst_Session::continuousDuringRunChangesNothing()
{
    Fixture f;
    QVERIFY(f.run_for_at_least(3));
    SignalLog log(f.session);
    f.session.choose_mode(Mode::continuous);
    QVERIFY(f.session.is_running());
    QVERIFY(!log.entries.contains("not running"));

    // Continuous right after Stop does not revive the run.
    f.session.stop();
    f.session.choose_mode(Mode::continuous);
    QVERIFY(!f.session.is_running());
    QVERIFY(f.draws_no_more());
}

void tst_Session::runEndsOnceWithItsReason_data()
{
    // draws is the expected draw count once the run has ended, or -1 where it is not checked.
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QStringList>("last");
    QTest::addColumn<int>("draws");

    QTest::newRow("stop") << Ending::stop << QStringList{"not running", "ended stopped"} << -1;
    QTest::newRow("Stepped chosen") << Ending::choose_stepped
                                    << QStringList{"mode stepped", "not running", "ended stepped chosen"} << -1;
    QTest::newRow("reset") << Ending::reset << QStringList{"not running", "ended reset", "results"} << 0;
    QTest::newRow("six consecutive") << Ending::six_consecutive
                                     << QStringList{"stop condition", "results", "not running", "ended six consecutive"}
                                     << 4;
    // Starting three draws short, Start makes two draws and the event loop the third, which
    // reaches exactly the int32 maximum; unlike a run of six, the stop condition is logged after
    // that draw's results, not before.
    QTest::newRow("tallies full") << Ending::tallies_full
                                  << QStringList{"results", "stop condition", "not running", "ended tallies full"}
                                  << std::numeric_limits<std::int32_t>::max();
    // Restoring in stepped mode ends the run as a stop and reports the new tallies before the mode
    // change.
    QTest::newRow("restore") << Ending::restore
                             << QStringList{"not running", "ended stopped", "results", "mode stepped"} << 0;
    // The Start's first draw is shown while the run goes on: the run ends
    // with its signals although its second draw ends it.
    QTest::newRow("six on the Start's second draw")
        << Ending::six_on_second_draw
        << QStringList{"results", "stop condition", "results", "not running", "ended six consecutive"} << 2;
    // One draw short, the Start's first draw reaches the maximum and its second draw is not
    // counted, so draw_count ends at the maximum.
    QTest::newRow("tallies full at the Start's second draw")
        << Ending::full_on_second_draw
        << QStringList{"results", "stop condition", "not running", "ended tallies full"}
        << std::numeric_limits<std::int32_t>::max();
}

// runEnded comes exactly once, right after runningChanged(false), and no draw
// follows the end.
void tst_Session::runEndsOnceWithItsReason()
{
    QFETCH(Ending, ending);
    QFETCH(QStringList, last);
    QFETCH(int, draws);

    Fixture f;
    // The tallies are filled before the log is attached, so the restore does not appear among the
    // expected entries.
    if (ending == Ending::tallies_full)
        f.fill_tallies_but_three();
    if (ending == Ending::full_on_second_draw)
        f.fill_tallies_but_three(1);
    if (ending == Ending::six_on_second_draw) {
        f.script_draw({2, 11, 19, 27, 35, 44});
        f.script_draw({15, 13, 11, 14, 10, 12});
    }
    // The fourth draw, 10 to 15, is the first run of six: Start makes two draws and two more come
    // from the event loop, so the run ends at four draws.
    if (ending == Ending::six_consecutive) {
        f.script_draw({1, 3, 5, 7, 9, 11});
        f.script_draw({2, 11, 19, 27, 35, 44});
        f.script_draw({2, 3, 4, 30, 31, 32});
        f.script_draw({15, 13, 11, 14, 10, 12});
    }
    SignalLog log(f.session);
    f.session.choose_mode(Mode::continuous);
    f.session.start();
    // Only the endings at the Start's second draw are over before start() returns; every other row
    // still has a running session here.
    QCOMPARE(f.session.is_running(), ending != Ending::six_on_second_draw && ending != Ending::full_on_second_draw);
    switch (ending) {
    case Ending::stop:
        f.session.stop();
        break;
    case Ending::choose_stepped:
        f.session.choose_mode(Mode::stepped);
        break;
    case Ending::reset:
        f.session.reset_tallies();
        break;
    case Ending::restore: {
        TallyState empty;
        reset_tallies(empty);
        f.session.restore(empty, Mode::stepped);
        break;
    }
    case Ending::six_on_second_draw:
    case Ending::full_on_second_draw:
        break;
    case Ending::six_consecutive:
    case Ending::tallies_full:
        // These runs end on draws driven by the event loop, so the test must wait for them.
        QTRY_VERIFY(!f.session.is_running());
        break;
    }
    QVERIFY(!f.session.is_running());
    // Only the tail of the log is compared, since the length of a continuous run before it ends
    // varies.
    QCOMPARE(log.entries.mid(log.entries.size() - last.size()), last);
    QCOMPARE(log.entries.filter(QStringLiteral("ended")).size(), 1);
    QCOMPARE(log.count("not running"), 1);
    if (draws >= 0)
        QCOMPARE(f.draws(), draws);
    QVERIFY(f.draws_no_more());
    // Checked again after draws_no_more has waited, so a late second runEnded would fail the test.
    QCOMPARE(log.entries.filter(QStringLiteral("ended")).size(), 1);
}

void tst_Session::runEndedComesBeforeWhatASlotDoes_data()
{
    // after is the whole log from the stop onward, including what the slot's own call emits.
    QTest::addColumn<bool>("restart");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("start") << true
                           << QStringList{"not running", "ended stopped", "results", "results", "running"};
    QTest::newRow("reset") << false << QStringList{"not running", "ended stopped", "results"};
}

// A slot on runningChanged(false) that starts the next run, or resets, acts
// after the ended run's runEnded: the old run's end never follows the new
// run's start.
void tst_Session::runEndedComesBeforeWhatASlotDoes()
{
    QFETCH(bool, restart);
    QFETCH(QStringList, after);

    Fixture f;
    f.session.choose_mode(Mode::continuous);
    f.session.start();
    SignalLog log(f.session);
    bool once = true;
    // once makes the slot act only on the first runningChanged(false), so a restarted run does not
    // restart itself when it ends. The slot is connected after the log, so "not running" is logged
    // before the slot acts.
    QObject::connect(&f.session, &RunSession::runningChanged, &f.session, [&](bool running) {
        if (running || !once)
            return;
        once = false;
        if (restart)
            f.session.start();
        else
            f.session.reset_tallies();
    });
    f.session.stop();
    QCOMPARE(log.entries, after);
    // With restart the new run is still going, and the final stop ends it before the fixture is
    // destroyed.
    QCOMPARE(f.session.is_running(), restart);
    f.session.stop();
}

// Once a run of six has been seen, every Start and Step draws once and meets
// the stop condition again, and no run starts, until a reset.
void tst_Session::stopConditionHoldsUntilReset()
{
    // The first Start, in stepped mode and before the log exists, draws the run of six; from then
    // on a continuous Start and a Step each make a single draw, and the stop condition is emitted
    // before that draw's results.
    Fixture f;
    f.script_draw({10, 11, 12, 13, 14, 15});
    f.session.start();
    SignalLog log(f.session);
    f.session.choose_mode(Mode::continuous);
    f.session.start();
    f.session.step();
    QCOMPARE(f.draws(), 3);
    QCOMPARE(log.entries, (QStringList{"mode continuous", "stop condition", "results", "stop condition", "results"}));
    QVERIFY(!f.session.is_running());
    QVERIFY(f.draws_no_more());

    // After reset_tallies the stop condition no longer holds, so Start begins a run again.
    f.session.reset_tallies();
    f.session.start();
    QVERIFY(f.session.is_running());
    f.session.stop();
}

// With the stop at six turned off, the second scripted draw, 10 to 15, is counted as a run of six
// and the run goes on.
void tst_Session::stopsAtSixFalseRunsOn()
{
    Fixture f;
    f.session.set_stops_at_six(false);
    f.script_draw({2, 11, 19, 27, 35, 44});
    f.script_draw({10, 11, 12, 13, 14, 15});
    SignalLog log(f.session);
    QVERIFY(f.run_for_at_least(5));
    QVERIFY(f.session.is_running());
    QCOMPARE(int(f.session.tallies().longest_run), 6);
    QCOMPARE(f.session.tallies().run_counts[6], 1);
    QCOMPARE(log.count("stop condition"), 0);

    // Turned back on, the next draw meets the stop condition.
    f.session.set_stops_at_six(true);
    QTRY_VERIFY(!f.session.is_running());
    QCOMPARE(log.entries.mid(log.entries.size() - 4),
             (QStringList{"stop condition", "results", "not running", "ended six consecutive"}));
}

// The log is attached after the mode change, so Step's single draw leaves only one results entry.
void tst_Session::stepDrawsWhateverTheMode()
{
    Fixture f;
    f.session.choose_mode(Mode::continuous);
    SignalLog log(f.session);
    f.session.step();
    QCOMPARE(f.draws(), 1);
    QVERIFY(!f.session.is_running());
    QCOMPARE(log.entries, QStringList{"results"});

    // During a run it does nothing.
    f.session.start();
    const int during = f.draws();
    f.session.step();
    QCOMPARE(f.draws(), during);
    f.session.stop();
}

// The pause between two draws is at least the interval on a monotonic clock
// (a slow machine only makes it longer).
void tst_Session::intervalIsAFloor()
{
    Fixture f;
    SignalLog log(f.session);
    // Setting the same value again still returns true but emits no second intervalChanged.
    QVERIFY(f.session.set_interval(30));
    QCOMPARE(f.session.interval(), 30);
    QCOMPARE(log.entries, QStringList{"interval 30"});
    QVERIFY(f.session.set_interval(30));
    QCOMPARE(log.count("interval 30"), 1);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(f.run_for_at_least(8));
    const qint64 elapsed = clock.elapsed();
    const int draws = f.draws();
    f.session.stop();
    // Start makes its first two draws with no pause between them, so draws - 2 pauses have passed:
    // eight draws mean at least 6 * 30 = 180 ms.
    QVERIFY2(elapsed >= (draws - 2) * 30, qPrintable(QStringLiteral("%1 draws in %2 ms").arg(draws).arg(elapsed)));
}

void tst_Session::negativeIntervalChangesNothing()
{
    Fixture f;
    SignalLog log(f.session);
    // A rejected value returns false, emits nothing and leaves the default in place.
    QVERIFY(!f.session.set_interval(-1));
    QCOMPARE(f.session.interval(), RunSession::default_interval);
    QVERIFY(log.entries.isEmpty());
}

// At interval 0 a run draws many times per pass of the event loop and
// signals its results once per slice; other timers still get their turn.
void tst_Session::fastModeDrawsInSlices()
{
    // The stop at six is off so that no random run of six can end this long run; the 10 ms host
    // timer counts how often the event loop serves other timers.
    Fixture f;
    f.session.set_stops_at_six(false);
    QVERIFY(f.session.set_interval(0));
    SignalLog log(f.session);
    int host_ticks = 0;
    QTimer host_timer;
    QObject::connect(&host_timer, &QTimer::timeout, [&host_ticks] { ++host_ticks; });
    host_timer.start(10);

    QVERIFY(f.run_for_at_least(2));
    QTRY_VERIFY(log.results >= 10 && host_ticks >= 3);
    f.session.stop();
    // The last resultsChanged saw the final count, so no draw of a slice was left unsignalled when
    // the run stopped.
    QCOMPARE(log.draws_at_results, f.draws());
    // More than two draws per results signal on average shows that the draws come in slices.
    QVERIFY2(f.draws() > 2 * log.results, qPrintable(QStringLiteral("%1 draws, %2 signals").arg(f.draws()).arg(log.results)));
    QVERIFY(f.draws_no_more());

    // Back to a non-zero interval in the middle of a run: one draw per pause.
    QVERIFY(f.session.set_interval(20));
    f.session.start();
    f.session.set_interval(0);
    QTRY_VERIFY(f.draws() > log.results + 10);
    f.session.set_interval(20);
    const int results_before = log.results;
    const int draws_before = f.draws();
    QTRY_VERIFY(log.results >= results_before + 3);
    // Once the interval is 20 again, each draw has its own results signal, so the two differences
    // are equal.
    QCOMPARE(f.draws() - draws_before, log.results - results_before);
    f.session.stop();
}

// Quitting the application's loop ends the run as Stop does.
void tst_Session::applicationQuitEndsRunAsStop()
{
    Fixture f;
    SignalLog log(f.session);
    f.session.choose_mode(Mode::continuous);
    f.session.start();
    // The application loop quits 120 ms after the run starts, and exec() returns once it has.
    QTimer::singleShot(120, [] { QCoreApplication::exit(0); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!f.session.is_running());
    QCOMPARE(log.entries.mid(log.entries.size() - 2), (QStringList{"not running", "ended stopped"}));
    QVERIFY(f.draws_no_more());
}

// Run by CTest with the wall clock set to just before midnight; the pause
// runs on a monotonic clock, so the run goes on at its pace past midnight.
void tst_Session::pauseEndsOnTimeAroundMidnight()
{
    // The test is skipped unless the environment variable is set.
    if (qEnvironmentVariableIsEmpty("BALLRUN_WALL_CLOCK_NEAR_MIDNIGHT"))
        QSKIP("needs the wall clock set to just before midnight");
    // Seconds from now to one millisecond before midnight; the test proceeds only when midnight is
    // at most a second or so away.
    const int seconds_to_midnight = QTime::currentTime().secsTo(QTime(23, 59, 59, 999));
    QVERIFY2(seconds_to_midnight >= 0 && seconds_to_midnight < 2, qPrintable(QTime::currentTime().toString()));

    Fixture f;
    f.session.choose_mode(Mode::continuous);
    f.session.start();
    QTest::qWait(2500);
    f.session.stop();

    // The wall clock must already be past midnight, and by less than five seconds, so the run
    // really crossed it.
    QVERIFY(QTime::currentTime() < QTime(0, 0, 5));
    // A pause that waited for the wall clock to pass start + 50 ms would have
    // stalled at midnight, after about eight draws.
    QVERIFY2(f.draws() >= 20, qPrintable(QString::number(f.draws())));
}

void tst_Session::destroyedFromAnySlot_data()
{
    // Each signal label is paired with an immediate delete and with deleteLater, giving sixteen
    // rows.
    QTest::addColumn<QString>("signal");
    QTest::addColumn<bool>("deferred");
    for (const char *signal : {"results", "stop condition", "running", "not running", "ended stopped",
                               "ended six consecutive", "mode continuous", "mode stepped"}) {
        QTest::addRow("%s, delete", signal) << QString::fromLatin1(signal) << false;
        QTest::addRow("%s, deleteLater", signal) << QString::fromLatin1(signal) << true;
    }
}

// A slot may destroy the session on any of its signals: nothing touches it
// afterwards and no draw follows.
void tst_Session::destroyedFromAnySlot()
{
    QFETCH(QString, signal);
    QFETCH(bool, deferred);

    // The script is declared before the session is created and outlives it; the fourth draw, 10 to
    // 15, brings the stop condition and the six-consecutive ending.
    ScriptedSource script;
    script.append(uniforms_for_draw({2, 11, 19, 27, 35, 44}));
    script.append(uniforms_for_draw({2, 11, 19, 27, 35, 44}));
    script.append(uniforms_for_draw({2, 11, 19, 27, 35, 44}));
    script.append(uniforms_for_draw({10, 11, 12, 13, 14, 15}));
    auto *session = new RunSession;
    session->set_draw_source(&script);
    // The QPointer becomes null once the session is destroyed, so each later call checks it before
    // touching the session.
    const QPointer<RunSession> alive(session);
    SignalLog log(*session);
    // Connected after the log, so that the entry is there when the slot runs.
    auto destroy_on = [&](const QString &entry) {
        if (entry == signal && alive) {
            if (deferred)
                session->deleteLater();
            else
                delete session;
        }
    };
    QObject::connect(session, &RunSession::resultsChanged, session, [&] { destroy_on("results"); });
    QObject::connect(session, &RunSession::stopConditionMet, session, [&] { destroy_on("stop condition"); });
    QObject::connect(session, &RunSession::runningChanged, session,
                     [&](bool running) { destroy_on(running ? "running" : "not running"); });
    QObject::connect(session, &RunSession::runEnded, session,
                     [&](RunEnd reason) { destroy_on(QStringLiteral("ended ") + name_of(reason)); });
    QObject::connect(session, &RunSession::modeChanged, session, [&](Mode mode) {
        destroy_on(mode == Mode::continuous ? "mode continuous" : "mode stepped");
    });

    // Each call is guarded because a slot may have destroyed the session during the call before
    // it; "ended stopped" and "mode stepped" only come from the explicit calls below.
    session->choose_mode(Mode::continuous);
    if (alive)
        session->start();
    if (alive && signal == QLatin1String("ended stopped"))
        session->stop();
    if (alive && signal == QLatin1String("mode stepped"))
        session->choose_mode(Mode::stepped);
    QTRY_VERIFY(!alive);
    // Draws are counted by the values taken from the script, six per draw, since the session may
    // no longer exist to report its tallies.
    const int draws = static_cast<int>(script.used() / 6);
    QTest::qWait(150);
    QCOMPARE(static_cast<int>(script.used() / 6), draws);
}

void tst_Session::savedStateRoundTrip()
{
    // Two stepped draws: 3, 4 gives a longest run of 2 and 7, 8, 9 a run of 3, so run_counts
    // become 2, 2, 1 and the record, 3, is reached at draw 2. Choosing continuous mode only sets
    // the saved mode.
    Fixture f;
    f.script_draw({40, 4, 30, 3, 20, 10});
    f.script_draw({7, 8, 9, 20, 31, 40});
    f.session.start();
    f.session.start();
    f.session.choose_mode(Mode::continuous);
    SessionOptions options;
    options.interval = 7;
    options.stops_at_six = false;
    options.confirms_reset = false;
    const QByteArray saved = save_session({f.session.tallies(), f.session.mode(), options});
    QCOMPARE(saved.left(8), QByteArray::fromHex("4252554E00000002"));
    // The last seven bytes are the options, at offsets 54 to 60 in the layout listed in
    // savedStateRejects_data.
    QCOMPARE(saved.right(7), QByteArray::fromHex("00000007000100"));

    const std::optional<SavedSession> read = read_saved_session(saved);
    QVERIFY(read);
    QCOMPARE(read->mode, Mode::continuous);
    QCOMPARE(read->tallies.draw_count, 2);
    QCOMPARE(read->tallies.run_counts, (std::array<std::int32_t, 7>{0, 2, 2, 1, 0, 0, 0}));
    QCOMPARE(int(read->tallies.longest_run), 3);
    QCOMPARE(read->tallies.longest_run_at, 2);
    QVERIFY(read->tallies.drawn == f.session.tallies().drawn);
    QVERIFY(read->options);
    QCOMPARE(read->options->interval, 7);
    QVERIFY(!read->options->stops_at_six);
    // beeps was not set in options, so its default is written and read back.
    QVERIFY(read->options->beeps);
    QVERIFY(!read->options->confirms_reset);

    // Version 1, as 1.2 wrote it, ends before the options and reads back
    // without them.
    QByteArray first_version = saved.left(saved.size() - 7);
    first_version[7] = 1;
    const std::optional<SavedSession> read_first = read_saved_session(first_version);
    QVERIFY(read_first);
    QVERIFY(!read_first->options);
    QCOMPARE(read_first->tallies.draw_count, 2);

    // A fresh session saves all zeros, which read back.
    RunSession fresh;
    QVERIFY(read_saved_session(save_session({fresh.tallies(), fresh.mode()})));
}

void tst_Session::savedStateRejects_data()
{
    // An empty bytes value truncates the saved state at offset, an offset at or past its end
    // appends the bytes, and otherwise the bytes replace what is there.
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");

    // Offsets in a saved state: magic 0, version 4, mode 8, draw_count 12,
    // run_counts[1..6] 16..36, longest_run 40, longest_run_at 44, drawn 48..53,
    // interval 54, stops_at_six 58, beeps 59, confirms_reset 60.
    auto be32 = [](qint32 value) {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    // Each row breaks one field of the good state built in savedStateRejects, whose
    // run_counts[1..6] are 5, 3, 1, 0, 0, 0 at offsets 16 to 36.
    QTest::newRow("magic") << 0 << be32(0x4252554F);
    QTest::newRow("version 0") << 4 << be32(0);
    QTest::newRow("version 3") << 4 << be32(3);
    QTest::newRow("mode 2") << 8 << be32(2);
    QTest::newRow("run_counts[1] is not draw_count") << 16 << be32(6);
    // Offset 28 is run_counts[4], set to 3 while run_counts[3] is 1.
    QTest::newRow("a count above the one before") << 28 << be32(3);
    QTest::newRow("a negative count") << 36 << be32(-1);
    QTest::newRow("longest_run not the highest count") << 40 << be32(2);
    QTest::newRow("longest_run_at 0 after draws") << 44 << be32(0);
    QTest::newRow("longest_run_at past draw_count") << 44 << be32(6);
    // The record of 3 is first reached at the fifth draw, so no earlier draw had a run of 3, and
    // run_counts[3] cannot be 2.
    QTest::newRow("record counted before it was reached") << 24 << be32(2);
    QTest::newRow("a number 0") << 48 << QByteArray(1, '\0');
    QTest::newRow("a number 50") << 53 << QByteArray(1, char(50));
    QTest::newRow("numbers not ascending") << 48 << QByteArray::fromHex("0201");
    // The draw becomes 1, 2, 3, 4, 5, 40, a run of 5 while longest_run is 3.
    QTest::newRow("draw's run above longest_run") << 48 << QByteArray::fromHex("0102030405");
    // The third number becomes 8, so the draw 5, 6, 8 has a run of 2, yet it is the draw at which
    // the record of 3 was reached.
    QTest::newRow("draw at the record below it") << 50 << QByteArray::fromHex("08");
    // With the record at draw 4 and draw 5, 5, 6, 7, also a run of 3, at least two draws reach 3,
    // but run_counts[3] is 1.
    QTest::newRow("record and current draw both reach 3, counted once") << 44 << be32(4);
    QTest::newRow("a negative interval") << 54 << be32(-1);
    QTest::newRow("stops_at_six 2") << 58 << QByteArray(1, char(2));
    QTest::newRow("beeps 2") << 59 << QByteArray(1, char(2));
    QTest::newRow("confirms_reset 255") << 60 << QByteArray(1, char(255));
    QTest::newRow("a byte more") << 61 << QByteArray(1, '\0');
    QTest::newRow("a byte short") << 60 << QByteArray();
    // The saved state has version 2, which needs the options that follow offset 54.
    QTest::newRow("version 2 without its options") << 54 << QByteArray();
}

// Five draws, the record (a run of 3) first reached at the last one: every
// field broken on its own is refused.
void tst_Session::savedStateRejects()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);

    // The current draw, 5, 6, 7, 20, 30, 40, has a longest run of 3, the record that it first
    // reached as the fifth draw.
    TallyState tallies;
    tallies.draw_count = 5;
    tallies.run_counts = {0, 5, 3, 1, 0, 0, 0};
    tallies.longest_run = 3;
    tallies.longest_run_at = 5;
    const std::array<const char16_t *, 6> draw{u"05", u"06", u"07", u"20", u"30", u"40"};
    for (int k = 1; k <= 6; ++k)
        tallies.drawn[k] = draw[static_cast<std::size_t>(k - 1)];
    const QByteArray good = save_session({tallies, Mode::stepped});
    // 61 bytes: 54 for the tallies and draw, then seven for the options.
    QCOMPARE(good.size(), 61);
    QVERIFY(read_saved_session(good));

    QByteArray bad = good;
    if (bytes.isEmpty())
        bad.truncate(offset);
    else if (offset >= bad.size())
        bad.append(bytes);
    else
        bad.replace(offset, bytes.size(), bytes);
    QVERIFY(!read_saved_session(bad));
}

// Every small state, as a saved state in either mode, is read back exactly
// when some sequence of draws leaves it: drawCount 0..4, every count vector
// under it, every longestRun and longestRunAt, and a current draw of every
// longest run, or none.
void tst_Session::savedStateIsWhatDrawsReach()
{
    constexpr int max_draws = 4;
    const std::set<SmallState> reached = states_reached_by_draws(max_draws);

    // A 54-byte version-1 state without options, written field by field at the offsets listed in
    // savedStateRejects_data.
    QByteArray saved(54, '\0');
    qToBigEndian<quint32>(0x4252554E, saved.data());
    qToBigEndian<quint32>(1, saved.data() + 4);
    auto put = [&saved](int offset, int value) { qToBigEndian<qint32>(value, saved.data() + offset); };
    int states = 0;
    int accepted = 0;
    int wrong = 0;
    QStringList first_wrong;
    SmallState state{};
    // Picks run_counts[k] for k = 2..6 from 0 up to the count before it (draw_count for k = 2), so
    // every vector that never increases is tried.
    std::function<void(int)> counts_from = [&](int k) {
        if (k <= 6) {
            const int above = k == 2 ? state[0] : state[static_cast<std::size_t>(k - 2)];
            for (int count = 0; count <= above; ++count) {
                state[static_cast<std::size_t>(k - 1)] = count;
                counts_from(k + 1);
            }
            return;
        }
        const int n = state[0];
        // draw_count and run_counts[1] are always written equal, since a state without that is
        // never reachable.
        put(12, n);
        put(16, n);
        for (int length = 2; length <= 6; ++length)
            put(12 + 4 * length, state[static_cast<std::size_t>(length - 1)]);
        for (int record = 0; record <= 6; ++record) {
            state[6] = record;
            put(40, record);
            for (int record_at = 0; record_at <= n; ++record_at) {
                state[7] = record_at;
                put(44, record_at);
                for (int current = 0; current <= 6; ++current) {
                    state[8] = current;
                    const std::array<int, 6> numbers = current > 0 ? draw_of_length(current) : std::array<int, 6>{};
                    // current 0 writes six zero numbers, the state with no current draw.
                    for (int i = 0; i < 6; ++i)
                        saved[48 + i] = static_cast<char>(numbers[static_cast<std::size_t>(i)]);
                    const bool reachable = reached.count(state) > 0;
                    for (int mode = 0; mode <= 1; ++mode) {
                        put(8, mode);
                        ++states;
                        const bool read = read_saved_session(saved).has_value();
                        accepted += read ? 1 : 0;
                        if (read != reachable && ++wrong <= 5)
                            first_wrong << QStringLiteral("%1 (reachable %2)").arg(saved.toHex()).arg(reachable);
                    }
                }
            }
        }
    };
    for (int n = 0; n <= max_draws; ++n) {
        state[0] = n;
        counts_from(2);
    }
    // Count vectors under n number C(n + 5, 5), each tried with 7 records, n + 1 record positions,
    // 7 current draws and 2 modes: 98, 1176, 6174, 21952 and 61740 for n = 0..4, summing to 91140.
    QCOMPARE(states, 91140);
    QVERIFY2(wrong == 0, qPrintable(QString::number(wrong) + QStringLiteral(" wrong, such as ") + first_wrong.join(", ")));
    // Each reachable state must be accepted once in each mode.
    QCOMPARE(accepted, 2 * static_cast<int>(reached.size()));
}

// The session's operations belong to its thread: from another, they warn
// once and change nothing.
void tst_Session::callsFromAnotherThreadWarnOnce()
{
    Fixture f;
    // One stepped draw first, so the tallies that must stay unchanged are not empty.
    f.session.start();
    SignalLog log(f.session);
    const QByteArray before = save_session({f.session.tallies(), f.session.mode()});
    // The choose_mode warning is expected once; failOnWarning turns any other warning into a
    // failure, so the calls that follow must not warn.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("RunSession::choose_mode: .*not the session's")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // Starts true so that false shows set_interval refused the call from the worker thread.
    bool interval_set = true;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        f.session.choose_mode(Mode::continuous);
        f.session.start();
        f.session.step();
        interval_set = f.session.set_interval(0);
        f.session.reset_tallies();
        TallyState empty;
        reset_tallies(empty);
        f.session.restore(empty, Mode::continuous);
        f.session.stop();
    }));
    worker->start();
    // The worker is given five seconds to finish its calls.
    QVERIFY(worker->wait(5000));
    QVERIFY(!interval_set);
    QVERIFY(f.draws_no_more());
    // Saved bytes equal to the earlier snapshot show that the tallies and mode are unchanged.
    QCOMPARE(save_session({f.session.tallies(), f.session.mode()}), before);
    QCOMPARE(f.session.interval(), RunSession::default_interval);
    QVERIFY(log.entries.isEmpty());
}

// The test runs under a QCoreApplication, without a GUI; the moc output is included because the
// test class is declared in this file.
QTEST_GUILESS_MAIN(tst_Session)
#include "tst_session.moc"
