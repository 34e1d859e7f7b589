// SPDX-License-Identifier: MIT
#pragma once

#include "odds_range.h"
#include "run_history.h"

#include <ballrun/runwatchsession.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace ballrun {

// The confidence of the ranges the chart shows.
inline constexpr double chart_confidence = 0.95;
// How much of a length's colour its band lets through.
inline constexpr double chart_band_opacity = 0.2;

// "1 in N" for a run of at least each length 1..6 under the draw rule.
std::array<double, numbers_per_draw> exact_one_in_n();

// One checkpoint as the chart draws it, in log10 units worked out once.
struct ChartPoint
{
    Checkpoint checkpoint;
    double log_draws = 0.0;
    // Per length 1..6 (index length - 1): the estimate draws / count (NaN
    // while the count is 0) and its range of "1 in N" (upper +infinity while
    // the count is 0).
    std::array<double, numbers_per_draw> log_estimate{};
    std::array<ValueRange, numbers_per_draw> range{};
    std::array<double, numbers_per_draw> log_lower{};
    std::array<double, numbers_per_draw> log_upper{};
};

// What a paint needs from a history. Making it costs a range per checkpoint
// and length, so a face makes it when the history changes (update_series
// redoes only the checkpoints that changed), never per paint.
struct ChartSeries
{
    std::vector<ChartPoint> points;
    // The dashed lines: exact "1 in N" per length.
    std::array<double, numbers_per_draw> exact_odds = exact_one_in_n();
};

ChartSeries make_series(const std::vector<Checkpoint> &history);

// Brings series in line with history, working out ranges only from the first
// checkpoint that differs: after a draw, the latest one or two.
void update_series(ChartSeries &series, const std::vector<Checkpoint> &history);

// How the chart looks: the face fills it from its font, palette, locale and
// direction, and passes its texts translated.
struct ChartLook
{
    QFont font;
    QColor background = Qt::white;
    QColor text = Qt::black;
    QColor grid = QColor(0xc8, 0xc8, 0xc8);
    QLocale locale;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QString x_title = QStringLiteral("Draws");
    QString y_title = QStringLiteral("1 in N");
    // The legend's name of each length 1..6.
    std::array<QString, numbers_per_draw> legend{
        QStringLiteral("Run of 1"), QStringLiteral("Run of 2"), QStringLiteral("Run of 3"),
        QStringLiteral("Run of 4"), QStringLiteral("Run of 5"), QStringLiteral("Run of 6")};
    // Legend entries for the dashed line and the band; left out when empty.
    QString exact_legend = QStringLiteral("exact");
    QString range_legend = QStringLiteral("95 % range");
    // Which lengths are drawn.
    std::array<bool, numbers_per_draw> shown{true, true, true, true, true, true};
    // The hover text: %1 the draw count; %1 the legend name, %2 the estimate,
    // %3 and %4 the range; with no hit yet %1 the name, %2 the range's lower end.
    QString reading_draws = QStringLiteral("Draws: %1");
    QString reading_estimate = QStringLiteral("%1: 1 in %2 (%3 to %4)");
    QString reading_no_hit = QStringLiteral("%1: none yet (1 in %2 or rarer)");
};

// The colours of a palette: background from Base, text from Text, grid from Mid.
ChartLook chart_look(const QFont &font, const QColor &background, const QColor &text, const QColor &grid,
                     const QLocale &locale, Qt::LayoutDirection direction);

// The colour of a length 1..6: Okabe and Ito's palette, which readers with
// any common colour vision deficiency tell apart; lighter on a dark background.
QColor chart_series_colour(int length, const ChartLook &look);

// Where things go in a chart of that size: the face's hover and the tests
// map values to pixels with it.
class ChartGeometry
{
public:
    ChartGeometry(const QRectF &area, const ChartSeries &series, const ChartLook &look);

    QRectF area() const { return area_; }
    // The plot inside the axes, in whole pixels.
    QRectF plot() const { return plot_; }
    bool is_right_to_left() const { return right_to_left; }
    // x runs from 10^0 to 10^x_decades() draws, y from 10^0 to 10^y_decades().
    int x_decades() const { return x_decades_; }
    int y_decades() const { return y_decades_; }
    double x_for_log_draws(double log_draws) const;
    double y_for_log_odds(double log_odds) const;
    double log_draws_at(double x) const;
    // The legend's entries: swatch and text together, in the order painted
    // (lengths shown, then the exact line and the band).
    const std::vector<QRectF> &legend_entries() const { return legend_entries_; }

private:
    QRectF area_;
    QRectF plot_;
    int x_decades_ = 1;
    int y_decades_ = 1;
    bool right_to_left = false;
    std::vector<QRectF> legend_entries_;
};

// Paints the chart into area: the log-log axes with decade ticks labelled in
// the look's locale and their titles; per shown length, the range as a
// translucent band (open upwards while the count is 0), the exact odds as a
// dashed line and the estimate as a line; and the legend. Costs the same at
// any draw count: the work grows with the number of checkpoints, which grows
// with the log of the draw count.
void paint_chart(QPainter &painter, const QRectF &area, const ChartSeries &series, const ChartLook &look);

// Pictures of the parts of a chart that change only with its size, look and
// range of draws (the background with its grid, the axes with their labels,
// the legend), kept by a face between paints so that a paint after a draw
// lays out no text. Drawn again whenever one of those changes.
class ChartLayers
{
private:
    friend void paint_chart(QPainter &, const QRectF &, const ChartSeries &, const ChartLook &, ChartLayers &);
    QImage below;
    QImage above;
    QRectF area;
    qreal pixel_ratio = 0;
    QRectF plot;
    int x_decades = 0;
    QString look_key;
    bool valid = false;
};

// paint_chart(), with the unchanging parts taken from layers, or drawn into
// them first. The same picture, at about half the cost of a paint. Paints
// directly when the painter scales or rotates.
void paint_chart(QPainter &painter, const QRectF &area, const ChartSeries &series, const ChartLook &look,
                 ChartLayers &layers);

// The checkpoint nearest to position along the draws axis, if position is in
// the plot and there is one.
std::optional<std::size_t> checkpoint_at(const QRectF &area, const ChartSeries &series, const ChartLook &look,
                                         QPointF position);

// The values at a checkpoint as a tooltip's lines: the draw count, then per
// shown length the estimate and its range, in the look's locale and texts.
QString reading_text(const ChartSeries &series, std::size_t index, const ChartLook &look);

// reading_text() at checkpoint_at(), or an empty text.
QString values_at(const QRectF &area, const ChartSeries &series, const ChartLook &look, QPointF position);

// The checkpoints as CSV: the header draws,count1,...,count6, then one line
// per checkpoint of plain integers, each line ended by "\n".
QString history_csv(const std::vector<Checkpoint> &history);

} // namespace ballrun

namespace ballrun {

// Fills the look's texts in the current language (context "RunwatchChart"),
// which both faces of the chart share.
void translate_chart_texts(ChartLook &look);

// A session's history, as the chart's series are made from it.
std::vector<Checkpoint> checkpoints_of(const QList<RunwatchCheckpoint> &history);

// What the chart shows, in words, for assistive technologies: per length the
// latest estimate, its range and the exact odds.
QString chart_summary(const ChartSeries &series, const ChartLook &look);

} // namespace ballrun
