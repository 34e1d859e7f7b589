// SPDX-License-Identifier: MIT
#pragma once

#include <ballrun/ballrun_export.h>
#include <ballrun/runwatchsession.h>

#include <QWidget>

#include <memory>

class RunwatchChartPrivate;

/**
 * A chart of how a RunwatchSession's estimates converge: for each run length
 * from 1 to 6, the estimate "1 in N" over the draws, the range of N that the
 * tallies support at 95 % as a translucent band, and the exact odds as a
 * dashed line.
 *
 * \headerfile runwatchchart.h <ballrun/runwatchchart.h>
 * \since 1.3
 *
 * Both axes are logarithmic, with a tick at every decade. The estimate's band
 * is open upwards while its count is 0: no hit yet says only that a run is
 * rarer than some N. As draws add up, each band narrows onto its dashed line.
 *
 * The chart draws session()->history(): it repaints when the history changes
 * and costs the same at any draw count (the history grows with the logarithm
 * of the draws). Attach it to a panel with setSession(panel->session()).
 *
 * Like any widget, it follows its font, palette (light or dark), style sheet,
 * locale and layout direction. Hovering shows the values under the cursor;
 * the context menu copies the history as CSV (Copy Data: a header
 * "draws,count1,...,count6", then one line per checkpoint) or saves the chart
 * as a PNG picture (Save Image...). Assistive technologies read, as its
 * description, the latest estimate, range and exact odds of every length.
 */
class BALLRUN_EXPORT RunwatchChart : public QWidget
{
    Q_OBJECT
    /// The session whose history the chart draws; none by default. The chart does not own it. \since 1.3
    Q_PROPERTY(RunwatchSession *session READ session WRITE setSession NOTIFY sessionChanged)

public:
    /// A chart with no session: empty axes. \since 1.3
    explicit RunwatchChart(QWidget *parent = nullptr);
    ~RunwatchChart() override;

    /// The session drawn, or nullptr. \since 1.3
    RunwatchSession *session() const;
    /// Draws session's history instead; nullptr draws none. A session destroyed while drawn is let go of. \since 1.3
    void setSession(RunwatchSession *session);

    /// Room for the axes, the legend and a readable plot at the chart's font. \since 1.3
    QSize sizeHint() const override;
    /// The least room in which the axes and legend still fit. \since 1.3
    QSize minimumSizeHint() const override;

    /// The chart as a picture of the given size in logical pixels (its own size by default), as Save Image writes it. \since 1.3
    QImage image(const QSize &size = QSize()) const;

Q_SIGNALS:
    /// session() changed. \since 1.3
    void sessionChanged(RunwatchSession *session);

protected:
    /// Paints the chart. \since 1.3
    void paintEvent(QPaintEvent *event) override;
    /// Shows the values under the cursor as a tooltip. \since 1.3
    bool event(QEvent *event) override;
    /// Opens the chart's context menu (Copy Data, Save Image...) without blocking. \since 1.3
    void contextMenuEvent(QContextMenuEvent *event) override;
    /// Follows the font, palette, style, language, locale and direction. \since 1.3
    void changeEvent(QEvent *event) override;

private:
    friend class RunwatchChartPrivate;
    std::unique_ptr<RunwatchChartPrivate> const d;
};
