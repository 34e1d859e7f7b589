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

// The LayoutMirroring.enabled the item has, inherited or its own, as the
// QML file that made it sees it; invalid when it was made outside QML or
// without Qt Quick's types.
QQmlProperty attached_property(QObject *object, const QString &name)
{
    // Attached properties such as LayoutMirroring resolve only within a QML context, so without
    // one the property is left invalid.
    QQmlContext *context = qmlContext(object);
    return context ? QQmlProperty(object, name, context) : QQmlProperty();
}

} // namespace

RunwatchChartItem::RunwatchChartItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(480, 300);
    // Marks the item opaque, which leaves the filling of the whole bounding rect to paint_chart.
    setOpaquePainting(true);
    // Hover events feed hoverText, the QML counterpart of the widget's tooltip.
    setAcceptHoverEvents(true);
    // The series, look and summary exist before any session is set. componentComplete makes the
    // look again once the QML context can report mirroring.
    series = make_series(history);
    currentLook = makeLook();
    summary_ = chart_summary(series, currentLook);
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
    // The connections to the previous session are dropped first, so the old session can no longer
    // reach this item.
    disconnect(historyConnection);
    disconnect(destroyedConnection);
    session_ = session;
    if (session) {
        historyConnection = connect(session, &RunwatchSession::historyChanged, this, &RunwatchChartItem::readHistory);
        // By the time destroyed() comes, the QPointer is already null. The
        // session may go with the whole scene, this item's QML context among
        // it: the texts are made again on the next pass of the event loop,
        // which does not come for an item destroyed meanwhile.
        destroyedConnection = connect(session, &QObject::destroyed, this, [this] {
            history.clear();
            series = ChartSeries();
            update();
            QMetaObject::invokeMethod(this, &RunwatchChartItem::refreshTexts, Qt::QueuedConnection);
            // Tells QML that session() now reads null.
            emit sessionChanged();
        });
    }
    // Reads the new session's history, or none for null, and refreshes the plot area, hover text
    // and summary at once.
    readHistory();
    emit sessionChanged();
}

QFont RunwatchChartItem::font() const
{
    // With no font of its own, the item follows the application font on each call; restyle picks
    // up an application font change through eventFilter.
    return font_.value_or(QGuiApplication::font());
}

void RunwatchChartItem::setFont(const QFont &font)
{
    // Setting the font the item already has emits nothing. A set font equal to the application's
    // still counts as set, so only resetFont returns the item to following the application.
    if (font_ == font)
        return;
    font_ = font;
    restyle();
    emit fontChanged();
}

void RunwatchChartItem::resetFont()
{
    // Resetting when no font was set does nothing.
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
    // The const_cast only serves to build the QQmlProperty, which is only read here.
    const QQmlProperty mirroring = attached_property(const_cast<RunwatchChartItem *>(this),
                                                     QStringLiteral("LayoutMirroring.enabled"));
    // In QML the attached value decides; otherwise the application's layout direction decides.
    if (mirroring.isValid())
        return mirroring.read().toBool();
    return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

ChartLook RunwatchChartItem::makeLook() const
{
    const QPalette palette = QGuiApplication::palette();
    // Made from the application's palette and the default QLocale, the same sources whose changes
    // eventFilter watches.
    ChartLook look = chart_look(font(), palette.color(QPalette::Base), palette.color(QPalette::Text),
                                palette.color(QPalette::Mid), QLocale(),
                                isMirrored() ? Qt::RightToLeft : Qt::LeftToRight);
    translate_chart_texts(look);
    return look;
}

void RunwatchChartItem::paint(QPainter *painter)
{
    // On-screen painting uses the layers; saveImage paints without them.
    paint_chart(*painter, boundingRect(), series, currentLook, layers);
}

void RunwatchChartItem::copyData() const
{
    QGuiApplication::clipboard()->setText(history_csv(history));
}

bool RunwatchChartItem::saveImage(const QUrl &url) const
{
    // Only local files are accepted, because the image is written to a path; any other URL gives a
    // warning and false.
    if (!url.isLocalFile()) {
        qWarning("RunwatchChart::saveImage: %s is not a local file", qPrintable(url.toString()));
        return false;
    }
    const QSizeF size = boundingRect().size();
    // A chart with no size, for example one not yet laid out, has nothing to save.
    if (size.isEmpty()) {
        qWarning("RunwatchChart::saveImage: the chart has no size");
        return false;
    }
    // Device pixels follow the window's ratio, or 1 when the item is in no window: at ratio 1.5, a
    // 480 × 300 chart saves as 720 × 450.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paint_chart(painter, QRectF(QPointF(0, 0), size), series, currentLook);
    // The painter is ended before saving so that all painting has reached the image.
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
    // The QML context exists only from this point, so mirroring is followed and the look made
    // again here; before this, isMirrored fell back to the application's direction.
    followLayoutMirroring();
    restyle();
}

void RunwatchChartItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only a change of size restyles, because the look and the plot area depend on the size; a
    // move keeps both.
    if (newGeometry.size() != oldGeometry.size())
        restyle();
}

void RunwatchChartItem::hoverMoveEvent(QHoverEvent *event)
{
    // The position is kept so that refreshTexts can recompute the hover text when the history or
    // look changes under a still cursor.
    hoverPosition = event->position();
    setHoverText(values_at(boundingRect(), series, currentLook, *hoverPosition));
}

void RunwatchChartItem::hoverLeaveEvent(QHoverEvent *)
{
    // With the position cleared, refreshTexts makes no hover text after the cursor has left.
    hoverPosition.reset();
    setHoverText(QString());
}

bool RunwatchChartItem::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the application object alone, so only its events restyle.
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
    // A copy of the checkpoints is kept, and copyData writes it as CSV without asking the session
    // again.
    history = session_ ? checkpoints_of(session_->history()) : std::vector<Checkpoint>();
    // The series is updated in place, as the widget chart does on historyChanged.
    update_series(series, history);
    refreshTexts();
    update();
}

// The look is made here alone, on a change of the palette, font, language,
// locale, direction or size, never per paint or per draw.
void RunwatchChartItem::restyle()
{
    currentLook = makeLook();
    refreshTexts();
    update();
}

void RunwatchChartItem::refreshTexts()
{
    const ChartLook &current = currentLook;
    // The plot area depends on the item's size, the series and the look, so it is recomputed
    // whenever any of them changes; plotAreaChanged is emitted only when it moves.
    const QRectF plot = ChartGeometry(boundingRect(), series, current).plot();
    if (plot != plotArea_) {
        plotArea_ = plot;
        emit plotAreaChanged();
    }
    if (hoverPosition)
        setHoverText(values_at(boundingRect(), series, current, *hoverPosition));
    const QString summary = chart_summary(series, current);
    // Only a changed summary is written to Accessible.description and signalled, so draws that
    // leave the summary unchanged send nothing.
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
    // Without a QML context or a notify signal, no mirroring change is followed, and the item
    // keeps the direction read at completion.
    if (mirroring.isValid() && mirroring.hasNotifySignal()) {
        // The attached property's notify signal is connected straight to mirroredChanged, signal
        // to signal.
        connect(mirroring.object(), mirroring.property().notifySignal(), this,
                QMetaMethod::fromSignal(&RunwatchChartItem::mirroredChanged));
    }
    // Qt::UniqueConnection ensures that a second call to this function adds no second restyle per
    // change.
    connect(this, &RunwatchChartItem::mirroredChanged, this, &RunwatchChartItem::restyle, Qt::UniqueConnection);
    // Writes the role and the description now that the context exists; summaries made before
    // completion were not written.
    describeForAssistiveTechnology();
}

void RunwatchChartItem::describeForAssistiveTechnology()
{
    // Nothing is written until the component is complete; followLayoutMirroring calls this again
    // at completion.
    if (!isComponentComplete())
        return;
    QQmlProperty role = attached_property(this, QStringLiteral("Accessible.role"));
    // Any role other than Chart, whether set in QML or left at its default, is replaced with
    // Chart.
    if (role.isValid() && role.read().toInt() != QAccessible::Chart)
        role.write(int(QAccessible::Chart));
    QQmlProperty description = attached_property(this, QStringLiteral("Accessible.description"));
    // The description always carries the current summary, replacing any description set in QML.
    if (description.isValid())
        description.write(summary_);
}
