// SPDX-License-Identifier: MIT
#include "odds_range.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace ballrun;

namespace {
// 2^31 - 1 is the largest std::int32_t; the rows at this count check that accuracy holds at the
// top of the range.
constexpr qint64 largest_draws = 2147483647;
// The expected upper odds when the probability range reaches 0, and the quantile expected at
// probability 1.
const double infinity = std::numeric_limits<double>::infinity();
}

class tst_OddsRange : public QObject
{
    Q_OBJECT

private slots:
    void probabilityRange_data();
    void probabilityRange();
    void oddsRange_data();
    void oddsRange();
    void mirroredCountsGiveMirroredRanges_data();
    void mirroredCountsGiveMirroredRanges();
    void widerAtHigherConfidence();
    void badInput_data();
    void badInput();
    void normalQuantile_data();
    void normalQuantile();
};

void tst_OddsRange::probabilityRange_data()
{
    // Tolerances here are absolute, since probabilities lie between 0 and 1.
    QTest::addColumn<qint64>("hits");
    QTest::addColumn<qint64>("draws");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("tolerance");

    // Published intervals (Clopper-Pearson and Wilson, 95 %) and the closed
    // forms with no hit or no miss: p_upper = 1 - 0.025^(1/n).
    QTest::newRow("7 in 50") << 7LL << 50LL << 0.058192 << 0.267396 << 5e-7;
    QTest::newRow("5 in 10") << 5LL << 10LL << 0.187086 << 0.812914 << 5e-7;
    // With one draw the closed form gives 1 - 0.025 = 0.975 for no hit and, mirrored, a lower end
    // of 0.025 for one hit.
    QTest::newRow("0 in 1") << 0LL << 1LL << 0.0 << 0.975 << 1e-12;
    QTest::newRow("1 in 1") << 1LL << 1LL << 0.025 << 1.0 << 1e-12;
    // 1 - 0.025^(1/10) = 0.308497; the 10-in-10 row is its mirror, 1 - 0.308497 = 0.691503.
    QTest::newRow("0 in 10") << 0LL << 10LL << 0.0 << 0.308497 << 5e-7;
    QTest::newRow("10 in 10") << 10LL << 10LL << 0.691503 << 1.0 << 5e-7;
    // At 50 in 100 the interval is symmetric about 0.5, and the row label marks it as a Wilson
    // interval.
    QTest::newRow("50 in 100, Wilson") << 50LL << 100LL << 0.4038315 << 0.5961685 << 1e-7;
}

void tst_OddsRange::probabilityRange()
{
    QFETCH(qint64, hits);
    QFETCH(qint64, draws);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, tolerance);

    const std::optional<ValueRange> range = hit_probability_range(hits, draws, 0.95);
    QVERIFY(range);
    // On failure the message shows the computed end to 12 significant digits.
    QVERIFY2(std::abs(range->lower - lower) <= tolerance, qPrintable(QString::number(range->lower, 'g', 12)));
    QVERIFY2(std::abs(range->upper - upper) <= tolerance, qPrintable(QString::number(range->upper, 'g', 12)));
}

void tst_OddsRange::oddsRange_data()
{
    QTest::addColumn<qint64>("hits");
    QTest::addColumn<qint64>("draws");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    // Tolerances here are relative, as the odds span from about 1 to beyond 10^10.
    QTest::addColumn<double>("relativeTolerance");

    // The first two rows are published to the digits shown; the others are
    // the same intervals worked out in 50-digit arithmetic. A tolerance of
    // 1e-9 catches a computation that loses accuracy at 2^31 - 1 draws: with
    // binomial coefficients from log-gamma differences near 4e10, the ends
    // are off by a few parts in 10^7.
    QTest::newRow("1 in 10^6") << 1LL << 1000000LL << 179481.0 << 39497900.0 << 3e-6;
    QTest::newRow("50 in 10^6, Wilson") << 50LL << 1000000LL << 15172.0 << 26365.0 << 4e-5;
    // The odds ends are the reciprocals of the probability ends, swapped: the 0-in-1 range [0,
    // 0.975] gives 1/0.975 = 1.0256 and an infinite upper end.
    QTest::newRow("0 in 1") << 0LL << 1LL << 1.025641025641026 << infinity << 1e-12;
    // With no hit the lower end is 1/(1 - 0.025^(1/n)), about n / ln 40 for large n.
    QTest::newRow("0 in 2^31-1") << 0LL << largest_draws << 582150670.8356948 << infinity << 1e-9;
    QTest::newRow("1 in 2^31-1") << 1LL << largest_draws << 385430922.0109547 << 84821073307.18396 << 1e-9;
    QTest::newRow("10 in 2^31-1") << 10LL << largest_draws << 116772271.6345821 << 447822643.9974883 << 1e-9;
    QTest::newRow("49 in 2^31-1") << 49LL << largest_draws << 33150105.14776346 << 59240160.36218667 << 1e-9;
    QTest::newRow("2^30 in 2^31-1, Wilson")
        << 1073741824LL << largest_draws << 1.999915413789832 << 2.000084591502798 << 1e-12;
    // A relative tolerance of 1e-15 is only a few double-precision units near 1, so ends this
    // close to 1 must come out almost exactly.
    QTest::newRow("one miss in 2^31-1")
        << largest_draws - 1 << largest_draws << 1.0000000000117895231 << 1.000000002594498639 << 1e-15;
    // With every draw a hit, the lower end is 1/1 and the upper end is 1/0.025^(1/n), about 1 + ln
    // 40 / n.
    QTest::newRow("2^31-1 in 2^31-1") << largest_draws << largest_draws << 1.0 << 1.0000000017177683576 << 1e-15;
}

void tst_OddsRange::oddsRange()
{
    QFETCH(qint64, hits);
    QFETCH(qint64, draws);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, relativeTolerance);

    // No confidence is passed; the rows hold 95 % values (0 in 1 gives 1/0.975), so the default
    // must give 95 %.
    const std::optional<ValueRange> range = odds_range(hits, draws);
    QVERIFY(range);
    QVERIFY2(std::abs(range->lower - lower) <= relativeTolerance * lower,
             qPrintable(QString::number(range->lower, 'g', 17)));
    // An infinite end is compared exactly, because inf - inf is NaN and the tolerance check would
    // always fail.
    if (std::isinf(upper))
        QCOMPARE(range->upper, upper);
    else
        QVERIFY2(std::abs(range->upper - upper) <= relativeTolerance * upper,
                 qPrintable(QString::number(range->upper, 'g', 17)));
}

void tst_OddsRange::mirroredCountsGiveMirroredRanges_data()
{
    QTest::addColumn<qint64>("hits");
    QTest::addColumn<qint64>("draws");

    QTest::newRow("3 in 7") << 3LL << 7LL;
    QTest::newRow("30 in 79, both exact") << 30LL << 79LL;
    QTest::newRow("49 in 10^6") << 49LL << 1000000LL;
    QTest::newRow("500 in 10^6, Wilson") << 500LL << 1000000LL;
}

// The interval for misses is the interval for hits turned over; whichever
// count the computation starts from, the two must agree.
void tst_OddsRange::mirroredCountsGiveMirroredRanges()
{
    QFETCH(qint64, hits);
    QFETCH(qint64, draws);

    // Both calls use the default confidence.
    const std::optional<ValueRange> forHits = hit_probability_range(hits, draws);
    const std::optional<ValueRange> forMisses = hit_probability_range(draws - hits, draws);
    QVERIFY(forHits && forMisses);
    // The observed fraction must fall strictly inside the interval; no row here has zero hits or
    // all hits.
    QVERIFY(forHits->lower < double(hits) / double(draws) && double(hits) / double(draws) < forHits->upper);
    // For the mirror check, the hit range's lower end must equal one minus the miss range's upper
    // end, and the other way round.
    QVERIFY(std::abs(forHits->lower - (1.0 - forMisses->upper)) < 1e-12);
    QVERIFY(std::abs(forHits->upper - (1.0 - forMisses->lower)) < 1e-12);
}

void tst_OddsRange::widerAtHigherConfidence()
{
    // Zero hits is included, and its upper odds are infinite at every level; that is why the upper
    // ends are compared with <= while the lower ends must strictly decrease.
    for (const qint64 hits : {0LL, 3LL, 49LL, 50LL, 5000LL}) {
        // Each count uses 1,000,000 draws at three levels; a higher confidence must widen the
        // range.
        const ValueRange at90 = *odds_range(hits, 1000000, 0.90);
        const ValueRange at95 = *odds_range(hits, 1000000, 0.95);
        const ValueRange at99 = *odds_range(hits, 1000000, 0.99);
        QVERIFY2(at99.lower < at95.lower && at95.lower < at90.lower, qPrintable(QString::number(hits)));
        QVERIFY2(at90.upper <= at95.upper && at95.upper <= at99.upper, qPrintable(QString::number(hits)));
    }
}

void tst_OddsRange::badInput_data()
{
    QTest::addColumn<qint64>("hits");
    QTest::addColumn<qint64>("draws");
    QTest::addColumn<double>("confidence");

    // Counts must satisfy 0 <= hits <= draws with draws > 0, and confidence must lie strictly
    // between 0 and 1; each row breaks one rule, and both functions must return an empty optional.
    QTest::newRow("negative hits") << -1LL << 10LL << 0.95;
    QTest::newRow("negative draws") << 0LL << -10LL << 0.95;
    QTest::newRow("more hits than draws") << 11LL << 10LL << 0.95;
    QTest::newRow("no draw") << 0LL << 0LL << 0.95;
    QTest::newRow("confidence 0") << 1LL << 10LL << 0.0;
    QTest::newRow("confidence 1") << 1LL << 10LL << 1.0;
    QTest::newRow("confidence above 1") << 1LL << 10LL << 1.5;
    QTest::newRow("negative confidence") << 1LL << 10LL << -0.5;
    // NaN fails every comparison, so this row checks that the confidence test rejects it rather
    // than letting it through.
    QTest::newRow("confidence NaN") << 1LL << 10LL << std::numeric_limits<double>::quiet_NaN();
}

void tst_OddsRange::badInput()
{
    QFETCH(qint64, hits);
    QFETCH(qint64, draws);
    QFETCH(double, confidence);

    QVERIFY(!hit_probability_range(hits, draws, confidence));
    QVERIFY(!odds_range(hits, draws, confidence));
}

void tst_OddsRange::normalQuantile_data()
{
    QTest::addColumn<double>("probability");
    QTest::addColumn<double>("quantile");

    // The 0.025 and 0.975 rows check that the quantile is symmetric in sign.
    QTest::newRow("0.975") << 0.975 << 1.9599639845400542;
    QTest::newRow("0.995") << 0.995 << 2.5758293035489008;
    QTest::newRow("0.9") << 0.9 << 1.2815515655446004;
    QTest::newRow("0.6") << 0.6 << 0.2533471031357998;
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("0.025") << 0.025 << -1.9599639845400542;
    // 1e-10 checks the far tail, where the quantile is about -6.36.
    QTest::newRow("1e-10") << 1e-10 << -6.3613409024040562;
    QTest::newRow("0") << 0.0 << -infinity;
    QTest::newRow("1") << 1.0 << infinity;
}

void tst_OddsRange::normalQuantile()
{
    QFETCH(double, probability);
    QFETCH(double, quantile);

    // The tolerance is absolute for quantiles below 1 in size and relative above, so 0.5 must give
    // 0 within 1e-12.
    const double x = normal_quantile(probability);
    // At probability 0 and 1 the result must be exactly minus and plus infinity.
    if (std::isinf(quantile))
        QCOMPARE(x, quantile);
    else
        QVERIFY2(std::abs(x - quantile) <= 1e-12 * std::max(1.0, std::abs(quantile)),
                 qPrintable(QString::number(x, 'g', 17)));
}

QTEST_APPLESS_MAIN(tst_OddsRange)
#include "tst_odds_range.moc"
