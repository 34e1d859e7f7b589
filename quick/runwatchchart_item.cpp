// SPDX-License-Identifier: MIT
#include "runwatchchart_item.h"

#include "result_texts.h"

#include <ballrun/runwatchsession.h>

#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>

#include <algorithm>

using namespace ballrun;

namespace {

// The chart's texts in the current language. Context "RunwatchChart", as the
// widget's, so that both faces read alike from one catalog.
void translate_texts(ChartLook &look)
{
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

// What the chart shows, in words: the latest draw count, then per length the
// estimate, its range and the exact odds.
QString summary_text(const ChartSeries &series, const ChartLook &look)
{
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

std::vector<Checkpoint> engine_history(const QList<RunwatchCheckpoint> &checkpoints)
{
    std::vector<Checkpoint> history;
    history.reserve(std::size_t(checkpoints.size()));
    for (const RunwatchCheckpoint &checkpoint : checkpoints) {
        Checkpoint point;
        point.draw_count = checkpoint.drawCount;
        const qsizetype lengths = std::min<qsizetype>(checkpoint.runCounts.size(), numbers_per_draw);
        for (qsizetype i = 0; i < lengths; ++i)
            point.run_counts[std::size_t(i)] = checkpoint.runCounts[i];
        history.push_back(point);
    }
    return history;
}

// The LayoutMirroring.enabled the item has, inherited or its own, as the
// QML file that made it sees it; invalid when it was made outside QML or
// without Qt Quick's types.
QQmlProperty attached_property(QObject *object, const QString &name)
{
    QQmlContext *context = qmlContext(object);
    return context ? QQmlProperty(object, name, context) : QQmlProperty();
}

} // namespace

RunwatchChartItem::RunwatchChartItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(480, 300);
    setOpaquePainting(true);
    setAcceptHoverEvents(true);
    series = make_series(history);
    summary_ = summary_text(series, look());
    // The application's palette, font, language, locale and direction come
    // as events to the application object; Qt Quick passes none of them on
    // to an item.
    qGuiApp->installEventFilter(this);
}

RunwatchChartItem::~RunwatchChartItem() = default;

RunwatchSession *RunwatchChartItem::session() const
{
    return session_;
}

void RunwatchChartItem::setSession(RunwatchSession *session)
{
    if (session_ == session)
        return;
    disconnect(historyConnection);
    disconnect(destroyedConnection);
    session_ = session;
    if (session) {
        historyConnection = connect(session, &RunwatchSession::historyChanged, this, &RunwatchChartItem::readHistory);
        // By the time destroyed() comes, the QPointer is already null.
        destroyedConnection = connect(session, &QObject::destroyed, this, [this] {
            readHistory();
            emit sessionChanged();
        });
    }
    readHistory();
    emit sessionChanged();
}

QFont RunwatchChartItem::font() const
{
    return font_.value_or(QGuiApplication::font());
}

void RunwatchChartItem::setFont(const QFont &font)
{
    if (font_ == font)
        return;
    font_ = font;
    restyle();
    emit fontChanged();
}

void RunwatchChartItem::resetFont()
{
    if (!font_)
        return;
    font_.reset();
    restyle();
    emit fontChanged();
}

QString RunwatchChartItem::hoverText() const
{
    return hoverText_;
}

QString RunwatchChartItem::summary() const
{
    return summary_;
}

QRectF RunwatchChartItem::plotArea() const
{
    return plotArea_;
}

bool RunwatchChartItem::isMirrored() const
{
    const QQmlProperty mirroring = attached_property(const_cast<RunwatchChartItem *>(this),
                                                     QStringLiteral("LayoutMirroring.enabled"));
    if (mirroring.isValid())
        return mirroring.read().toBool();
    return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

ChartLook RunwatchChartItem::look() const
{
    const QPalette palette = QGuiApplication::palette();
    ChartLook look = chart_look(font(), palette.color(QPalette::Base), palette.color(QPalette::Text),
                                palette.color(QPalette::Mid), QLocale(),
                                isMirrored() ? Qt::RightToLeft : Qt::LeftToRight);
    translate_texts(look);
    return look;
}

void RunwatchChartItem::paint(QPainter *painter)
{
    paint_chart(*painter, boundingRect(), series, look());
}

void RunwatchChartItem::copyData() const
{
    QGuiApplication::clipboard()->setText(history_csv(history));
}

bool RunwatchChartItem::saveImage(const QUrl &url) const
{
    if (!url.isLocalFile()) {
        qWarning("RunwatchChart::saveImage: %s is not a local file", qPrintable(url.toString()));
        return false;
    }
    const QSizeF size = boundingRect().size();
    if (size.isEmpty()) {
        qWarning("RunwatchChart::saveImage: the chart has no size");
        return false;
    }
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paint_chart(painter, QRectF(QPointF(0, 0), size), series, look());
    painter.end();
    if (!image.save(url.toLocalFile(), "PNG")) {
        qWarning("RunwatchChart::saveImage: cannot write %s", qPrintable(url.toLocalFile()));
        return false;
    }
    return true;
}

void RunwatchChartItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    followLayoutMirroring();
    restyle();
}

void RunwatchChartItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        restyle();
}

void RunwatchChartItem::hoverMoveEvent(QHoverEvent *event)
{
    hoverPosition = event->position();
    setHoverText(values_at(boundingRect(), series, look(), *hoverPosition));
}

void RunwatchChartItem::hoverLeaveEvent(QHoverEvent *)
{
    hoverPosition.reset();
    setHoverText(QString());
}

bool RunwatchChartItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qGuiApp) {
        switch (event->type()) {
        case QEvent::ApplicationPaletteChange:
        case QEvent::ApplicationFontChange:
        case QEvent::ApplicationLayoutDirectionChange:
        case QEvent::LanguageChange:
        case QEvent::LocaleChange:
            restyle();
            break;
        default:
            break;
        }
    }
    return QQuickPaintedItem::eventFilter(watched, event);
}

void RunwatchChartItem::readHistory()
{
    history = session_ ? engine_history(session_->history()) : std::vector<Checkpoint>();
    update_series(series, history);
    refreshTexts();
    update();
}

void RunwatchChartItem::restyle()
{
    refreshTexts();
    update();
}

void RunwatchChartItem::refreshTexts()
{
    const ChartLook current = look();
    const QRectF plot = ChartGeometry(boundingRect(), series, current).plot();
    if (plot != plotArea_) {
        plotArea_ = plot;
        emit plotAreaChanged();
    }
    if (hoverPosition)
        setHoverText(values_at(boundingRect(), series, current, *hoverPosition));
    const QString summary = summary_text(series, current);
    if (summary != summary_) {
        summary_ = summary;
        describeForAssistiveTechnology();
        emit summaryChanged();
    }
}

void RunwatchChartItem::setHoverText(const QString &text)
{
    if (text == hoverText_)
        return;
    hoverText_ = text;
    emit hoverTextChanged();
}

void RunwatchChartItem::followLayoutMirroring()
{
    // Reading LayoutMirroring.enabled from the item gives the mirroring in
    // effect, its own or inherited, and its change signal follows both.
    const QQmlProperty mirroring = attached_property(this, QStringLiteral("LayoutMirroring.enabled"));
    if (mirroring.isValid() && mirroring.hasNotifySignal()) {
        connect(mirroring.object(), mirroring.property().notifySignal(), this,
                QMetaMethod::fromSignal(&RunwatchChartItem::mirroredChanged));
    }
    connect(this, &RunwatchChartItem::mirroredChanged, this, &RunwatchChartItem::restyle, Qt::UniqueConnection);
    describeForAssistiveTechnology();
}

void RunwatchChartItem::describeForAssistiveTechnology()
{
    if (!isComponentComplete())
        return;
    QQmlProperty role = attached_property(this, QStringLiteral("Accessible.role"));
    if (role.isValid() && role.read().toInt() != QAccessible::Chart)
        role.write(int(QAccessible::Chart));
    QQmlProperty description = attached_property(this, QStringLiteral("Accessible.description"));
    if (description.isValid())
        description.write(summary_);
}
