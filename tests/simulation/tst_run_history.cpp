// SPDX-License-Identifier: MIT
#include "run_history.h"

#include <QtTest>

using namespace ballrun;

namespace {

// Tallies that need no draw: the count for length k is the draw count
// shifted right, so every length has its own cheap, checkable value.
constexpr std::array<int, numbers_per_draw> count_shifts{0, 1, 4, 9, 14, 18};

void set_synthetic(TallyState &state, std::int32_t draw_count)
{
    state.draw_count = draw_count;
    for (int length = 1; length <= numbers_per_draw; ++length)
        state.run_counts[length] = draw_count >> count_shifts[length - 1];
}

TallyState synthetic(std::int32_t draw_count)
{
    TallyState state;
    set_synthetic(state, draw_count);
    return state;
}

Checkpoint synthetic_checkpoint(std::int32_t draw_count)
{
    Checkpoint checkpoint{draw_count, {}};
    for (int length = 1; length <= numbers_per_draw; ++length)
        checkpoint.run_counts[length - 1] = draw_count >> count_shifts[length - 1];
    return checkpoint;
}

// Checks what holds for every history: draw counts strictly ascending, the
// counts those of the synthetic tallies at that draw, the last checkpoint the
// latest draw, every draw up to 100, and above it checkpoints 5 % apart
// (the latest may be closer; draws fed in steps may overshoot by a step, a
// fraction `step` of the draw count).
void verify_history(const RunHistory &history, std::int32_t latest, double step = 0.0)
{
    const std::vector<Checkpoint> &checkpoints = history.checkpoints();
    QVERIFY(!checkpoints.empty());
    QCOMPARE(checkpoints.back().draw_count, latest);
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        const Checkpoint &checkpoint = checkpoints[i];
        QVERIFY(checkpoint == synthetic_checkpoint(checkpoint.draw_count));
        if (i == 0)
            continue;
        const std::int64_t previous = checkpoints[i - 1].draw_count;
        QVERIFY2(checkpoint.draw_count > previous, qPrintable(QString::number(i)));
        if (previous < RunHistory::every_draw_until)
            QCOMPARE(checkpoint.draw_count, previous + 1);
        else
            QVERIFY2(checkpoint.draw_count <= previous + previous / 20 + std::int64_t(step * checkpoint.draw_count) + 1,
                     qPrintable(QString::number(i)));
        if (previous >= RunHistory::every_draw_until && i + 1 < checkpoints.size())
            QVERIFY2(checkpoint.draw_count >= previous + previous / 20, qPrintable(QString::number(i)));
    }
}

} // namespace

class tst_RunHistory : public QObject
{
    Q_OBJECT

private slots:
    void everyEarlyDrawIsKept();
    void smallAndMonotoneOverALongRun();
    void smallAtTheLargestDrawCount();
    void restartsAndRepeats();
    void reportsChanges();
};

void tst_RunHistory::everyEarlyDrawIsKept()
{
    RunHistory history;
    TallyState state;
    for (std::int32_t draw = 1; draw <= 200; ++draw) {
        set_synthetic(state, draw);
        history.record(state);
        verify_history(history, draw);
        if (QTest::currentTestFailed())
            return;
    }
    const std::vector<Checkpoint> &checkpoints = history.checkpoints();
    for (std::int32_t draw = 1; draw <= RunHistory::every_draw_until; ++draw)
        QCOMPARE(checkpoints[std::size_t(draw - 1)].draw_count, draw);
    // 105, 110, 115, 120, 126, 132, 138, 144, 151, 158, 165, 173, 181, 190,
    // 199, and the latest, 200.
    QCOMPARE(checkpoints.size(), std::size_t(RunHistory::every_draw_until) + 16);
}

// A fast run's worth of draws through record(), as the engine calls it.
void tst_RunHistory::smallAndMonotoneOverALongRun()
{
    constexpr std::int32_t draws = 100'000'000;
    RunHistory history;
    TallyState state;
    std::size_t largest_size = 0;
    for (std::int32_t draw = 1; draw <= draws; ++draw) {
        set_synthetic(state, draw);
        history.record(state);
        if ((draw & 0xfffff) == 0)
            largest_size = std::max(largest_size, history.checkpoints().size());
    }
    verify_history(history, draws);
    // 100 early draws, then one per 5 %: ln(10^6) / ln(1.05) = 283.
    QVERIFY2(history.checkpoints().size() <= 400, qPrintable(QString::number(history.checkpoints().size())));
    QVERIFY(largest_size <= history.checkpoints().size());
}

// To 2^31 - 1 in steps of a thousandth: far finer than the spacing, so the
// history is as it would be after every draw, within a checkpoint or two.
void tst_RunHistory::smallAtTheLargestDrawCount()
{
    RunHistory history;
    std::int64_t draw = 1;
    while (draw < max_draw_count) {
        history.record(synthetic(std::int32_t(draw)));
        draw = std::min<std::int64_t>(max_draw_count, draw + std::max<std::int64_t>(1, draw / 1000));
    }
    history.record(synthetic(max_draw_count));
    verify_history(history, max_draw_count, 0.001);
    QVERIFY2(history.checkpoints().size() <= 500, qPrintable(QString::number(history.checkpoints().size())));
}

void tst_RunHistory::restartsAndRepeats()
{
    RunHistory history;
    for (std::int32_t draw = 1; draw <= 1000; ++draw)
        history.record(synthetic(draw));
    const std::size_t size = history.checkpoints().size();

    // The same draw again (a step that could not draw) adds nothing.
    history.record(synthetic(1000));
    QCOMPARE(history.checkpoints().size(), size);
    verify_history(history, 1000);

    // Restored tallies: one checkpoint, and the spacing goes on from it.
    history.restart_from(synthetic(5000));
    QCOMPARE(history.checkpoints(), std::vector<Checkpoint>{synthetic_checkpoint(5000)});
    for (std::int32_t draw = 5001; draw <= 6000; ++draw)
        history.record(synthetic(draw));
    verify_history(history, 6000);
    QCOMPARE(history.checkpoints()[1].draw_count, 5250);

    // Tallies that went back without a clear() (a reset the caller did not
    // pass on) start the history again rather than break its order.
    history.record(synthetic(3));
    QCOMPARE(history.checkpoints(), std::vector<Checkpoint>{synthetic_checkpoint(3)});
    history.record(synthetic(4));
    verify_history(history, 4);

    // No draw: nothing to keep.
    history.restart_from(synthetic(0));
    QVERIFY(history.checkpoints().empty());
    history.record(synthetic(7));
    QCOMPARE(history.checkpoints(), std::vector<Checkpoint>{synthetic_checkpoint(7)});
    history.clear();
    QVERIFY(history.checkpoints().empty());
}

// The session tells its views about a new history at most once per refresh:
// it asks take_changed() then.
void tst_RunHistory::reportsChanges()
{
    RunHistory history;
    QVERIFY(!history.take_changed());
    history.clear();
    QVERIFY2(!history.take_changed(), "clearing an empty history");

    for (std::int32_t draw = 1; draw <= 500; ++draw)
        history.record(synthetic(draw));
    QVERIFY(history.take_changed());
    QVERIFY(!history.take_changed());

    history.record(synthetic(501)); // moves the latest checkpoint only
    QVERIFY(history.take_changed());
    history.clear();
    QVERIFY(history.take_changed());
    history.restart_from(synthetic(10));
    QVERIFY(history.take_changed());
}

QTEST_APPLESS_MAIN(tst_RunHistory)
#include "tst_run_history.moc"
