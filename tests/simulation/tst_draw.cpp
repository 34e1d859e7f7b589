// SPDX-License-Identifier: MIT
#include "draw.h"
#include "scripted_source.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>

using namespace ballrun;
using ballrun::testing::ScriptedSource;
using ballrun::testing::SeededSource;

namespace {

// Turns a UTF-16 view into a QString so that QCOMPARE can print both sides on failure.
QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// For a positive u this is the largest float below it, used to land just under a tie or a
// boundary.
float just_below(float u)
{
    return std::nextafter(u, 0.0f);
}

// The smallest float u with u * (length - 2) >= r.
float first_at_or_above(double r, int length)
{
    // Starts from the quotient rounded to float, steps up until the product reaches r, then steps
    // down while the next float below still reaches it. For r=95.5 and length 98 the quotient
    // 191/192 is not exact in float, so this search settles the boundary.
    float u = static_cast<float>(r / (length - 2));
    while (static_cast<double>(u) * (length - 2) < r)
        u = std::nextafter(u, 1.0f);
    while (static_cast<double>(just_below(u)) * (length - 2) >= r)
        u = just_below(u);
    return u;
}

// The pick rule in integers for u = k * 2^-24: r = k * (L - 2) / 2^24,
// rounded half to even, then truncated to an even offset.
std::size_t reference_position(std::uint64_t k, std::size_t length)
{
    // Worked example with k=2^18 (u=1/64) and L=98: scaled=96*2^18, n=1, remainder=2^23=half, and
    // n is odd, so n becomes 2 and the position is 2, as in the "L98 r=1.5" row.
    const std::uint64_t scaled = k * (length - 2);
    std::uint64_t n = scaled >> 24;
    const std::uint64_t remainder = scaled & ((1u << 24) - 1);
    const std::uint64_t half = 1u << 23;
    if (remainder > half || (remainder == half && n % 2 == 1))
        ++n;
    // Positions index two-character numbers, so an odd rounded value drops to the even offset
    // below it, as when 95 becomes 94.
    return n / 2 * 2;
}

} // namespace

class tst_Draw : public QObject
{
    Q_OBJECT

private slots:
    void pickPosition_data();
    void pickPosition();
    void pickPositionMatchesIntegerRuleForEveryGeneratorValue();
    void firstPick_data();
    void firstPick();
    void poolCutsLikeTextErase();
    void drawConsumesPoolAndCountsOnce();
    void firstPickWeightsAreOneAndAHalfTwoAndAHalf();
};

void tst_Draw::pickPosition_data()
{
    QTest::addColumn<float>("u");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("position");

    // Ties (r = x.5, exact because u is dyadic) go to the even neighbour;
    // the float just below a tie rounds down.
    QTest::newRow("L98 r=1.5 tie up") << 1.0f / 64 << 98 << 2;
    // With r=u*(L-2): 4.5 rounds to the even 4, and 7.5 rounds to 8.
    QTest::newRow("L98 r=4.5 tie down") << 3.0f / 64 << 98 << 4;
    QTest::newRow("L98 r=7.5 tie up") << 5.0f / 64 << 98 << 8;
    QTest::newRow("L98 r=94.5 tie down") << 63.0f / 64 << 98 << 94;
    QTest::newRow("L98 below r=1.5") << just_below(1.0f / 64) << 98 << 0;
    QTest::newRow("L98 below r=7.5") << just_below(5.0f / 64) << 98 << 6;
    QTest::newRow("L96 r=23.5 tie up") << 0.25f << 96 << 24;
    QTest::newRow("L96 below r=23.5") << just_below(0.25f) << 96 << 22;
    QTest::newRow("L96 r=70.5 tie down") << 0.75f << 96 << 70;
    QTest::newRow("L94 r=11.5 tie up") << 0.125f << 94 << 12;
    QTest::newRow("L94 below r=11.5") << just_below(0.125f) << 94 << 10;
    QTest::newRow("L94 r=34.5 tie down") << 0.375f << 94 << 34;
    QTest::newRow("L92 r=22.5 tie down") << 0.25f << 92 << 22;
    QTest::newRow("L92 r=67.5 tie up") << 0.75f << 92 << 68;
    QTest::newRow("L92 below r=67.5") << just_below(0.75f) << 92 << 66;
    QTest::newRow("L90 r=5.5 tie up") << 1.0f / 16 << 90 << 6;
    QTest::newRow("L90 below r=5.5") << just_below(1.0f / 16) << 90 << 4;
    QTest::newRow("L90 r=16.5 tie down") << 3.0f / 16 << 90 << 16;
    QTest::newRow("L88 r=21.5 tie up") << 0.25f << 88 << 22;
    QTest::newRow("L88 below r=21.5") << just_below(0.25f) << 88 << 20;
    QTest::newRow("L88 r=64.5 tie down") << 0.75f << 88 << 64;
    // r just under 86 rounds to 86, the last pair's offset in an 88-character pool.
    QTest::newRow("L88 largest u") << just_below(1.0f) << 88 << 86;
    QTest::newRow("L88 u=0") << 0.0f << 88 << 0;
}

void tst_Draw::pickPosition()
{
    QFETCH(float, u);
    QFETCH(int, length);
    QFETCH(int, position);
    QCOMPARE(pick_position(u, static_cast<std::size_t>(length)), static_cast<std::size_t>(position));
}

void tst_Draw::pickPositionMatchesIntegerRuleForEveryGeneratorValue()
{
    // Lengths 98 down to 88 are the pool sizes seen by the six picks of a draw.
    for (std::size_t length = 98; length >= 88; length -= 2) {
        // Every k below 2^24 times 2^-24 is exact in float, so this covers every generator value.
        for (std::uint64_t k = 0; k < (1u << 24); ++k) {
            const float u = static_cast<float>(k) * 0x1p-24f;
            if (pick_position(u, length) != reference_position(k, length))
                QFAIL(qPrintable(QStringLiteral("k=%1 L=%2").arg(k).arg(length)));
        }
    }
}

void tst_Draw::firstPick_data()
{
    QTest::addColumn<float>("u");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("poolStart");

    // A pick at offset 0 takes "01", leaving "0203" at the front. Offset 96 takes "49" and leaves
    // "0102" at the front. "01" wins for r in [0,1.5) and "49" for r in [95.5,96), where the tie
    // at 95.5 rounds to 96.
    QTest::newRow("u=0") << 0.0f << "01" << "0203";
    QTest::newRow("u below 1") << just_below(1.0f) << "49" << "0102";
    QTest::newRow("u=1/64") << 1.0f / 64 << "02" << "0103";
    QTest::newRow("u=3/64") << 3.0f / 64 << "03" << "0102";
    QTest::newRow("u=5/64") << 5.0f / 64 << "05" << "0102";
    QTest::newRow("u=63/64") << 63.0f / 64 << "48" << "0102";
    QTest::newRow("u=191/192 upwards") << first_at_or_above(95.5, 98) << "49" << "0102";
    QTest::newRow("u just below 191/192") << just_below(first_at_or_above(95.5, 98)) << "48" << "0102";
}

void tst_Draw::firstPick()
{
    QFETCH(float, u);
    QFETCH(QString, number);
    QFETCH(QString, poolStart);

    ScriptedSource script({u});
    TallyState state;
    NumberPool pool;
    draw_numbers(state, pool, script);
    // Picks are stored from index 1, so drawn[1] is the first pick.
    QCOMPARE(toQString(state.drawn[1].view()), number);
    QCOMPARE(toQString(pool.text()).left(4), poolStart);
}

// The pool must behave as the text it stands for, down to the last number.
void tst_Draw::poolCutsLikeTextErase()
{
    // The fixed seed makes the sequence of cut positions repeat on every run.
    std::mt19937 positions(5);
    for (int round = 0; round < 200; ++round) {
        NumberPool pool;
        std::u16string reference(number_pool);
        while (!reference.empty()) {
            // An even offset of a random pair in what is left, so every number is cut in turn down
            // to an empty pool.
            const std::size_t pos = 2 * (positions() % (reference.size() / 2));
            QCOMPARE(toQString(pool.cut_pair(pos)), toQString(std::u16string_view(reference).substr(pos, 2)));
            reference.erase(pos, 2);
            QCOMPARE(pool.length(), reference.size());
            QCOMPARE(toQString(pool.text()), toQString(reference));
        }
    }
}

void tst_Draw::drawConsumesPoolAndCountsOnce()
{
    SeededSource seeded(7);
    TallyState state;
    for (int draw = 1; draw <= 20000; ++draw) {
        // A fresh pool each draw loses six pairs, 98 to 86 characters, while the state is carried
        // over so draw_count climbs by one each time.
        NumberPool pool;
        draw_numbers(state, pool, seeded);
        QCOMPARE(state.draw_count, draw);
        QCOMPARE(pool.length(), std::size_t{86});

        std::set<int> drawn;
        for (int k = 1; k <= 6; ++k) {
            const QString text = toQString(state.drawn[k].view());
            drawn.insert(text.toInt());
            for (std::size_t pos = 0; pos < pool.length(); pos += 2)
                QVERIFY(toQString(pool.pair_at(pos)) != text);
        }
        // The six numbers must be distinct and within 1..49, none may still be in the pool, and
        // what remains must stay in ascending order.
        QCOMPARE(drawn.size(), std::size_t{6});
        QVERIFY(*drawn.begin() >= 1 && *drawn.rbegin() <= 49);
        for (std::size_t pos = 2; pos < pool.length(); pos += 2)
            QVERIFY(toQString(pool.pair_at(pos - 2)) < toQString(pool.pair_at(pos)));
    }
}

// The pick is deliberately not uniform: on the first pick "01" has weight
// 1.5, every middle number 2 and "49" 0.5, out of 96.
void tst_Draw::firstPickWeightsAreOneAndAHalfTwoAndAHalf()
{
    SeededSource seeded(1234);
    const int draws = 480000;
    std::array<int, 50> firsts{};
    TallyState state;
    for (int draw = 0; draw < draws; ++draw) {
        NumberPool pool;
        draw_numbers(state, pool, seeded);
        ++firsts[static_cast<std::size_t>(toQString(state.drawn[1].view()).toInt())];
    }

    double chi_square = 0;
    for (int number = 1; number <= 49; ++number) {
        const double weight = number == 1 ? 1.5 : number == 49 ? 0.5 : 2.0;
        // Expected counts are 7500 for "01", 10000 for each middle number and 2500 for "49", which
        // sum to 480000.
        const double expected = draws * weight / 96.0;
        const double deviation = firsts[static_cast<std::size_t>(number)] - expected;
        chi_square += deviation * deviation / expected;
    }
    // 48 degrees of freedom: 120 is beyond p = 1e-7. Uniform picks would give
    // a chi-square in the thousands.
    QVERIFY2(chi_square < 120, qPrintable(QString::number(chi_square)));
    // A six-sigma bound, for example about plus or minus 520 around 7500 for "01".
    QVERIFY(std::abs(firsts[1] - draws * 1.5 / 96) < 6 * std::sqrt(draws * 1.5 / 96));
    QVERIFY(std::abs(firsts[49] - draws * 0.5 / 96) < 6 * std::sqrt(draws * 0.5 / 96));
}

// QTEST_APPLESS_MAIN is enough because these tests use no widgets or event loop.
QTEST_APPLESS_MAIN(tst_Draw)
#include "tst_draw.moc"
