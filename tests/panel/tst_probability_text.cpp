// SPDX-License-Identifier: MIT
#include "result_texts.h"

#include <QtTest>

#include <limits>

using ballrun::probability_text;

// Each row gives a draw count, a run count, a locale name and the exact string expected from
// probability_text; the rows ask for the quotient cut down to hundredths, never rounded up.
class tst_ProbabilityText : public QObject
{
    Q_OBJECT

private slots:
    void roundsDownToHundredths_data();
    void roundsDownToHundredths();
};

void tst_ProbabilityText::roundsDownToHundredths_data()
{
    QTest::addColumn<qint64>("draws");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    // Largest int32 held as qint64. In "largest counts", 2147483647 / 2147483646 is about
    // 1.0000000005, which cuts down to 1 and prints as "1" with no ".00".
    const qint64 most = std::numeric_limits<std::int32_t>::max();
    QTest::newRow("every draw") << qint64(3) << qint64(3) << "C" << "1";
    // 7 / 3 = 2.333..., so the hundredths stop at 33.
    QTest::newRow("7 / 3 rounds down") << qint64(7) << qint64(3) << "C" << "2.33";
    QTest::newRow("whole: no separator") << qint64(2) << qint64(1) << "C" << "2";
    // 317 / 5 = 63.4 exactly; the expected text has one decimal, not "63.40".
    QTest::newRow("one decimal: no trailing zero") << qint64(317) << qint64(5) << "C" << "63.4";
    QTest::newRow("142.857 is not rounded up") << qint64(1000) << qint64(7) << "C" << "142.85";
    // The double nearest 1.15 lies just below it, so flooring 1.15 * 100 in doubles would give
    // 114; this row expects "1.15".
    QTest::newRow("23 / 20 is exactly 1.15") << qint64(23) << qint64(20) << "C" << "1.15";
    QTest::newRow("21 / 5 is exactly 4.2") << qint64(21) << qint64(5) << "C" << "4.2";
    // 101 / 100 = 1.01: the hundredths part is 1 and must print as "01".
    QTest::newRow("hundredths below ten keep a zero") << qint64(101) << qint64(100) << "C" << "1.01";
    // en_US normally groups thousands with commas; the expected text has none.
    QTest::newRow("no grouping") << most << qint64(1) << "en_US" << "2147483647";
    QTest::newRow("largest counts") << most << most - 1 << "C" << "1";
    QTest::newRow("German separator") << qint64(1000) << qint64(7) << "de_DE" << "142,85";
    // 123456 / 10 = 12345.6, with a comma for the decimal and no dot grouping.
    QTest::newRow("German, no grouping") << qint64(123456) << qint64(10) << "de_DE" << "12345,6";
    // Latin digits everywhere: where a locale writes its own digits, the
    // separator that goes with Latin ones, never a mix such as "1٫99".
    QTest::newRow("Arabic, Egypt: Latin digits and point") << qint64(199) << qint64(100) << "ar_EG" << "1.99";
    QTest::newRow("Persian: Latin digits and point") << qint64(199) << qint64(100) << "fa_IR" << "1.99";
    QTest::newRow("Bengali: Latin digits and point") << qint64(199) << qint64(100) << "bn_BD" << "1.99";
    QTest::newRow("Arabic, Morocco: its own comma") << qint64(199) << qint64(100) << "ar_MA" << "1,99";
}

// QLocale("C") gives the C locale, so the "C" rows expect a point and no grouping.
void tst_ProbabilityText::roundsDownToHundredths()
{
    QFETCH(qint64, draws);
    QFETCH(qint64, count);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(probability_text(draws, count, QLocale(locale)), text);
}

// No QApplication is created, so probability_text is exercised without an application object.
QTEST_APPLESS_MAIN(tst_ProbabilityText)
#include "tst_probability_text.moc"
