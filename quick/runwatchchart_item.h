// SPDX-License-Identifier: MIT
#pragma once

#include "chart_painting.h"

#include <QFont>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

#include <optional>
#include <vector>

class RunwatchSession;

// The chart of a session's history for Qt Quick: the estimates, their ranges
// and the exact odds per run length, painted by the same routine as the
// widget's chart. Named RunwatchChart in QML; the C++ name stays apart from
// the widget's class, which a host may load in the same process.
class RunwatchChartItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RunwatchChart)
    Q_PROPERTY(RunwatchSession *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont RESET resetFont NOTIFY fontChanged)
    Q_PROPERTY(QString hoverText READ hoverText NOTIFY hoverTextChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(QRectF plotArea READ plotArea NOTIFY plotAreaChanged)
    Q_PROPERTY(bool mirrored READ isMirrored NOTIFY mirroredChanged)

public:
    explicit RunwatchChartItem(QQuickItem *parent = nullptr);
    ~RunwatchChartItem() override;

    RunwatchSession *session() const;
    void setSession(RunwatchSession *session);

    QFont font() const;
    void setFont(const QFont &font);
    void resetFont();

    QString hoverText() const;
    QString summary() const;
    QRectF plotArea() const;
    bool isMirrored() const;

    void paint(QPainter *painter) override;

    // The history as CSV (draws,count1..count6) on the clipboard.
    Q_INVOKABLE void copyData() const;
    // The chart at the item's size as a PNG file; false, with a warning, if
    // it cannot be written.
    Q_INVOKABLE bool saveImage(const QUrl &url) const;

signals:
    void sessionChanged();
    void fontChanged();
    void hoverTextChanged();
    void summaryChanged();
    void plotAreaChanged();
    void mirroredChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ballrun::ChartLook makeLook() const;
    void readHistory();
    // The look changed (font, palette, language, locale, direction): the
    // texts and the plot follow, and the chart is painted again.
    void restyle();
    void refreshTexts();
    void setHoverText(const QString &text);
    void followLayoutMirroring();
    void describeForAssistiveTechnology();

    QPointer<RunwatchSession> session_;
    QMetaObject::Connection historyConnection;
    QMetaObject::Connection destroyedConnection;
    std::vector<ballrun::Checkpoint> history;
    ballrun::ChartSeries series;
    ballrun::ChartLayers layers;
    ballrun::ChartLook currentLook;
    std::optional<QFont> font_;
    QString hoverText_;
    QString summary_;
    QRectF plotArea_;
    std::optional<QPointF> hoverPosition;
};
