// SPDX-License-Identifier: MIT
#include "iteration.h"
#include "scripted_source.h"
#include "tally_state.h"

#include <QtTest>

using namespace ballrun;

namespace {

QString text(const FixedTwoCharText &value)
{
    return QString::fromUtf16(value.view().data(), 2);
}

// The four invariants that hold after every complete iteration and reset.
void verify_invariants(const TallyState &state)
{
    // Every draw has a run of at least one, so the count for length 1 equals the draw count; a run
    // of k+1 also holds a run of k, so counts never rise with length.
    QCOMPARE(state.run_counts[1], state.draw_count);
    for (int k = 1; k < 6; ++k)
        QVERIFY(state.run_counts[k] >= state.run_counts[k + 1]);
    // longest_run must be the largest length with a nonzero count, and 0 when nothing has been
    // drawn.
    int largest = 0;
    for (int k = 1; k <= 6; ++k)
        if (state.run_counts[k] > 0)
            largest = k;
    QCOMPARE(int(state.longest_run), largest);
    QVERIFY(state.longest_run_at >= 0 && state.longest_run_at <= state.draw_count);
}

bool same_state(const TallyState &a, const TallyState &b)
{
    // Compares the drawn numbers and every tally field, so a refused draw that changed anything
    // would show.
    return a.drawn == b.drawn
        && a.run_counts == b.run_counts && a.longest_run == b.longest_run
        && a.longest_run_at == b.longest_run_at && a.draw_count == b.draw_count;
}

} // namespace

class tst_TallyState : public QObject
{
    Q_OBJECT

private slots:
    void fixedTextCutsAndPads_data();
    void fixedTextCutsAndPads();
    void newStateIsZero();
    void resetClearsEverything();
    void invariantsHoldOverManyIterations();
    void talliesFullStopsCountingAndChangesNothing();
};

void tst_TallyState::fixedTextCutsAndPads_data()
{
    QTest::addColumn<QString>("assigned");
    QTest::addColumn<QString>("stored");

    QTest::newRow("two") << "07" << "07";
    QTest::newRow("longer is cut") << "123" << "12";
    // Short input is padded with spaces to two units; longer input keeps its first two.
    QTest::newRow("one is padded") << "7" << "7 ";
    QTest::newRow("empty is spaces") << "" << "  ";
    // Each of these characters is one UTF-16 unit, so the first two are kept unchanged.
    QTest::newRow("non-Latin kept as UTF-16") << QString::fromUtf8("äß€") << QString::fromUtf8("äß");
}

void tst_TallyState::fixedTextCutsAndPads()
{
    QFETCH(QString, assigned);
    QFETCH(QString, stored);
    FixedTwoCharText value;
    // QString's UTF-16 buffer is viewed as char16_t, and its size is counted in UTF-16 units.
    value = std::u16string_view(reinterpret_cast<const char16_t *>(assigned.utf16()), assigned.size());
    QCOMPARE(text(value), stored);
}

void tst_TallyState::newStateIsZero()
{
    const TallyState state;
    QCOMPARE(state.draw_count, 0);
    QCOMPARE(int(state.longest_run), 0);
    QCOMPARE(state.longest_run_at, 0);
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(state.run_counts[k], 0);
    // The invariants also hold on a zero state: no draws, no counts, longest run 0.
    verify_invariants(state);
}

void tst_TallyState::resetClearsEverything()
{
    testing::SeededSource seeded(99);
    TallyState state;
    for (int i = 0; i < 500; ++i)
        simulate_draw(state, seeded);

    reset_tallies(state);
    // Reset puts "00" in every drawn slot, not blanks.
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(text(state.drawn[k]), QStringLiteral("00"));
    QCOMPARE(state.draw_count, 0);
    QCOMPARE(state.longest_run_at, 0);
    verify_invariants(state);
}

void tst_TallyState::invariantsHoldOverManyIterations()
{
    testing::SeededSource seeded(4242);
    TallyState state;
    for (int i = 1; i <= 300000; ++i) {
        const DrawOutcome outcome = simulate_draw(state, seeded);
        QCOMPARE(outcome == DrawOutcome::stop_condition, state.longest_run == 6);
        // Invariants are checked every 1000 draws and after any draw that is not plainly counted,
        // which keeps the 300,000-draw loop quick.
        if (i % 1000 == 0 || outcome != DrawOutcome::counted)
            verify_invariants(state);
    }
    QCOMPARE(state.draw_count, 300000);
    verify_invariants(state);
    // With the fixed seed the result is repeatable, and a run of at least four occurs within the
    // 300,000 draws.
    QVERIFY(state.longest_run >= 4);
}

void tst_TallyState::talliesFullStopsCountingAndChangesNothing()
{
    // 40 to 44 form a run of five, which lifts the record from 4 to 5 on the last draw that can be
    // counted.
    testing::ScriptedSource script(testing::uniforms_for_draw({40, 41, 42, 43, 44, 1}));
    TallyState state;
    state.draw_count = max_draw_count - 1;
    // Index 0 is unused; the count for length 1 equals the draw count, as the invariants require.
    state.run_counts = {0, max_draw_count - 1, 1000, 10, 1, 0, 0};
    state.longest_run = 4;
    state.longest_run_at = 40000;

    QCOMPARE(simulate_draw(state, script), DrawOutcome::counted);
    QCOMPARE(state.draw_count, max_draw_count);
    QCOMPARE(state.run_counts[1], max_draw_count);
    QCOMPARE(int(state.longest_run), 5);
    QCOMPARE(state.longest_run_at, max_draw_count);
    QVERIFY(tallies_full(state));
    verify_invariants(state);

    const TallyState full = state;
    // Once full, draws are refused and nothing changes; the script stays at six used values, so a
    // refused draw takes no uniform.
    QCOMPARE(simulate_draw(state, script), DrawOutcome::tallies_full);
    QCOMPARE(simulate_draw(state, script), DrawOutcome::tallies_full);
    QVERIFY(same_state(state, full));
    QCOMPARE(script.used(), std::size_t{6});

    reset_tallies(state);
    // After a reset, counting resumes; the script is spent, so this draw uses the seeded fallback.
    QCOMPARE(simulate_draw(state, script), DrawOutcome::counted);
    QCOMPARE(state.draw_count, 1);
}

QTEST_APPLESS_MAIN(tst_TallyState)
#include "tst_tally_state.moc"
