// SPDX-License-Identifier: MIT
#include "chart_painting.h"

#include "exact_odds.h"
#include "result_texts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ballrun {

namespace {

// Turns a run history of checkpoints into a chart series and paints it with QPainter. make_series
// and update_series give each checkpoint a ChartPoint holding its draws, estimate and confidence
// range per run length as base-10 logarithms; update_series remakes only the points after the part
// of the history that is unchanged. ChartGeometry works out from the font, the series and the look
// where the legend rows, the labels and the plot rectangle go, and maps logarithms to pixels,
// mirrored for right-to-left. paint_chart paints the grid, then the series clipped to the plot,
// then the axes and the legend; its layered form keeps the grid and the axes with the legend as
// two images and repaints only the series between them until the area, pixel ratio, plot, x
// decades or look change. checkpoint_at, reading_text, values_at, chart_summary and history_csv
// give the same series as text.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// Okabe and Ito's palette without its yellow and black, which vanish on a
// light or a dark background.
constexpr std::array<QRgb, numbers_per_draw> okabe_ito{0x0072b2, 0xe69f00, 0x009e73, 0xcc79a7, 0x56b4e9, 0xd55e00};

// The smallest d >= 1 with 10^d >= value.
int decades_to_cover(double value)
{
    // Example: value 1000 gives tops 10, 100, 1000 and so 3 decades; 1001 gives 4; any value up to
    // 10, zero or negative included, gives 1.
    int decades = 1;
    double top = 10.0;
    while (top < value) {
        top *= 10.0;
        ++decades;
    }
    return decades;
}

double power_of_ten(int exponent)
{
    // A zero or negative exponent gives 1. Repeated multiplication keeps each whole power exact up
    // to the range a double holds exactly.
    double value = 1.0;
    for (int i = 0; i < exponent; ++i)
        value *= 10.0;
    return value;
}

// The centre of the pixel row or column that holds coordinate: a 1-pixel line
// through it covers that pixel exactly rather than half of two.
double pixel_centre(double coordinate)
{
    // Example: 12.7 and 12.0 both give 12.5, the middle of pixel 12.
    return std::floor(coordinate) + 0.5;
}

ChartPoint make_point(const Checkpoint &checkpoint)
{
    ChartPoint point;
    point.checkpoint = checkpoint;
    // A checkpoint at draw 0 sits at the left edge instead of at log10(0), which is minus
    // infinity.
    point.log_draws = checkpoint.draw_count > 0 ? std::log10(double(checkpoint.draw_count)) : 0.0;
    for (std::size_t i = 0; i < numbers_per_draw; ++i) {
        const std::int32_t count = checkpoint.run_counts[i];
        const std::optional<ValueRange> range = odds_range(count, checkpoint.draw_count, chart_confidence);
        point.range[i] = range.value_or(ValueRange{not_a_number, not_a_number});
        // The estimate is one run in draws / count: 1000 draws with 10 runs gives log10(100) = 2.
        // With no run yet it is NaN, and paint_estimates leaves that point out of the line.
        point.log_estimate[i] = count > 0 ? std::log10(double(checkpoint.draw_count) / count) : not_a_number;
        // Where odds_range gives no range, both bounds are NaN, and so are their logarithms.
        point.log_lower[i] = std::log10(point.range[i].lower);
        point.log_upper[i] = std::log10(point.range[i].upper);
    }
    return point;
}

// The entries come in the order the legend shows them: the shown run lengths, then the exact-odds
// entry if its text is not empty, then the range entry.
QString legend_text(const ChartLook &look, std::size_t entry, std::size_t lengths_shown)
{
    if (entry < lengths_shown) {
        std::size_t seen = 0;
        for (std::size_t i = 0; i < numbers_per_draw; ++i) {
            // Counts only shown lengths, so entry 1 with lengths 2 and 5 shown gives the legend of
            // length 5.
            if (look.shown[i] && seen++ == entry)
                return look.legend[i];
        }
    }
    // Past the lengths, entry lengths_shown is the exact-odds entry when it has a text; any later
    // entry, or that one when the exact text is empty, is the range entry.
    const std::size_t extra = entry - lengths_shown;
    if (extra == 0 && !look.exact_legend.isEmpty())
        return look.exact_legend;
    return look.range_legend;
}

std::vector<int> shown_lengths(const ChartLook &look)
{
    std::vector<int> lengths;
    for (int length = 1; length <= numbers_per_draw; ++length) {
        if (look.shown[std::size_t(length - 1)])
            lengths.push_back(length);
    }
    return lengths;
}

} // namespace

// An empty series has no points to keep, so update_series works out every point.
ChartSeries make_series(const std::vector<Checkpoint> &history)
{
    ChartSeries series;
    update_series(series, history);
    return series;
}

std::array<double, numbers_per_draw> exact_one_in_n()
{
    // The odds are indexed by run length, from 1, while the result is indexed from 0. Each value
    // is total / favourable: 1 favourable in 1000 gives 1000, read as 1 in N.
    const RunOdds &odds = draw_rule_run_odds();
    std::array<double, numbers_per_draw> one_in_n{};
    for (std::size_t i = 0; i < numbers_per_draw; ++i)
        one_in_n[i] = double(odds[i + 1].total) / double(odds[i + 1].favourable);
    return one_in_n;
}

void update_series(ChartSeries &series, const std::vector<Checkpoint> &history)
{
    // Counts the leading points whose checkpoint still equals the history's; only the points from
    // there on are worked out again. Example: 500 points against a history of 501 whose first 499
    // match remakes points 499 and 500.
    std::size_t unchanged = 0;
    const std::size_t common = std::min(series.points.size(), history.size());
    while (unchanged < common && series.points[unchanged].checkpoint == history[unchanged])
        ++unchanged;
    // A shorter history drops the points past its end; a longer one adds points that the loop
    // below fills.
    series.points.resize(history.size());
    for (std::size_t i = unchanged; i < history.size(); ++i)
        series.points[i] = make_point(history[i]);
}

// Sets only the font, colours, locale and direction; the other fields keep what a default
// ChartLook holds, and translate_chart_texts fills the texts.
ChartLook chart_look(const QFont &font, const QColor &background, const QColor &text, const QColor &grid,
                     const QLocale &locale, Qt::LayoutDirection direction)
{
    ChartLook look;
    look.font = font;
    look.background = background;
    look.text = text;
    look.grid = grid;
    look.locale = locale;
    look.direction = direction;
    return look;
}

QColor chart_series_colour(int length, const ChartLook &look)
{
    // The length is clamped first, so 0 takes the first colour and 9 the sixth. On a background
    // darker than mid lightness the colour is lightened to 140 %, to stand out against it.
    const QColor colour = QColor::fromRgb(okabe_ito[std::size_t(std::clamp(length, 1, numbers_per_draw) - 1)]);
    // As whole 8-bit channels, the colour that lands in the pixels.
    return look.background.lightnessF() < 0.5 ? QColor(colour.lighter(140).rgb()) : colour;
}

// Works out, in this order, the line height and padding, the decades of both axes, the legend
// rows, and the plot rectangle in the room they leave, then mirrors it all for right-to-left.
ChartGeometry::ChartGeometry(const QRectF &area, const ChartSeries &series, const ChartLook &look)
    : area_(area), right_to_left(look.direction == Qt::RightToLeft)
{
    const QFontMetricsF metrics(look.font);
    // Whole pixels: a font height of 15.2 gives a line of 16 and a padding of 8.
    const double line = std::ceil(metrics.height());
    const double pad = std::ceil(line / 2);

    // With no points the x axis covers one decade, from 1 to 10.
    const double latest = series.points.empty() ? 1.0 : double(series.points.back().checkpoint.draw_count);
    x_decades_ = decades_to_cover(latest);
    // The y axis covers the largest exact odds: for 1 in 46000 it runs to 10^5.
    y_decades_ = decades_to_cover(*std::max_element(series.exact_odds.begin(), series.exact_odds.end()));

    // The legend flows in rows across the top.
    const std::size_t lengths_shown = shown_lengths(look).size();
    // An entry is counted only for a legend text that is not empty, as legend_text expects.
    const std::size_t entries = lengths_shown + (look.exact_legend.isEmpty() ? 0 : 1) + (look.range_legend.isEmpty() ? 0 : 1);
    const double swatch = 2 * line;
    double x = area.left() + pad;
    double y = area.top() + pad / 2;
    for (std::size_t entry = 0; entry < entries; ++entry) {
        const double width = swatch + pad / 2 + metrics.horizontalAdvance(legend_text(look, entry, lengths_shown));
        // Starts a new row when the entry would pass the right padding, unless it is the first of
        // its row, which is placed even if too wide.
        if (x + width > area.right() - pad && x > area.left() + pad) {
            x = area.left() + pad;
            y += line;
        }
        legend_entries_.push_back(QRectF(x, y, width, line));
        x += width + pad;
    }
    const double legend_bottom = entries > 0 ? y + line : area.top();

    const double widest_y_label = metrics.horizontalAdvance(look.locale.toString(qint64(power_of_ten(y_decades_))));
    const double last_x_label = metrics.horizontalAdvance(look.locale.toString(qint64(power_of_ten(x_decades_))));
    // From the left: padding, a line for the rotated y title, half a padding, the widest y label
    // (the top decade's, the longest number), and half a padding before the axis.
    const double left = area.left() + pad + line + pad / 2 + widest_y_label + pad / 2;
    // The last x label is centred on the plot's right edge, so half its width must fit beyond it.
    const double right = area.right() - std::max(pad, last_x_label / 2 + pad / 2);
    const double top = legend_bottom + pad;
    // Below the plot: half a padding, a line of x labels, half a padding, a line for the x title,
    // half a padding.
    const double bottom = area.bottom() - pad / 2 - line - pad / 2 - line - pad / 2;
    // Rounded to whole pixels, so that the lines at its edges fall on pixel centres.
    plot_ = QRectF(QPointF(std::round(left), std::round(top)), QPointF(std::round(right), std::round(bottom)));

    if (right_to_left) {
        // Mirrors about the area's middle: a rectangle from 10 to 100 in an area from 0 to 800
        // moves to 700 to 790.
        const double mirror = area.left() + area.right();
        plot_.moveLeft(std::round(mirror - plot_.right()));
        for (QRectF &entry : legend_entries_)
            entry.moveLeft(mirror - entry.right());
    }
}

double ChartGeometry::x_for_log_draws(double log_draws) const
{
    // Example: 3 decades over a plot 600 wide put log_draws 1.5, that is about 32 draws, at 300
    // pixels from the start side.
    const double offset = log_draws / x_decades_ * plot_.width();
    return right_to_left ? plot_.right() - offset : plot_.left() + offset;
}

double ChartGeometry::y_for_log_odds(double log_odds) const
{
    // Log odds 0, one in one, is the plot's bottom and y_decades its top; larger odds lie higher.
    return plot_.bottom() - log_odds / y_decades_ * plot_.height();
}

double ChartGeometry::log_draws_at(double x) const
{
    // Inverts x_for_log_draws; a plot of zero width gives 0 rather than dividing by zero.
    const double offset = right_to_left ? plot_.right() - x : x - plot_.left();
    return plot_.width() > 0 ? offset / plot_.width() * x_decades_ : 0.0;
}

namespace {

// The grid lines at every decade inside the plot, beneath everything else.
void paint_grid(QPainter &painter, const ChartGeometry &geometry, const ChartLook &look)
{
    // Decade 0 is the axis itself and the last x decade the plot's right edge, so the x loop skips
    // both; the top y decade is drawn.
    const QRectF plot = geometry.plot();
    painter.setPen(QPen(look.grid, 1));
    for (int decade = 1; decade < geometry.x_decades(); ++decade) {
        const double x = pixel_centre(geometry.x_for_log_draws(decade));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    for (int decade = 1; decade <= geometry.y_decades(); ++decade) {
        const double y = pixel_centre(geometry.y_for_log_odds(decade));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
}

// The axes, their ticks and labels and titles, over the data so that a band
// at the first draw does not hide the axis.
void paint_axes(QPainter &painter, const ChartGeometry &geometry, const ChartLook &look)
{
    const QRectF plot = geometry.plot();
    const QFontMetricsF metrics(look.font);
    const double line = std::ceil(metrics.height());
    const double pad = std::ceil(line / 2);
    // A tick is half a padding long and at least 3 pixels.
    const double tick = std::max(3.0, std::round(pad / 2));
    const bool rtl = geometry.is_right_to_left();
    // In right-to-left the axis is drawn in the last pixel column inside the plot, since
    // plot.right() lies just past it.
    const double axis_x = pixel_centre(rtl ? plot.right() - 1 : plot.left());
    const double axis_y = pixel_centre(plot.bottom());

    painter.setPen(QPen(look.text, 1));
    painter.drawLine(QPointF(plot.left(), axis_y), QPointF(plot.right(), axis_y));
    painter.drawLine(QPointF(axis_x, plot.top()), QPointF(axis_x, axis_y));

    // Decade labels, every decade where they fit, else every second or more.
    const double x_spacing = plot.width() / geometry.x_decades();
    // Room for the widest x label, the top decade's, plus a padding.
    const double x_label_room =
        metrics.horizontalAdvance(look.locale.toString(qint64(power_of_ten(geometry.x_decades())))) + pad;
    // Example: 75 pixels a decade and 78 pixels of room give a step of 2, so every second decade
    // gets a label, while every decade keeps its tick. The spacing is taken as at least 1 so a
    // plot narrower than its decades still gives a finite step.
    const int x_step = std::max(1, int(std::ceil(x_label_room / std::max(1.0, x_spacing))));
    for (int decade = 0; decade <= geometry.x_decades(); ++decade) {
        const double x = pixel_centre(geometry.x_for_log_draws(decade));
        painter.drawLine(QPointF(x, axis_y), QPointF(x, axis_y + tick));
        if (decade % x_step != 0)
            continue;
        const QString label = look.locale.toString(qint64(power_of_ten(decade)));
        const double width = metrics.horizontalAdvance(label) + 2;
        painter.drawText(QRectF(x - width / 2, plot.bottom() + pad / 2, width, line), Qt::AlignCenter, label);
    }
    const double y_spacing = plot.height() / geometry.y_decades();
    // On the y axis a label needs one line of height, so 8 pixels a decade with a line of 16
    // labels every second decade.
    const int y_step = std::max(1, int(std::ceil(line / std::max(1.0, y_spacing))));
    for (int decade = 0; decade <= geometry.y_decades(); ++decade) {
        const double y = pixel_centre(geometry.y_for_log_odds(decade));
        const double outside = rtl ? axis_x + tick : axis_x - tick;
        painter.drawLine(QPointF(axis_x, y), QPointF(outside, y));
        if (decade % y_step != 0)
            continue;
        const QString label = look.locale.toString(qint64(power_of_ten(decade)));
        // The label fills the room between the area's edge and half a padding before the plot,
        // aligned towards the axis.
        const QRectF room = rtl ? QRectF(plot.right() + pad / 2, y - line / 2, geometry.area().right() - plot.right(), line)
                                : QRectF(geometry.area().left(), y - line / 2, plot.left() - pad / 2 - geometry.area().left(), line);
        painter.drawText(room, Qt::AlignVCenter | (rtl ? Qt::AlignLeft : Qt::AlignRight), label);
    }

    // The x title is centred under the plot in the area's last line.
    painter.drawText(QRectF(plot.left(), geometry.area().bottom() - pad / 2 - line, plot.width(), line),
                     Qt::AlignCenter, look.x_title);
    // The y title is drawn rotated a quarter turn anticlockwise around the plot's vertical middle;
    // save and restore keep that turn and move off what is painted afterwards.
    painter.save();
    const double title_x = rtl ? geometry.area().right() - pad - line / 2 : geometry.area().left() + pad + line / 2;
    painter.translate(title_x, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignCenter, look.y_title);
    painter.restore();
}

void paint_bands(QPainter &painter, const ChartGeometry &geometry, const ChartSeries &series, const ChartLook &look)
{
    // Values above the plot, infinite ones included, are held one pixel above it, so that the
    // polygon stays finite and the clip cuts its top edge off exactly there.
    const double top = geometry.plot().top() - 1;
    const auto y_of = [&](double log_odds) {
        return std::isinf(log_odds) ? top : std::max(top, geometry.y_for_log_odds(log_odds));
    };
    // One polygon is reused for every length, so its storage, reserved for the upper and the lower
    // edge, is allocated once a paint.
    QPolygonF band;
    band.reserve(qsizetype(2 * series.points.size()));
    painter.setPen(Qt::NoPen);
    // Filled without antialiasing: a translucent band's edge needs none to
    // look smooth, and six antialiased fills of hundreds of edges each cost
    // several milliseconds a paint.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const int length : shown_lengths(look)) {
        const std::size_t i = std::size_t(length - 1);
        QColor colour = chart_series_colour(length, look);
        colour.setAlphaF(chart_band_opacity);
        // A polygon of one point on each edge would have no area, so a single checkpoint is shown
        // as a bar 6 pixels wide.
        if (series.points.size() == 1) {
            // One checkpoint: its range as a bar.
            const ChartPoint &point = series.points.front();
            const double x = geometry.x_for_log_draws(point.log_draws);
            painter.fillRect(QRectF(QPointF(x - 3, y_of(point.log_upper[i])), QPointF(x + 3, y_of(point.log_lower[i]))),
                             colour);
            continue;
        }
        band.clear();
        // Upper bounds left to right, then lower bounds back, so the outline runs round the band
        // once.
        for (const ChartPoint &point : series.points)
            band.append(QPointF(geometry.x_for_log_draws(point.log_draws), y_of(point.log_upper[i])));
        for (auto point = series.points.rbegin(); point != series.points.rend(); ++point)
            band.append(QPointF(geometry.x_for_log_draws(point->log_draws), y_of(point->log_lower[i])));
        painter.setBrush(colour);
        painter.drawPolygon(band);
    }
    // Puts antialiasing back as begin_chart_painting set it for the lines drawn later.
    painter.setRenderHint(QPainter::Antialiasing, true);
}

void paint_exact_lines(QPainter &painter, const ChartGeometry &geometry, const ChartSeries &series, const ChartLook &look)
{
    const QRectF plot = geometry.plot();
    for (const int length : shown_lengths(look)) {
        QPen pen(chart_series_colour(length, look), 1);
        pen.setDashPattern({6, 4});
        painter.setPen(pen);
        // Odds of 1 in 1 or less land on the plot's bottom edge, whose pixel centre, e.g. 450.5
        // for a bottom of 450, lies outside the clip; the line is held at 449.5, the last row
        // inside.
        const double y = std::min(plot.bottom() - 0.5,
                                  pixel_centre(geometry.y_for_log_odds(std::log10(series.exact_odds[std::size_t(length - 1)]))));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
}

void paint_estimates(QPainter &painter, const ChartGeometry &geometry, const ChartSeries &series, const ChartLook &look)
{
    QPolygonF line;
    line.reserve(qsizetype(series.points.size()));
    for (const int length : shown_lengths(look)) {
        const std::size_t i = std::size_t(length - 1);
        const QColor colour = chart_series_colour(length, look);
        line.clear();
        for (const ChartPoint &point : series.points) {
            // Checkpoints with no run of this length yet have no estimate and are left out of the
            // line.
            if (!std::isnan(point.log_estimate[i]))
                line.append(QPointF(geometry.x_for_log_draws(point.log_draws), geometry.y_for_log_odds(point.log_estimate[i])));
        }
        // A single estimate would make a polyline with no length, so it is shown as a dot of
        // radius 3. A length with no estimate at all gives an empty polyline, which draws nothing.
        if (line.size() == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(line.front(), 3, 3);
        } else {
            // Two 1-pixel lines a pixel apart look like one of 2 pixels: Qt
            // draws 1-pixel lines with its fast cosmetic stroker, wider ones
            // through its general stroker at many times the cost.
            painter.setPen(QPen(colour, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(line);
            // The second line one pixel lower.
            line.translate(0, 1);
            painter.drawPolyline(line);
        }
    }
}

void paint_legend(QPainter &painter, const ChartGeometry &geometry, const ChartLook &look)
{
    const QFontMetricsF metrics(look.font);
    const double line = std::ceil(metrics.height());
    const double swatch = 2 * line;
    const bool rtl = geometry.is_right_to_left();
    const std::vector<int> lengths = shown_lengths(look);
    const std::vector<QRectF> &entries = geometry.legend_entries();
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        const QRectF rect = entries[entry];
        // The sample is a swatch two lines wide and half a line high, a quarter line below the
        // entry's top, on the start side for the direction.
        const QRectF sample(rtl ? rect.right() - swatch : rect.left(), rect.top() + line / 4, swatch, line / 2);
        const QRectF text_room = rtl ? rect.adjusted(0, 0, -swatch - line / 4, 0) : rect.adjusted(swatch + line / 4, 0, 0, 0);
        const double middle = pixel_centre(sample.center().y());
        QColor colour = look.text;
        // The first entries are the shown lengths, in the order shown_lengths gives, as in
        // legend_text.
        if (entry < lengths.size()) {
            colour = chart_series_colour(lengths[entry], look);
            QColor band = colour;
            band.setAlphaF(chart_band_opacity);
            painter.fillRect(sample, band);
            // A length's sample shows its band with the estimate line through it, at 2 pixels as
            // the two lines of paint_estimates look.
            painter.setPen(QPen(colour, 2));
            painter.drawLine(QPointF(sample.left(), middle), QPointF(sample.right(), middle));
        } else if (entry == lengths.size() && !look.exact_legend.isEmpty()) {
            QPen pen(colour, 1);
            pen.setDashPattern({6, 4});
            painter.setPen(pen);
            painter.drawLine(QPointF(sample.left(), middle), QPointF(sample.right(), middle));
        } else {
            colour.setAlphaF(chart_band_opacity);
            painter.fillRect(sample, colour);
        }
        painter.setPen(look.text);
        painter.drawText(text_room, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                         legend_text(look, entry, lengths.size()));
    }
}

} // namespace

namespace {

void begin_chart_painting(QPainter &painter, const ChartLook &look)
{
    painter.setFont(look.font);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

bool has_room(const ChartGeometry &geometry)
{
    // A plot under 2 pixels wide or high, in a small area or with a large font, gets only the
    // background.
    return geometry.plot().width() >= 2 && geometry.plot().height() >= 2;
}

// What changes with the history: the bands, the exact lines (which lie over
// the bands) and the estimates, clipped to the plot.
void paint_series(QPainter &painter, const ChartGeometry &geometry, const ChartSeries &series, const ChartLook &look)
{
    // save and restore limit the clip to the series, so the axes painted after it can reach
    // outside the plot.
    painter.save();
    painter.setClipRect(geometry.plot());
    paint_bands(painter, geometry, series, look);
    paint_exact_lines(painter, geometry, series, look);
    paint_estimates(painter, geometry, series, look);
    painter.restore();
}

// Everything of a look that the layers show.
QString look_key(const ChartLook &look)
{
    // Holds all that the two layer images show, so that an equal key means their contents can be
    // kept.
    QStringList parts{look.font.key(),     look.background.name(QColor::HexArgb), look.text.name(QColor::HexArgb),
                      look.grid.name(QColor::HexArgb), look.locale.name(), QString::number(int(look.direction)),
                      look.x_title,        look.y_title,  look.exact_legend, look.range_legend};
    for (std::size_t i = 0; i < look.legend.size(); ++i)
        parts << (look.shown[i] ? look.legend[i] : QString());
    // Joined with the unit separator, so that adjacent parts cannot run into each other: "ab" then
    // "c" differs from "a" then "bc".
    return parts.join(QChar(0x1f));
}

QImage layer_image(const QRectF &area, qreal pixel_ratio, const QColor &fill)
{
    // The image is in device pixels and told its ratio, so painting on it is in logical pixels: an
    // area of 800 x 500 at ratio 2 gives an image of 1600 x 1000.
    QImage image((area.size() * pixel_ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixel_ratio);
    image.fill(fill);
    return image;
}

} // namespace

void paint_chart(QPainter &painter, const QRectF &area, const ChartSeries &series, const ChartLook &look)
{
    painter.save();
    // Paints the background first, then grid, series, axes and legend, each over the last; save
    // and restore hand the painter back in the state it came in.
    painter.fillRect(area, look.background);
    begin_chart_painting(painter, look);
    const ChartGeometry geometry(area, series, look);
    if (has_room(geometry)) {
        paint_grid(painter, geometry, look);
        paint_series(painter, geometry, series, look);
        paint_axes(painter, geometry, look);
        paint_legend(painter, geometry, look);
    }
    painter.restore();
}

void paint_chart(QPainter &painter, const QRectF &area, const ChartSeries &series, const ChartLook &look,
                 ChartLayers &layers)
{
    // The layer images are made at the device's pixel ratio for a painter that at most translates;
    // a scaled or rotated painter would resample them, so it gets the whole chart painted
    // directly.
    const QTransform::TransformationType transform = painter.deviceTransform().type();
    if (transform > QTransform::TxTranslate || !painter.device()) {
        paint_chart(painter, area, series, look);
        return;
    }
    const ChartGeometry geometry(area, series, look);
    const qreal pixel_ratio = painter.device()->devicePixelRatioF();
    const QString key = look_key(look);
    // The plot moves when a label widens, and the x decades change when the latest draw count
    // passes a power of ten: either makes the grid and axes in the images out of date.
    if (!layers.valid || layers.area != area || layers.pixel_ratio != pixel_ratio || layers.plot != geometry.plot()
        || layers.x_decades != geometry.x_decades() || layers.look_key != key) {
        // Drawn with the area at the layers' origin.
        const QRectF origin_area(QPointF(0, 0), area.size());
        const ChartGeometry origin_geometry(origin_area, series, look);
        // The image below is filled with the background, so drawing it stands in for the fill of
        // the direct paint.
        layers.below = layer_image(area, pixel_ratio, look.background);
        layers.above = layer_image(area, pixel_ratio, Qt::transparent);
        // Without room both images keep only their fill, as the direct paint does.
        if (has_room(origin_geometry)) {
            QPainter below(&layers.below);
            begin_chart_painting(below, look);
            paint_grid(below, origin_geometry, look);
            QPainter above(&layers.above);
            begin_chart_painting(above, look);
            paint_axes(above, origin_geometry, look);
            paint_legend(above, origin_geometry, look);
        }
        layers.area = area;
        layers.pixel_ratio = pixel_ratio;
        layers.plot = geometry.plot();
        layers.x_decades = geometry.x_decades();
        layers.look_key = key;
        layers.valid = true;
    }
    painter.save();
    // Same order as the direct paint: grid with background, then the series, then axes and legend
    // over it.
    painter.drawImage(area.topLeft(), layers.below);
    begin_chart_painting(painter, look);
    if (has_room(geometry))
        paint_series(painter, geometry, series, look);
    painter.drawImage(area.topLeft(), layers.above);
    painter.restore();
}

std::optional<std::size_t> checkpoint_at(const QRectF &area, const ChartSeries &series, const ChartLook &look,
                                         QPointF position)
{
    const ChartGeometry geometry(area, series, look);
    // A position outside the plot, or an empty series, picks no checkpoint.
    if (series.points.empty() || !geometry.plot().contains(position))
        return std::nullopt;
    const double log_draws = geometry.log_draws_at(position.x());
    // Binary search by log draws, which relies on the points being in order of rising draw count.
    const auto after = std::lower_bound(series.points.begin(), series.points.end(), log_draws,
                                        [](const ChartPoint &point, double value) { return point.log_draws < value; });
    // Left of the first point gives the first, right of the last gives the last.
    if (after == series.points.begin())
        return 0;
    if (after == series.points.end())
        return series.points.size() - 1;
    const auto before = after - 1;
    // A tie goes to the earlier point. Example: points at log draws 2 and 3 with the position at
    // 2.5 give the one at 2.
    const bool before_is_nearer = log_draws - before->log_draws <= after->log_draws - log_draws;
    return std::size_t((before_is_nearer ? before : after) - series.points.begin());
}

QString reading_text(const ChartSeries &series, std::size_t index, const ChartLook &look)
{
    // An index past the last point gives an empty text.
    if (index >= series.points.size())
        return {};
    const ChartPoint &point = series.points[index];
    QStringList lines{look.reading_draws.arg(point.checkpoint.draw_count)};
    for (const int length : shown_lengths(look)) {
        const std::size_t i = std::size_t(length - 1);
        const std::int32_t count = point.checkpoint.run_counts[i];
        // With a run, the estimate and both bounds; with none, only the lower bound, as the odds
        // are at least that rare.
        if (count > 0) {
            lines.append(look.reading_estimate.arg(look.legend[i],
                                                   estimate_text(point.checkpoint.draw_count, count, look.locale),
                                                   odds_bound_text(point.range[i].lower, look.locale),
                                                   odds_bound_text(point.range[i].upper, look.locale)));
        } else {
            lines.append(look.reading_no_hit.arg(look.legend[i], odds_bound_text(point.range[i].lower, look.locale)));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString values_at(const QRectF &area, const ChartSeries &series, const ChartLook &look, QPointF position)
{
    const std::optional<std::size_t> index = checkpoint_at(area, series, look, position);
    // Empty where checkpoint_at finds no point.
    return index ? reading_text(series, *index, look) : QString();
}

QString history_csv(const std::vector<Checkpoint> &history)
{
    // One row per checkpoint: the draw count, then the counts of runs of length 1 to 6, e.g.
    // "1000,167,28,5,1,0,0".
    QString csv = QStringLiteral("draws,count1,count2,count3,count4,count5,count6\n");
    // Reserves about 48 characters a row, so that the appends do not grow the string piece by
    // piece.
    csv.reserve(csv.size() + qsizetype(history.size()) * 48);
    for (const Checkpoint &checkpoint : history) {
        csv += QString::number(checkpoint.draw_count);
        for (const std::int32_t count : checkpoint.run_counts) {
            csv += QLatin1Char(',');
            csv += QString::number(count);
        }
        csv += QLatin1Char('\n');
    }
    return csv;
}

} // namespace ballrun

namespace ballrun {

void translate_chart_texts(ChartLook &look)
{
    // All texts are looked up in the RunwatchChart context; the %1 to %5 placeholders are filled
    // later by reading_text and chart_summary.
    look.x_title = QCoreApplication::translate("RunwatchChart", "Draws");
    look.y_title = QCoreApplication::translate("RunwatchChart", "1 in N");
    for (int length = 1; length <= numbers_per_draw; ++length)
        look.legend[std::size_t(length - 1)] = QCoreApplication::translate("RunwatchChart", "Run of %1").arg(length);
    look.exact_legend = QCoreApplication::translate("RunwatchChart", "Exact odds");
    look.range_legend = QCoreApplication::translate("RunwatchChart", "95 % range");
    look.reading_draws = QCoreApplication::translate("RunwatchChart", "Draws: %1");
    look.reading_estimate = QCoreApplication::translate("RunwatchChart", "%1: 1 in %2 (%3 to %4)");
    look.reading_no_hit = QCoreApplication::translate("RunwatchChart", "%1: none yet (1 in %2 or rarer)");
}

std::vector<Checkpoint> checkpoints_of(const QList<RunwatchCheckpoint> &history)
{
    std::vector<Checkpoint> checkpoints;
    checkpoints.reserve(std::size_t(history.size()));
    for (const RunwatchCheckpoint &point : history) {
        Checkpoint checkpoint;
        checkpoint.draw_count = point.drawCount;
        // Counts past the sixth are dropped; with fewer than six, the rest keep what a default
        // Checkpoint holds.
        const qsizetype lengths = std::min<qsizetype>(point.runCounts.size(), numbers_per_draw);
        for (qsizetype i = 0; i < lengths; ++i)
            checkpoint.run_counts[std::size_t(i)] = point.runCounts[i];
        checkpoints.push_back(checkpoint);
    }
    return checkpoints;
}

QString chart_summary(const ChartSeries &series, const ChartLook &look)
{
    // Unlike reading_text, the summary gives the latest checkpoint for every length, shown or not,
    // each with its exact odds under the panel's draw rule.
    if (series.points.empty())
        return QCoreApplication::translate("RunwatchChart", "No draws yet.");
    const ChartPoint &latest = series.points.back();
    QStringList lines{look.reading_draws.arg(latest.checkpoint.draw_count)};
    for (int length = 1; length <= numbers_per_draw; ++length) {
        const std::size_t i = std::size_t(length - 1);
        const std::int32_t count = latest.checkpoint.run_counts[i];
        const QString exact = exact_odds_text(length, OddsRule::panel_draw, look.locale);
        if (count > 0) {
            lines << QCoreApplication::translate("RunwatchChart", "%1: estimate 1 in %2, range %3 to %4, exact odds 1 in %5")
                         .arg(look.legend[i], estimate_text(latest.checkpoint.draw_count, count, look.locale),
                              odds_bound_text(latest.range[i].lower, look.locale),
                              odds_bound_text(latest.range[i].upper, look.locale), exact);
        } else {
            lines << QCoreApplication::translate("RunwatchChart", "%1: none yet, 1 in %2 or rarer, exact odds 1 in %3")
                         .arg(look.legend[i], odds_bound_text(latest.range[i].lower, look.locale), exact);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace ballrun
