// SPDX-License-Identifier: MIT
#include "run_analysis.h"

#include <QtTest>

using namespace ballrun;

namespace {

using Draw = std::array<const char16_t *, 6>;

// Copies the six texts into drawn[1] to drawn[6]; drawn[0] is not written.
void put_draw(TallyState &state, const Draw &draw)
{
    for (int k = 1; k <= 6; ++k)
        state.drawn[k] = draw[static_cast<std::size_t>(k - 1)];
}

QStringList drawn_texts(const TallyState &state)
{
    QStringList texts;
    // Reads two UTF-16 units from each slot, the fixed width of a drawn number.
    for (int k = 1; k <= 6; ++k)
        texts << QString::fromUtf16(state.drawn[k].view().data(), 2);
    return texts;
}

// Counts one draw the way an iteration does, after draw_numbers.
bool count_draw(TallyState &state, const Draw &draw)
{
    put_draw(state, draw);
    // The count goes up before analysis, so the first draw's record is stored at draw 1.
    state.draw_count += 1;
    order_numbers(state);
    return analyse_runs(state);
}

} // namespace

// Registers Draw with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Draw)

class tst_RunAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void orderAndAnalyse_data();
    void orderAndAnalyse();
    void recordKeepsItsFirstDraw();
    void stopConditionPersistsUntilReset();
};

void tst_RunAnalysis::orderAndAnalyse_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QStringList>("ordered");
    QTest::addColumn<int>("best");

    QTest::newRow("no neighbours") << Draw{u"02", u"11", u"19", u"27", u"35", u"44"}
                                   << QStringList{"02", "11", "19", "27", "35", "44"} << 1;
    QTest::newRow("run of three in the middle") << Draw{u"21", u"08", u"03", u"22", u"09", u"07"}
                                                << QStringList{"03", "07", "08", "09", "21", "22"} << 3;
    QTest::newRow("six consecutive") << Draw{u"15", u"14", u"13", u"12", u"11", u"10"}
                                     << QStringList{"10", "11", "12", "13", "14", "15"} << 6;
    // 01-02 is a run of two and 04-05-06 a run of three; the longest run counts, not the first.
    QTest::newRow("longer run later wins") << Draw{u"01", u"02", u"04", u"05", u"06", u"49"}
                                           << QStringList{"01", "02", "04", "05", "06", "49"} << 3;
    QTest::newRow("unordered input") << Draw{u"49", u"01", u"25", u"02", u"03", u"30"}
                                     << QStringList{"01", "02", "03", "25", "30", "49"} << 3;
    // 08, 09 and 10 are neighbours although their tens digits differ, so the analysis must compare
    // values, not single characters.
    QTest::newRow("9 and 10 across the tens") << Draw{u"10", u"40", u"09", u"31", u"08", u"20"}
                                              << QStringList{"08", "09", "10", "20", "31", "40"} << 3;
    QTest::newRow("run at the top") << Draw{u"47", u"48", u"49", u"01", u"03", u"05"}
                                    << QStringList{"01", "03", "05", "47", "48", "49"} << 3;
}

void tst_RunAnalysis::orderAndAnalyse()
{
    QFETCH(Draw, draw);
    QFETCH(QStringList, ordered);
    QFETCH(int, best);

    TallyState state;
    const bool stop = count_draw(state, draw);

    QCOMPARE(drawn_texts(state), ordered);
    QCOMPARE(int(state.longest_run), best);
    QCOMPARE(state.longest_run_at, 1);
    // run_counts[k] counts draws with a run of at least k, so one draw whose best is 3 adds one to
    // counts 1, 2 and 3.
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(state.run_counts[k], k <= best ? 1 : 0);
    // Only a run of all six meets the stop condition.
    QCOMPARE(stop, best == 6);
}

void tst_RunAnalysis::recordKeepsItsFirstDraw()
{
    TallyState state;
    count_draw(state, {u"02", u"11", u"19", u"27", u"35", u"44"});
    count_draw(state, {u"03", u"07", u"08", u"09", u"21", u"22"});
    count_draw(state, {u"30", u"31", u"32", u"40", u"41", u"45"});
    count_draw(state, {u"01", u"02", u"10", u"20", u"30", u"40"});

    // Draws 2 and 3 both reach 3, but the record keeps draw 2; draw 4's best is 2, so the counts
    // at 1, 2 and 3 are 4, 3 and 2.
    QCOMPARE(int(state.longest_run), 3);
    QCOMPARE(state.longest_run_at, 2);
    QCOMPARE(state.run_counts[1], 4);
    QCOMPARE(state.run_counts[2], 3);
    QCOMPARE(state.run_counts[3], 2);
    QCOMPARE(state.run_counts[4], 0);
}

void tst_RunAnalysis::stopConditionPersistsUntilReset()
{
    TallyState state;
    QVERIFY(count_draw(state, {u"10", u"11", u"12", u"13", u"14", u"15"}));

    // A later draw with no neighbours still meets it: the test is on the record.
    QVERIFY(count_draw(state, {u"02", u"11", u"19", u"27", u"35", u"44"}));
    QCOMPARE(int(state.longest_run), 6);
    QCOMPARE(state.longest_run_at, 1);
    QCOMPARE(state.run_counts[6], 1);

    // Resetting clears the record, so the same no-neighbour draw no longer meets the stop
    // condition.
    reset_tallies(state);
    QVERIFY(!count_draw(state, {u"02", u"11", u"19", u"27", u"35", u"44"}));
}

QTEST_APPLESS_MAIN(tst_RunAnalysis)
#include "tst_run_analysis.moc"
