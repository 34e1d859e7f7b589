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
};

namespace {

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
    second.setSeed(20261213);
    QVERIFY(draws_of(first, 5) != draws_of(second, 5));

    RunwatchSession other;
    other.setSeed(1);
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
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        if (meta->property(i).isWritable())
            QVERIFY2(meta->property(i).hasNotifySignal(), meta->property(i).name());
    }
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
    QTest::ignoreMessage(QtWarningMsg, "RunwatchSession::setInterval: -1 is negative; the interval stays 50 ms");
    session.setInterval(-1);
    QTest::ignoreMessage(QtWarningMsg, "RunwatchSession::setMode: 5 is not a mode; the mode stays as it is");
    session.setMode(RunwatchSession::Mode(5));
    QVERIFY(!session.restoreState(QByteArray("BRUN")));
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
    QCOMPARE(restored.saveState(), state);

    QByteArray first_version = state.left(state.size() - 7);
    first_version[7] = 1;
    RunwatchSession older;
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
    QThread *worker = QThread::create([&session] {
        session.step();
        session.setInterval(3);
        session.start();
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RunwatchSession::step: called from another thread"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RunwatchSession::setInterval: called from another thread"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RunwatchSession::start: called from another thread"));
    worker->start();
    QVERIFY(worker->wait(5000));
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
    session.setInterval(0);
    RunwatchResultsModel model(&session);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy results(&session, &RunwatchSession::resultsChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    session.setMode(RunwatchSession::Continuous);
    session.start();
    QTRY_VERIFY_WITH_TIMEOUT(session.drawCount() > 100000, 10000);
    session.stop();
    QVERIFY(changed.size() <= results.size());
    QVERIFY(changed.size() > 0);
    const QList<int> counts = session.runCounts();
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
    QCOMPARE(resets.size(), 1);
    QVERIFY(session.restoreState(state));
    QCOMPARE(resets.size(), 2);
    QCOMPARE(model.index(0, RunwatchResultsModel::Occurrences).data().toString(), QStringLiteral("1"));

    QSignalSpy session_changed(&model, &RunwatchResultsModel::sessionChanged);
    delete new RunwatchSession;
    {
        RunwatchSession other;
        model.setSession(&other);
        QCOMPARE(session_changed.size(), 1);
    }
    QCOMPARE(model.session(), nullptr);
    QCOMPARE(model.index(0, RunwatchResultsModel::Occurrences).data().toString(), QStringLiteral("0"));
}

// The texts as the panel writes them, the numbers behind them, and every
// row's values by name for QML.
void tst_RunwatchSession::modelTextsAndRoles()
{
    RunwatchSession session;
    RunwatchResultsModel model(&session);
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(RunwatchResultsModel::Estimate, Qt::Horizontal).toString(),
             QStringLiteral("Estimate, 1 in N"));
    const QModelIndex third_estimate = model.index(2, RunwatchResultsModel::Estimate);
    QCOMPARE(third_estimate.data().toString(), QStringLiteral("0"));
    QCOMPARE(model.index(2, RunwatchResultsModel::ExactOdds).data().toString(), QStringLiteral("20.27"));
    QCOMPARE(model.index(5, RunwatchResultsModel::Length).data(RunwatchResultsModel::ValueRole).toInt(), 6);
    QCOMPARE(model.index(2, RunwatchResultsModel::ExactOdds).data(RunwatchResultsModel::ValueRole).toDouble(),
             RunwatchSession::exactOdds(3));

    const QHash<int, QByteArray> names = model.roleNames();
    for (const char *name : {"length", "occurrences", "estimate", "exactOdds", "display"})
        QVERIFY2(names.values().contains(name), name);
    session.setSeed(5);
    for (int i = 0; i < 30; ++i)
        session.step();
    const QModelIndex first = model.index(0, 0);
    QCOMPARE(first.data(names.key("occurrences")).toInt(), 30);
    QCOMPARE(first.data(names.key("estimate")).toDouble(), 1.0);
    QCOMPARE(model.index(1, 0).data(names.key("estimate")).toDouble(), session.estimate(2));
}

QTEST_GUILESS_MAIN(tst_RunwatchSession)
#include "tst_runwatchsession.moc"
