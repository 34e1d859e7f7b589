// SPDX-License-Identifier: MIT
#include "exact_odds.h"

#include <QtTest>

using namespace ballrun;

class tst_ExactOdds : public QObject
{
    Q_OBJECT

private slots:
    void oddsByLength_data();
    void oddsByLength();
};

void tst_ExactOdds::oddsByLength_data()
{
    // Each row gives one run length, two fractions as numerator and total, and the number of
    // six-number sets whose longest run is exactly that length.
    QTest::addColumn<int>("length");
    QTest::addColumn<qulonglong>("ruleFavourable");
    QTest::addColumn<qulonglong>("ruleTotal");
    QTest::addColumn<qulonglong>("fairFavourable");
    QTest::addColumn<qulonglong>("fairTotal");
    QTest::addColumn<qulonglong>("setsExactly");

    // The fair fractions are the sums of the counts from that length on, out
    // of 13,983,816, in lowest terms.
    QTest::newRow("0") << 0 << 1ULL << 1ULL << 1ULL << 1ULL << 0ULL;
    // The setsExactly counts for lengths 1 to 6 add up to 13,983,816, so from length 1 on every
    // set counts and the fair fraction is 1/1; at length 6 it is 44/13,983,816, which reduces to
    // 1/317814.
    QTest::newRow("1") << 1 << 1ULL << 1ULL << 1ULL << 1ULL << 7059052ULL;
    QTest::newRow("2") << 2 << 49232569ULL << 98172096ULL << 22483ULL << 45402ULL << 6257790ULL;
    QTest::newRow("3") << 3 << 18787649ULL << 380788736ULL << 4331ULL << 90804ULL << 623414ULL;
    QTest::newRow("4") << 4 << 661307245ULL << 201056452608ULL << 165ULL << 52969ULL << 41624ULL;
    QTest::newRow("5") << 5 << 60053267ULL << 402112905216ULL << 22ULL << 158907ULL << 1892ULL;
    QTest::newRow("6") << 6 << 1395401ULL << 402112905216ULL << 1ULL << 317814ULL << 44ULL;
}

void tst_ExactOdds::oddsByLength()
{
    QFETCH(int, length);
    QFETCH(qulonglong, ruleFavourable);
    QFETCH(qulonglong, ruleTotal);
    QFETCH(qulonglong, fairFavourable);
    QFETCH(qulonglong, fairTotal);
    QFETCH(qulonglong, setsExactly);

    // Lengths run from 0 to 6, so each of the three tables is indexed with seven entries.
    const auto k = static_cast<std::size_t>(length);
    const Odds rule = draw_rule_run_odds()[k];
    const Odds fair = fair_draw_run_odds()[k];
    // The expected fractions are in lowest terms, so these also check that
    // the results are reduced.
    QCOMPARE(qulonglong{rule.favourable}, ruleFavourable);
    // Brace initialisation forbids a narrowing conversion, so these lines compile only while each
    // field converts to qulonglong without narrowing.
    QCOMPARE(qulonglong{rule.total}, ruleTotal);
    QCOMPARE(qulonglong{fair.favourable}, fairFavourable);
    QCOMPARE(qulonglong{fair.total}, fairTotal);
    QCOMPARE(qulonglong{sets_by_longest_run()[k]}, setsExactly);
}

// Builds a main() that runs the private slots without creating a QApplication.
QTEST_APPLESS_MAIN(tst_ExactOdds)
#include "tst_exact_odds.moc"
