// SPDX-License-Identifier: MIT
#include "chart_painting.h"
#include "result_texts.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace ballrun;

namespace {

// Shared by paint() and every ChartGeometry below, so the geometry's coordinates are the painted
// image's pixel positions.
const QSize chart_size(800, 500);

// A history whose counts follow the exact odds, as a long run's would: the
// count of length k after d draws is d / odds, rounded down.
std::vector<Checkpoint> converging_history(std::int32_t draws)
{
    const std::array<double, numbers_per_draw> odds = exact_one_in_n();
    RunHistory history;
    TallyState state;
    // Takes a 64-bit draw so the step below can pass 2^31-1 without overflow; it sets each
    // length's count to the draw divided by that length's odds, rounded down (odds of 4 at draw 10
    // give 2), and hands the state to the history.
    const auto record = [&](std::int64_t draw) {
        state.draw_count = std::int32_t(draw);
        for (int length = 1; length <= numbers_per_draw; ++length)
            state.run_counts[length] = std::int32_t(std::floor(double(draw) / odds[std::size_t(length - 1)]));
        history.record(state);
    };
    // Steps of a thousandth: as fine as the spacing needs.
    for (std::int64_t draw = 1; draw < draws; draw += std::max<std::int64_t>(1, draw / 1000))
        record(draw);
    // The loop stops short of draws, so the last draw is recorded here; with draws 0 nothing is
    // recorded and the history stays empty. Below 1000 the loop takes every draw, above it steps
    // of draw / 1000, e.g. 5 at 5000.
    if (draws > 0)
        record(draws);
    return history.checkpoints();
}

QImage paint(const ChartSeries &series, const ChartLook &look = ChartLook())
{
    QImage image(chart_size, QImage::Format_RGB32);
    image.fill(Qt::magenta); // anything the chart leaves unpainted shows
    QPainter painter(&image);
    // The same rectangle the tests give ChartGeometry: the whole image from its top-left corner.
    paint_chart(painter, QRectF(QPointF(0, 0), chart_size), series, look);
    return image;
}

// The colour a band leaves on the background.
QColor band_over(const QColor &background, QColor colour)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(background);
    colour.setAlphaF(chart_band_opacity);
    // The temporary painter ends with this statement, so the pixel holds the blended result before
    // it is read; in the default source-over mode the colour at chart_band_opacity is mixed into
    // the background.
    QPainter(&pixel).fillRect(QRect(0, 0, 1, 1), colour);
    return pixel.pixelColor(0, 0);
}

// Allows up to 3 per red, green and blue channel, alpha ignored: rgb(16,32,48) is near
// rgb(19,29,48) but not rgb(20,32,48).
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

QString describe(const QColor &colour)
{
    // The #rrggbb form, for failure messages.
    return colour.name();
}

} // namespace

class tst_ChartPainting : public QObject
{
    Q_OBJECT

private slots:
    void axesAndDecadeTicks_data();
    void axesAndDecadeTicks();
    void exactLinesOnTheirRows_data();
    void exactLinesOnTheirRows();
    void bandAroundTheEstimate();
    void bandOpenUpwardsWithoutHit();
    void seriesUpdatedInPlaceMatchesFresh();
    void valuesUnderTheCursor();
    void historyAsCsv();
    void layeredPaintEqualsDirectPaint();
};

void tst_ChartPainting::axesAndDecadeTicks_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("xDecades");
    QTest::addColumn<bool>("rightToLeft");

    // xDecades is the base-10 logarithm of the draws rounded up, at least 1: 1000 gives 3, 1001
    // gives 4, 2^31-1 (about 10^9.33) gives 10, and no history or one draw gives 1.
    QTest::newRow("no history") << 0 << 1 << false;
    QTest::newRow("one draw") << 1 << 1 << false;
    QTest::newRow("1000 draws") << 1000 << 3 << false;
    QTest::newRow("1001 draws") << 1001 << 4 << false;
    QTest::newRow("2^31-1 draws") << int(max_draw_count) << 10 << false;
    QTest::newRow("1000 draws, right to left") << 1000 << 3 << true;
}

// Every state paints the whole area, both axes, a tick at every decade, the
// grid inside and the labels; right to left, the draws run leftwards from
// an axis on the right.
void tst_ChartPainting::axesAndDecadeTicks()
{
    QFETCH(int, draws);
    QFETCH(int, xDecades);
    QFETCH(bool, rightToLeft);

    ChartLook look;
    look.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const ChartSeries series = make_series(converging_history(draws));
    const QImage image = paint(series, look);
    // Built from the same area, series and look as the paint, so its plot rectangle and mappings
    // describe the pixels in image.
    const ChartGeometry geometry(QRectF(QPointF(0, 0), chart_size), series, look);
    const QRect plot = geometry.plot().toRect();

    QCOMPARE(geometry.x_decades(), xDecades);
    QCOMPARE(geometry.y_decades(), 6); // 288170 for a run of six, rounded up to a decade
    QVERIFY(plot.width() > 600 && plot.height() > 300);
    // Every seventh pixel each way, 115 columns by 72 rows, is sampled; a magenta one means part
    // of the area was left unpainted.
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            QVERIFY2(image.pixelColor(x, y) != Qt::magenta, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    const int axis_column = rightToLeft ? plot.right() : plot.left(); // QRect's right() is the last column
    // top + height is one row below bottom(), so the x axis is looked for on the first row under
    // the plot.
    const int axis_row = plot.top() + plot.height();
    QCOMPARE(image.pixelColor(plot.center().x(), axis_row), look.text);
    QCOMPARE(image.pixelColor(axis_column, plot.center().y()), look.text);
    // Decade 0, one draw, sits on the y axis: the plot's right edge when right to left, else its
    // left edge.
    QCOMPARE(geometry.x_for_log_draws(0), rightToLeft ? geometry.plot().right() : geometry.plot().left());

    // A tick is looked for two rows under the axis at each decade from 0 to xDecades, both ends
    // included.
    for (int decade = 0; decade <= xDecades; ++decade) {
        const int column = int(std::floor(geometry.x_for_log_draws(decade)));
        QVERIFY2(image.pixelColor(column, axis_row + 2) == look.text, qPrintable(QString::number(decade)));
        // Grid lines are checked only without history, where no series line can cover them, and
        // only at inner decades, since decade 0 lies on the axis; the row is where log odds 3.5,
        // odds of about 3162, maps.
        if (draws == 0 && decade > 0 && decade < xDecades) {
            const int row = int(std::floor(geometry.y_for_log_odds(3.5)));
            QCOMPARE(image.pixelColor(column, row), look.grid);
        }
    }
    for (int decade = 0; decade <= geometry.y_decades(); ++decade) {
        const int row = int(std::floor(geometry.y_for_log_odds(decade)));
        // The y ticks stick out two pixels on the side away from the plot: left of a left-hand
        // axis, right of a right-hand one.
        const int outside = rightToLeft ? axis_column + 2 : axis_column - 2;
        QVERIFY2(image.pixelColor(outside, row) == look.text, qPrintable(QString::number(decade)));
    }

    // The labels: ink under the first x tick ("1") and beside the top y
    // tick ("1,000,000").
    const auto has_ink = [&](const QRect &box) {
        // Both ends of the box are included, as QRect's right() and bottom() are its last column
        // and row; any pixel not of the background counts as ink.
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (image.pixelColor(x, y) != look.background)
                    return true;
            }
        }
        return false;
    };
    const int first_column = int(std::floor(geometry.x_for_log_draws(0)));
    // A box 9 pixels wide centred on the first tick, from 6 to 19 rows under the axis.
    QVERIFY(has_ink(QRect(first_column - 4, axis_row + 6, 9, 14)));
    const int top_row = int(std::floor(geometry.y_for_log_odds(6)));
    // A box 40 by 11 centred on the top tick's row, starting 8 pixels right of a right-hand axis
    // or ending 9 pixels left of a left-hand one.
    const QRect beside_top = rightToLeft ? QRect(axis_column + 8, top_row - 5, 40, 11) : QRect(axis_column - 48, top_row - 5, 40, 11);
    QVERIFY(has_ink(beside_top));
}

void tst_ChartPainting::exactLinesOnTheirRows_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<bool>("dark");

    QTest::newRow("no history") << 0 << false;
    QTest::newRow("10^5 draws") << 100000 << false;
    QTest::newRow("2^31-1 draws") << int(max_draw_count) << false;
    QTest::newRow("10^5 draws, dark") << 100000 << true;
}

// Each length's dashed line lies on the row where its exact odds map, in
// its colour, across the plot: dashes of 6 in every 10 pixels, less where
// other lines cross.
void tst_ChartPainting::exactLinesOnTheirRows()
{
    QFETCH(int, draws);
    QFETCH(bool, dark);

    ChartLook look;
    // chart_series_colour is asked with the whole look, so its colours are checked against this
    // dark background too.
    if (dark) {
        look.background = QColor(0x20, 0x20, 0x20);
        look.text = QColor(0xee, 0xee, 0xee);
        look.grid = QColor(0x50, 0x50, 0x50);
    }
    const ChartSeries series = make_series(converging_history(draws));
    const QImage image = paint(series, look);
    const ChartGeometry geometry(QRectF(QPointF(0, 0), chart_size), series, look);
    const QRect plot = geometry.plot().toRect();

    for (int length = 1; length <= numbers_per_draw; ++length) {
        const double odds = series.exact_odds[std::size_t(length - 1)];
        // min keeps the row inside the plot when a length's odds map to its lower edge or below
        // it.
        const int row = std::min(plot.bottom(), int(std::floor(geometry.y_for_log_odds(std::log10(odds)))));
        const QColor colour = chart_series_colour(length, look);
        int dashed = 0;
        for (int x = plot.left(); x <= plot.right(); ++x)
            dashed += image.pixelColor(x, row) == colour ? 1 : 0;
        // Dashes cover 6 pixels in 10, so more than 4 in 10 leaves room for crossings; on a plot
        // 700 pixels wide that is more than 280.
        QVERIFY2(dashed > plot.width() * 4 / 10,
                 qPrintable(QStringLiteral("length %1, row %2: %3 of %4 pixels").arg(length).arg(row).arg(dashed).arg(plot.width())));
    }
    // The palette's colours are told apart, on either background.
    for (int a = 1; a <= numbers_per_draw; ++a) {
        for (int b = a + 1; b <= numbers_per_draw; ++b)
            QVERIFY(!near(chart_series_colour(a, look), chart_series_colour(b, look)));
    }
}

// With only the run of three shown, the band covers the values between its
// range's ends above and below the estimate, and nothing outside them.
void tst_ChartPainting::bandAroundTheEstimate()
{
    // One checkpoint per draw from 1 to 400, counting draw runs of one, draw / 2 of two, draw / 20
    // of three and none longer.
    std::vector<Checkpoint> history;
    for (std::int32_t draw = 1; draw <= 400; ++draw)
        history.push_back(Checkpoint{draw, {draw, draw / 2, draw / 20, 0, 0, 0}});
    ChartLook look;
    look.shown = {false, false, true, false, false, false};
    const ChartSeries series = make_series(history);
    const QImage image = paint(series, look);
    const ChartGeometry geometry(QRectF(QPointF(0, 0), chart_size), series, look);

    // At 200 draws, 10 runs of three: the estimate 20, the range 11.1 to 41.3.
    const ChartPoint &point = series.points[199];
    QCOMPARE(point.checkpoint.draw_count, 200);
    QVERIFY(point.range[2].lower > 11 && point.range[2].lower < 12);
    QVERIFY(point.range[2].upper > 41 && point.range[2].upper < 42);
    // The column of draw 200, where every sampled pixel below is read.
    const int column = int(std::floor(geometry.x_for_log_draws(point.log_draws)));
    const auto colour_at = [&](double odds) { return image.pixelColor(column, int(std::floor(geometry.y_for_log_odds(std::log10(odds))))); };
    // The colour expected inside the band away from the estimate's line: the length-3 colour at
    // band opacity over the background.
    const QColor band = band_over(look.background, chart_series_colour(3, look));

    // The estimate's line, two pixels from its row down.
    const int estimate_row = int(std::floor(geometry.y_for_log_odds(std::log10(20.0))));
    const QColor line = chart_series_colour(3, look);
    const auto distance = [&](int row) {
        const QColor pixel = image.pixelColor(column, row);
        return std::max({std::abs(pixel.red() - line.red()), std::abs(pixel.green() - line.green()),
                         std::abs(pixel.blue() - line.blue())});
    };
    // The line may fall on its row or the next one down; a channel difference of up to 32 allows
    // for its anti-aliased edge.
    QVERIFY2(std::min(distance(estimate_row), distance(estimate_row + 1)) <= 32,
             qPrintable(describe(image.pixelColor(column, estimate_row))));
    // 13 to 36 lie inside 11.1 to 41.3 but clear of the estimate at 20, so they show the band
    // alone.
    for (const double inside : {13.0, 16.0, 26.0, 36.0})
        QVERIFY2(near(colour_at(inside), band), qPrintable(QString::number(inside) + ": " + describe(colour_at(inside))));
    // 9 and 50 lie outside the range, where the column must show bare background.
    for (const double outside : {9.0, 50.0})
        QVERIFY2(colour_at(outside) == look.background, qPrintable(QString::number(outside) + ": " + describe(colour_at(outside))));
}

// No run of four yet: the band reaches from the range's lower end to the
// top of the plot, and no estimate is drawn.
void tst_ChartPainting::bandOpenUpwardsWithoutHit()
{
    std::vector<Checkpoint> history;
    for (std::int32_t draw = 1; draw <= 400; ++draw)
        history.push_back(Checkpoint{draw, {draw, draw / 2, draw / 20, 0, 0, 0}});
    ChartLook look;
    look.shown = {false, false, false, true, false, false};
    const ChartSeries series = make_series(history);
    const QImage image = paint(series, look);
    const ChartGeometry geometry(QRectF(QPointF(0, 0), chart_size), series, look);

    const ChartPoint &point = series.points[299];
    QVERIFY(std::isinf(point.range[3].upper));
    // The lower end is 300 / 3.689, about 81.3, to within one.
    QVERIFY(std::abs(point.range[3].lower - 300 / 3.689) < 1.0);
    const int column = int(std::floor(geometry.x_for_log_draws(point.log_draws)));
    const QColor band = band_over(look.background, chart_series_colour(4, look));
    const int top = geometry.plot().toRect().top();
    // Two rows just under the top edge and the row of 1.3 times the lower end, about 105.7, must
    // all show the band.
    for (const int row : {top + 1, top + 2, int(geometry.y_for_log_odds(std::log10(point.range[3].lower * 1.3)))})
        QVERIFY2(near(image.pixelColor(column, row), band), qPrintable(QString::number(row)));
    // The row of the lower end divided by 1.3, about 62.5, lies below the band and shows
    // background.
    QCOMPARE(image.pixelColor(column, int(geometry.y_for_log_odds(std::log10(point.range[3].lower / 1.3)))), look.background);
}

// A face brings its series up to date after each change of the history;
// the result must be what a fresh series of the same history is.
void tst_ChartPainting::seriesUpdatedInPlaceMatchesFresh()
{
    RunHistory history;
    ChartSeries series;
    TallyState state;
    // Counts shrink eightfold per length: at draw 20000 they are 20000, 2500, 312, 39, 4 and 0.
    for (std::int32_t draw = 1; draw <= 20000; ++draw) {
        state.draw_count = draw;
        for (int length = 1; length <= numbers_per_draw; ++length)
            state.run_counts[length] = draw >> (3 * (length - 1));
        history.record(state);
        // The series is brought up to date every 97 draws and at the last, so each update meets a
        // history grown by up to 97 draws.
        if (draw % 97 == 0 || draw == 20000)
            update_series(series, history.checkpoints());
    }
    history.restart_from(state); // fewer checkpoints than before
    update_series(series, history.checkpoints());
    // Only draw_count moves from here on; run_counts keep their values from draw 20000.
    for (std::int32_t draw = 20001; draw <= 21000; ++draw) {
        state.draw_count = draw;
        history.record(state);
    }
    // The last update follows both the shrinking at the restart and the growth after it.
    update_series(series, history.checkpoints());

    const ChartSeries fresh = make_series(history.checkpoints());
    QCOMPARE(series.points.size(), fresh.points.size());
    for (std::size_t i = 0; i < fresh.points.size(); ++i) {
        QVERIFY(series.points[i].checkpoint == fresh.points[i].checkpoint);
        for (std::size_t k = 0; k < numbers_per_draw; ++k) {
            // QtTest compares doubles fuzzily and treats two infinities as equal, which the
            // infinite upper ends of lengths with no run, such as six, need.
            QCOMPARE(series.points[i].range[k].lower, fresh.points[i].range[k].lower);
            QCOMPARE(series.points[i].range[k].upper, fresh.points[i].range[k].upper);
        }
    }
}

void tst_ChartPainting::valuesUnderTheCursor()
{
    // Two checkpoints, 1000 and 2000 draws; the second has 99 runs of three, one of four and none
    // of five.
    const std::vector<Checkpoint> history{{1000, {1000, 500, 50, 0, 0, 0}}, {2000, {2000, 1000, 99, 1, 0, 0}}};
    const ChartSeries series = make_series(history);
    ChartLook look;
    // A German locale writes decimals with a comma, as in 20,2 below.
    look.locale = QLocale(QLocale::German, QLocale::Germany);
    // Lengths 3, 4 and 5 are shown, so the text has a draws line and three more.
    look.shown = {false, false, true, true, true, false};
    const QRectF area(QPointF(0, 0), chart_size);
    const ChartGeometry geometry(area, series, look);
    const double row = geometry.plot().center().y();

    // Nearer to 2000 than to 1000 along the log axis.
    QCOMPARE(checkpoint_at(area, series, look, QPointF(geometry.x_for_log_draws(3.2), row)), std::optional<std::size_t>(1));
    // log10 2000 is about 3.30, so the midpoint between the checkpoints is near 3.15, and 3.1 goes
    // to 1000.
    QCOMPARE(checkpoint_at(area, series, look, QPointF(geometry.x_for_log_draws(3.1), row)), std::optional<std::size_t>(0));
    // A point left of the first checkpoint, still inside the plot, picks the first.
    QCOMPARE(checkpoint_at(area, series, look, QPointF(geometry.x_for_log_draws(0.5), row)), std::optional<std::size_t>(0));
    // Two pixels from the image's left edge lies outside the plot, so no checkpoint is found.
    QCOMPARE(checkpoint_at(area, series, look, QPointF(2, row)), std::nullopt);

    const QString text = values_at(area, series, look, QPointF(geometry.x_for_log_draws(3.3), row));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("Draws: 2000"));
    // 2000 draws over 99 runs of three is 1 in 20.2, shown with a decimal comma.
    QVERIFY2(lines[1].startsWith(QStringLiteral("Run of 3: 1 in 20,2 (")), qPrintable(lines[1]));
    // One run of four gives odds of 1 in 2000; the bounds' texts come from odds_bound_text, so the
    // line is checked whatever they are.
    const ValueRange four = *odds_range(1, 2000);
    QCOMPARE(lines[2], QStringLiteral("Run of 4: 1 in 2000 (%1 to %2)")
                           .arg(odds_bound_text(four.lower, look.locale), odds_bound_text(four.upper, look.locale)));
    // With no run of five the line gives only the lower end, written with the decimal comma.
    QCOMPARE(lines[3], QStringLiteral("Run of 5: none yet (1 in 542,67 or rarer)"));
    // An empty series gives no text anywhere.
    QCOMPARE(values_at(area, ChartSeries(), look, geometry.plot().center()), QString());
}

void tst_ChartPainting::historyAsCsv()
{
    // With no checkpoints only the header line comes out.
    QCOMPARE(history_csv({}), QStringLiteral("draws,count1,count2,count3,count4,count5,count6\n"));
    // Numbers come out as plain digits with no grouping, up to 2147483647, one line per
    // checkpoint, each ending in a newline.
    QCOMPARE(history_csv({{1, {1, 0, 0, 0, 0, 0}}, {2147483647, {2147483647, 1073741824, 99999999, 5000, 12, 0}}}),
             QStringLiteral("draws,count1,count2,count3,count4,count5,count6\n"
                            "1,1,0,0,0,0,0\n"
                            "2147483647,2147483647,1073741824,99999999,5000,12,0\n"));
}

// The faces keep the grid, axes and legend as pictures: a paint with them
// shows what a direct paint shows, also after the history, the range of
// draws and the look change.
void tst_ChartPainting::layeredPaintEqualsDirectPaint()
{
    // One set of layers is kept across all four paints, so each paint after the first meets what
    // the one before left in it.
    ChartLayers layers;
    ChartLook dark;
    dark.background = QColor(0x20, 0x20, 0x20);
    dark.text = Qt::white;
    // The order matters: the draws grow from 1000 to 20000 with one look, then only the look
    // changes.
    const std::vector<std::pair<int, ChartLook>> paints{
        {1000, ChartLook()}, {1500, ChartLook()}, {20000, ChartLook()}, {20000, dark}};
    for (const auto &[draws, look] : paints) {
        const ChartSeries series = make_series(converging_history(draws));
        const QImage direct = paint(series, look);
        // Not filled first, so any pixel paint_chart leaves untouched holds undefined data and is
        // unlikely to pass the comparison.
        QImage layered(chart_size, QImage::Format_RGB32);
        QPainter painter(&layered);
        paint_chart(painter, QRectF(QPointF(0, 0), chart_size), series, look, layers);
        // Ends the painting before the pixels are read.
        painter.end();
        int differing = 0;
        for (int y = 0; y < chart_size.height(); ++y) {
            for (int x = 0; x < chart_size.width(); ++x) {
                const QColor a = direct.pixelColor(x, y);
                const QColor b = layered.pixelColor(x, y);
                // Each pixel must be within 3 per channel of the direct paint.
                QVERIFY2(near(a, b), qPrintable(QStringLiteral("%1 draws at %2,%3: %4, not %5")
                                                     .arg(draws).arg(x).arg(y).arg(describe(b), describe(a))));
                differing += a != b;
            }
        }
        // Exact differences are allowed on fewer than 50 of the 400,000 pixels.
        QVERIFY2(differing < 50, qPrintable(QString::number(differing)));
    }
}

// QTEST_MAIN creates the GUI application object before the tests run, which painting text into a
// QImage needs.
QTEST_MAIN(tst_ChartPainting)
#include "tst_chart_painting.moc"
