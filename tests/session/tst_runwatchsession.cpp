// SPDX-License-Identifier: MIT
// The public session and its results model, as a host without widgets uses
// them: seeding, the options' signals and saved state, a call from another
// thread, and the model over a running session.
#include <ballrun/runwatchresultsmodel.h>
#include <ballrun/runwatchsession.h>

#include <QAbstractItemModelTester>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

// Drives RunwatchSession and RunwatchResultsModel under QTEST_GUILESS_MAIN, so a
// QCoreApplication's event loop runs the session's timer.
class tst_RunwatchSession : public QObject
{
    Q_OBJECT

private slots:
    void seededSessionsDrawAlike();
    void everyWritablePropertyNotifies_data();
    void everyWritablePropertyNotifies();
    void badInputChangesNothing();
    void optionsTravelWithTheSavedState();
    void callsFromAnotherThreadDoNothing();
    void modelFollowsARun();
    void modelResetsOnResetAndRestore();
    void modelTextsAndRoles();
    void oddsRangeMatchesPublishedIntervals_data();
    void oddsRangeMatchesPublishedIntervals();
    void oddsRangeRefusesBadInput_data();
    void oddsRangeRefusesBadInput();
    void historyFollowsEveryPath();
    void exactOddsLieInsideTheRangeAtMostCheckpoints();
};

namespace {

// Steps the session count times and records each draw in order, so two lists are equal only when
// every step drew the same numbers.
QList<QList<int>> draws_of(RunwatchSession &session, int count)
{
    QList<QList<int>> draws;
    for (int i = 0; i < count; ++i) {
        session.step();
        draws << session.drawnNumbers();
    }
    return draws;
}

} // namespace

void tst_RunwatchSession::seededSessionsDrawAlike()
{
    RunwatchSession first;
    RunwatchSession second;
    first.setSeed(20261213);
    second.setSeed(20261213);
    const QList<QList<int>> drawn = draws_of(first, 50);
    QCOMPARE(draws_of(second, 50), drawn);

    // A reset does not reseed: the draws go on where they were.
    first.resetTallies();
    // Reseeding restarts the second session's sequence at its first draw, while the first goes on
    // from step 51, so the two five-draw lists differ.
    second.setSeed(20261213);
    QVERIFY(draws_of(first, 5) != draws_of(second, 5));

    RunwatchSession other;
    other.setSeed(1);
    // A different seed must give a different sequence over the same 50 steps.
    QVERIFY(draws_of(other, 50) != drawn);
}

void tst_RunwatchSession::everyWritablePropertyNotifies_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("mode") << QByteArray("mode") << QVariant::fromValue(RunwatchSession::Continuous);
    QTest::newRow("interval") << QByteArray("interval") << QVariant(7);
    QTest::newRow("stopsAtSix") << QByteArray("stopsAtSix") << QVariant(false);
}

// Each writable property has a NOTIFY signal, emitted once on a real change
// and not at all when the value stays.
void tst_RunwatchSession::everyWritablePropertyNotifies()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    RunwatchSession session;
    const QMetaObject *meta = session.metaObject();
    // Starts at propertyOffset, so only the properties this class declares are checked, not those
    // inherited from QObject.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        if (meta->property(i).isWritable())
            QVERIFY2(meta->property(i).hasNotifySignal(), meta->property(i).name());
    }
    // Each row's value differs from the default (mode Stepped, interval 50, stopsAtSix true), so
    // the first write is a real change and emits once; the second write keeps the value and emits
    // nothing.
    const QMetaProperty meta_property = meta->property(meta->indexOfProperty(property));
    QSignalSpy changed(&session, meta_property.notifySignal());
    QVERIFY(meta_property.write(&session, value));
    QCOMPARE(changed.size(), 1);
    QVERIFY(meta_property.write(&session, value));
    QCOMPARE(changed.size(), 1);
}

void tst_RunwatchSession::badInputChangesNothing()
{
    RunwatchSession session;
    QSignalSpy results(&session, &RunwatchSession::resultsChanged);
    // Each expected warning is registered just before its call; the text shows the default of 50
    // ms that the session keeps.
    QTest::ignoreMessage(QtWarningMsg, "RunwatchSession::setInterval: -1 is negative; the interval stays 50 ms");
    session.setInterval(-1);
    QTest::ignoreMessage(QtWarningMsg, "RunwatchSession::setMode: 5 is not a mode; the mode stays as it is");
    session.setMode(RunwatchSession::Mode(5));
    // "BRUN" is four bytes, shorter than the header, whose byte 7 the tests treat as the format
    // version.
    QVERIFY(!session.restoreState(QByteArray("BRUN")));
    // None of the three bad calls changes a value or emits resultsChanged.
    QCOMPARE(session.interval(), 50);
    QCOMPARE(session.mode(), RunwatchSession::Stepped);
    QCOMPARE(results.size(), 0);
}

// Version 2 carries the interval and the stop rule; version 1 leaves them.
void tst_RunwatchSession::optionsTravelWithTheSavedState()
{
    RunwatchSession saved;
    saved.setSeed(3);
    saved.step();
    // Interval 0 and stopsAtSix false both differ from the defaults, so restoring them into a
    // fresh session emits each notify signal exactly once.
    saved.setInterval(0);
    saved.setStopsAtSix(false);
    const QByteArray state = saved.saveState();

    RunwatchSession restored;
    QSignalSpy interval(&restored, &RunwatchSession::intervalChanged);
    QSignalSpy stops(&restored, &RunwatchSession::stopsAtSixChanged);
    QVERIFY(restored.restoreState(state));
    QCOMPARE(restored.drawnNumbers(), saved.drawnNumbers());
    QCOMPARE(restored.interval(), 0);
    QVERIFY(!restored.stopsAtSix());
    QCOMPARE(interval.size(), 1);
    QCOMPARE(stops.size(), 1);
    // Saving again gives the same bytes, so the round trip neither loses nor adds anything.
    QCOMPARE(restored.saveState(), state);

    // A version 1 state is the version 2 bytes without the last 7, which hold the options, and
    // with 1 in byte 7.
    QByteArray first_version = state.left(state.size() - 7);
    first_version[7] = 1;
    RunwatchSession older;
    // Set before the restore, this interval survives it, since version 1 carries no options;
    // stopsAtSix keeps its default true, while the tally of the single step still comes across.
    older.setInterval(20);
    QVERIFY(older.restoreState(first_version));
    QCOMPARE(older.interval(), 20);
    QVERIFY(older.stopsAtSix());
    QCOMPARE(older.drawCount(), 1);
}

// The session's timer belongs to its thread: a call from another one warns
// and does nothing.
void tst_RunwatchSession::callsFromAnotherThreadDoNothing()
{
    RunwatchSession session;
    // The lambda runs on the worker thread while session belongs to the test thread; the test
    // expects each of the three calls to warn and change nothing.
    QThread *worker = QThread::create([&session] {
        session.step();
        session.setInterval(3);
        session.start();
    });
    // Registered before the worker starts, because its warnings can come as soon as it runs.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RunwatchSession::step: called from another thread"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RunwatchSession::setInterval: called from another thread"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RunwatchSession::start: called from another thread"));
    worker->start();
    // Waits at most 5 s; false means the thread has not finished.
    QVERIFY(worker->wait(5000));
    // QThread::create gives a thread without a parent, so it is deleted here once finished.
    delete worker;
    QCOMPARE(session.drawCount(), 0);
    QCOMPARE(session.interval(), 50);
    QVERIFY(!session.isRunning());
}

// Qt's model tester checks every signal and answer of the model while a fast
// run goes on and ends; dataChanged comes once per resultsChanged.
void tst_RunwatchSession::modelFollowsARun()
{
    RunwatchSession session;
    session.setSeed(11);
    // Interval 0 lets the timer fire as fast as the event loop turns, so 100000 draws can come
    // within the 10 s limit.
    session.setInterval(0);
    RunwatchResultsModel model(&session);
    // The tester watches every change the model reports during the run and fails the test through
    // QtTest.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy results(&session, &RunwatchSession::resultsChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    session.setMode(RunwatchSession::Continuous);
    session.start();
    QTRY_VERIFY_WITH_TIMEOUT(session.drawCount() > 100000, 10000);
    session.stop();
    // dataChanged may be merged into fewer signals than resultsChanged, but never more, and at
    // least one arrives.
    QVERIFY(changed.size() <= results.size());
    QVERIFY(changed.size() > 0);
    const QList<int> counts = session.runCounts();
    // Row r stands for runs of length r + 1: its count is runCounts()[r] and its estimate is
    // estimate(r + 1).
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(model.index(row, RunwatchResultsModel::Occurrences).data(RunwatchResultsModel::ValueRole).toInt(),
                 counts[row]);
        QCOMPARE(model.index(row, RunwatchResultsModel::Estimate).data(RunwatchResultsModel::ValueRole).toDouble(),
                 session.estimate(row + 1));
    }
}

void tst_RunwatchSession::modelResetsOnResetAndRestore()
{
    RunwatchSession session;
    RunwatchResultsModel model(&session);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    session.step();
    const QByteArray state = session.saveState();
    session.resetTallies();
    // resetTallies and restoreState each reset the model once rather than sending dataChanged.
    QCOMPARE(resets.size(), 1);
    QVERIFY(session.restoreState(state));
    QCOMPARE(resets.size(), 2);
    // The single step restored gives a count of 1 in the first row.
    QCOMPARE(model.index(0, RunwatchResultsModel::Occurrences).data().toString(), QStringLiteral("1"));

    QSignalSpy session_changed(&model, &RunwatchResultsModel::sessionChanged);
    {
        RunwatchSession other;
        // Switching sessions emits sessionChanged and a reset; other is destroyed at the closing
        // brace while the model still shows it.
        model.setSession(&other);
        QCOMPARE(session_changed.size(), 1);
        QCOMPARE(resets.size(), 3);
    }
    // A session destroyed while shown is let go of, with a reset.
    QCOMPARE(model.session(), nullptr);
    QCOMPARE(session_changed.size(), 2);
    QCOMPARE(resets.size(), 4);
    QCOMPARE(model.index(0, RunwatchResultsModel::Occurrences).data().toString(), QStringLiteral("0"));
}

// The texts as the panel writes them, the numbers behind them, and every
// row's values by name for QML.
void tst_RunwatchSession::modelTextsAndRoles()
{
    RunwatchSession session;
    RunwatchResultsModel model(&session);
    // One row per run length and one column for each of the six enum columns used here.
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.columnCount(), 6);
    QCOMPARE(model.headerData(RunwatchResultsModel::Estimate, Qt::Horizontal).toString(),
             QStringLiteral("Estimate, 1 in N"));
    const QModelIndex third_estimate = model.index(2, RunwatchResultsModel::Estimate);
    // With no step made, the estimate shows 0.
    QCOMPARE(third_estimate.data().toString(), QStringLiteral("0"));
    // The display text rounds the exact odds to two decimals; ValueRole gives the full double
    // exactOdds(3).
    QCOMPARE(model.index(2, RunwatchResultsModel::ExactOdds).data().toString(), QStringLiteral("20.27"));
    QCOMPARE(model.index(5, RunwatchResultsModel::Length).data(RunwatchResultsModel::ValueRole).toInt(), 6);
    QCOMPARE(model.index(2, RunwatchResultsModel::ExactOdds).data(RunwatchResultsModel::ValueRole).toDouble(),
             RunwatchSession::exactOdds(3));

    const QHash<int, QByteArray> names = model.roleNames();
    for (const char *name : {"length", "occurrences", "estimate", "exactOdds", "lower", "upper", "display"})
        QVERIFY2(names.values().contains(name), name);
    session.setSeed(5);
    for (int i = 0; i < 30; ++i)
        session.step();
    const QModelIndex first = model.index(0, 0);
    // After 30 steps every draw has a run of length at least 1, so the first row counts 30 and its
    // estimate is 30 / 30 = 1.
    QCOMPARE(first.data(names.key("occurrences")).toInt(), 30);
    QCOMPARE(first.data(names.key("estimate")).toDouble(), 1.0);
    QCOMPARE(model.index(1, 0).data(names.key("estimate")).toDouble(), session.estimate(2));
    // The range at 95 %, and an open upper end while a count is 0.
    const QPair<double, double> second = session.oddsRange(2);
    QCOMPARE(model.index(1, 0).data(names.key("lower")).toDouble(), second.first);
    QCOMPARE(model.index(1, 0).data(names.key("upper")).toDouble(), second.second);
    QVERIFY(second.first < session.estimate(2) && session.estimate(2) < second.second);
    // Row 5 is length 6, still at count 0 after 30 steps, so the upper end is infinite and shown
    // as the infinity sign.
    QCOMPARE(model.index(5, RunwatchResultsModel::Upper).data().toString(), QStringLiteral("\u221e"));
    QVERIFY(qIsInf(model.index(5, RunwatchResultsModel::Upper).data(RunwatchResultsModel::ValueRole).toDouble()));
}

void tst_RunwatchSession::oddsRangeMatchesPublishedIntervals_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("draws");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("tolerance");
    // Clopper-Pearson for 7 in 50: p in (0.058192, 0.267396).
    QTest::newRow("7 in 50, exact") << 7 << 50 << 1 / 0.267396 << 1 / 0.058192 << 1e-5;
    QTest::newRow("1 in a million, exact") << 1 << 1000000 << 179481.0 << 39497900.0 << 0.5;
    QTest::newRow("50 in a million, Wilson") << 50 << 1000000 << 15172.0 << 26365.0 << 0.5;
}

void tst_RunwatchSession::oddsRangeMatchesPublishedIntervals()
{
    QFETCH(int, count);
    QFETCH(int, draws);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, tolerance);
    const QPair<double, double> range = RunwatchSession::oddsRange(count, draws);
    // A tolerance below 1 is relative, scaled by the expected value, and one of 0.5 or more is
    // absolute, in odds: 1e-5 of 3.740 allows about 0.000037, while the million-draw rows allow
    // 0.5.
    QVERIFY2(qAbs(range.first - lower) <= tolerance * (tolerance < 1 ? lower : 1), qPrintable(QString::number(range.first, 'g', 10)));
    QVERIFY2(qAbs(range.second - upper) <= tolerance * (tolerance < 1 ? upper : 1), qPrintable(QString::number(range.second, 'g', 10)));
}

void tst_RunwatchSession::oddsRangeRefusesBadInput_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("draws");
    QTest::addColumn<double>("confidence");
    QTest::newRow("negative count") << -1 << 10 << 0.95;
    QTest::newRow("negative draws") << 0 << -10 << 0.95;
    QTest::newRow("count above draws") << 11 << 10 << 0.95;
    QTest::newRow("no draw") << 0 << 0 << 0.95;
    QTest::newRow("confidence 0") << 1 << 10 << 0.0;
    QTest::newRow("confidence 1") << 1 << 10 << 1.0;
}

void tst_RunwatchSession::oddsRangeRefusesBadInput()
{
    QFETCH(int, count);
    QFETCH(int, draws);
    QFETCH(double, confidence);
    // One warning is expected per row; the pattern matches only the start of the message, since
    // the rest names the input.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RunwatchSession::oddsRange: no range for"));
    // Every refused input gives the pair (0, 0).
    QCOMPARE(RunwatchSession::oddsRange(count, draws, confidence), (QPair<double, double>(0, 0)));
    // With no hit yet, the range is open upwards.
    QVERIFY(qIsInf(RunwatchSession::oddsRange(0, 10).second));
}

// A checkpoint on every path that changes the tallies: steps, a fast run, a
// reset and a restore; historyChanged at most once per resultsChanged.
void tst_RunwatchSession::historyFollowsEveryPath()
{
    RunwatchSession session;
    session.setSeed(8);
    QSignalSpy history_changed(&session, &RunwatchSession::historyChanged);
    QSignalSpy results(&session, &RunwatchSession::resultsChanged);
    for (int i = 0; i < 5; ++i)
        session.step();
    // Each single step adds one checkpoint and emits historyChanged once.
    QCOMPARE(session.history().size(), 5);
    QCOMPARE(session.history().last().drawCount, 5);
    QCOMPARE(history_changed.size(), 5);

    session.setInterval(0);
    session.setStopsAtSix(false);
    session.setMode(RunwatchSession::Continuous);
    session.start();
    QTRY_VERIFY_WITH_TIMEOUT(session.drawCount() > 300000, 20000);
    session.stop();
    QVERIFY(history_changed.size() <= results.size());
    const QList<RunwatchCheckpoint> history = session.history();
    // Fewer than 300 checkpoints for more than 300000 draws: a fast run does not record one
    // checkpoint per draw.
    QVERIFY2(history.size() < 300, qPrintable(QString::number(history.size())));
    // Checkpoints are kept in strictly increasing draw order.
    for (qsizetype i = 1; i < history.size(); ++i)
        QVERIFY(history[i - 1].drawCount < history[i].drawCount);
    // The last checkpoint matches the state left when the run stopped.
    QCOMPARE(history.last().drawCount, session.drawCount());
    QCOMPARE(history.last().runCounts, session.runCounts());

    const QByteArray state = session.saveState();
    session.resetTallies();
    // A reset clears the history, and a restore starts it again with one checkpoint at the
    // restored count.
    QVERIFY(session.history().isEmpty());
    QVERIFY(session.restoreState(state));
    QCOMPARE(session.history().size(), 1);
    QCOMPARE(session.history().first().drawCount, session.drawCount());
}

// The exact odds lie inside the 95 % range at most checkpoints of a seeded run.
void tst_RunwatchSession::exactOddsLieInsideTheRangeAtMostCheckpoints()
{
    RunwatchSession session;
    session.setSeed(20261213);
    session.setInterval(0);
    session.setStopsAtSix(false);
    session.setMode(RunwatchSession::Continuous);
    session.start();
    QTRY_VERIFY_WITH_TIMEOUT(session.drawCount() > 200000, 20000);
    session.stop();
    int inside = 0;
    int checked = 0;
    for (const RunwatchCheckpoint &checkpoint : session.history()) {
        for (int length = 1; length <= 4; ++length) {
            // Skipped: checkpoints under 2 draws, and lengths whose count equals the draw count,
            // where every draw had the run and none missed it.
            if (checkpoint.drawCount < 2 || checkpoint.runCounts[length - 1] == checkpoint.drawCount)
                continue;
            const QPair<double, double> range =
                RunwatchSession::oddsRange(checkpoint.runCounts[length - 1], checkpoint.drawCount);
            const double exact = RunwatchSession::exactOdds(length);
            ++checked;
            // The bool adds 0 or 1 for each range checked.
            inside += range.first <= exact && exact <= range.second;
        }
    }
    QVERIFY(checked > 100);
    // Integer arithmetic: with 125 checked, checked * 8 / 10 is 100, so at least 100 must lie
    // inside.
    QVERIFY2(inside >= checked * 8 / 10, qPrintable(QStringLiteral("%1 of %2").arg(inside).arg(checked)));
}

QTEST_GUILESS_MAIN(tst_RunwatchSession)
#include "tst_runwatchsession.moc"
