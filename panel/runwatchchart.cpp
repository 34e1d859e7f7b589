// SPDX-License-Identifier: MIT
#include "runwatchchart.h"

#include "accessibility.h"
#include "chart_painting.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QToolTip>

#include <vector>

using namespace ballrun;

namespace {

// Gives the checkpoints of the session's history, or an empty list when there is no session, so
// that the chart draws empty axes and the copied data holds no rows.
std::vector<Checkpoint> checkpoints_of(const RunwatchSession *session)
{
    // The ballrun:: qualification makes the call reach the library's function over a history, not
    // this same-named one over a session.
    return session ? ballrun::checkpoints_of(session->history()) : std::vector<Checkpoint>();
}

} // namespace

// The chart's series, made again only when the history changes, and its look,
// made again only when the font, palette, language, locale or direction does.
class RunwatchChartPrivate
{
public:
    explicit RunwatchChartPrivate(RunwatchChart *chart) : q(chart) {}

    static const RunwatchChartPrivate *get(const RunwatchChart *chart) { return chart->d.get(); }

    // Updates the existing series in place from the new checkpoints, whereas attach builds a fresh
    // series with make_series.
    void follow_history()
    {
        update_series(series, checkpoints_of(session));
        q->update();
    }

    // Rebuilds the look from the widget's own font, palette, locale and direction. changeEvent
    // calls it on each of those changes, and the constructor calls it once so that the first paint
    // has a look.
    void renew_look()
    {
        const QPalette &palette = q->palette();
        look = chart_look(q->font(), palette.color(QPalette::Base), palette.color(QPalette::Text),
                          palette.color(QPalette::Mid), q->locale(), q->layoutDirection());
        // The texts are translated after chart_look has made the look, so they are in the current
        // language; a LanguageChange reaches this point through changeEvent.
        translate_chart_texts(look);
        q->update();
    }

    // On-screen painting passes the layers kept between paints; image() paints without them.
    void paint(QPainter &painter, const QRectF &area) { paint_chart(painter, area, series, look, layers); }

    // Draws session's history from now on, or none. Also called when the
    // session drawn is destroyed, which has already left the QPointer.
    void attach(RunwatchSession *new_session)
    {
        // Both connections to the old session are dropped first, so a session no longer drawn can
        // neither repaint the chart nor detach it when it is destroyed.
        QObject::disconnect(history_connection);
        QObject::disconnect(destroyed_connection);
        session = new_session;
        if (new_session) {
            // The chart is the context object of both connections, so they also end when the chart
            // is destroyed.
            history_connection = QObject::connect(new_session, &RunwatchSession::historyChanged, q,
                                                  [this] { follow_history(); });
            // For a session destroyed while drawn, attach(nullptr) empties the series and emits
            // sessionChanged(nullptr).
            destroyed_connection =
                QObject::connect(new_session, &QObject::destroyed, q, [this] { attach(nullptr); });
        }
        // A new session's series is made whole rather than updated, since the old series came from
        // another history; for nullptr it is made from no checkpoints.
        series = make_series(checkpoints_of(new_session));
        q->update();
        // Emitted on every attach, including the one at destruction; only setSession filters out
        // calls that keep the same session.
        Q_EMIT q->sessionChanged(new_session);
    }

    void show_context_menu(const QPoint &global_position);
    void save_image_as();

    RunwatchChart *const q;
    // A QPointer, so a session destroyed elsewhere reads as null rather than dangling.
    QPointer<RunwatchSession> session;
    QMetaObject::Connection history_connection;
    QMetaObject::Connection destroyed_connection;
    ChartSeries series;
    ChartLook look;
    ChartLayers layers;
};

// Assistive technologies read the chart's summary as its description, made
// when asked for rather than on every change of the history.
class ChartAccessible : public QAccessibleWidget
{
public:
    explicit ChartAccessible(QWidget *chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

    // Only empty texts are filled in, so a name or description set on the widget itself, for
    // example through setAccessibleName, takes precedence.
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        auto *chart = static_cast<RunwatchChart *>(widget());
        if (t == QAccessible::Name && text.isEmpty())
            return RunwatchChart::tr("Convergence of the estimates");
        if (t == QAccessible::Description && text.isEmpty()) {
            const RunwatchChartPrivate *d = RunwatchChartPrivate::get(chart);
            // The summary is made from the current series and look at each request, so it matches
            // the latest history with no work per draw.
            return chart_summary(d->series, d->look);
        }
        return text;
    }
};

// The interface casts its widget to RunwatchChart statically in text(), so it must be made only
// for a chart.
QAccessibleInterface *chart_accessible(QWidget *chart)
{
    return new ChartAccessible(chart);
}

RunwatchChart::RunwatchChart(QWidget *parent) : QWidget(parent), d(std::make_unique<RunwatchChartPrivate>(this))
{
    install_panel_accessible_once();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt does not erase the background before each paint; covering the whole rect is left to
    // paint_chart.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Makes the first look now, because no changeEvent arrives for the initial font and palette.
    d->renew_look();
}

RunwatchChart::~RunwatchChart() = default;

RunwatchSession *RunwatchChart::session() const
{
    return d->session;
}

void RunwatchChart::setSession(RunwatchSession *session)
{
    // A call with the session already drawn does nothing and emits no sessionChanged.
    if (session != d->session)
        d->attach(session);
}

QSize RunwatchChart::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The size scales with the font: 80 average characters wide and 22 lines high. For example, a
    // 7 px character width and a 16 px line height give 560 × 352.
    return {metrics.averageCharWidth() * 80, metrics.height() * 22};
}

QSize RunwatchChart::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    // Half of sizeHint's width and 12 lines high: at the same font, 280 × 192.
    return {metrics.averageCharWidth() * 40, metrics.height() * 12};
}

QImage RunwatchChart::image(const QSize &size) const
{
    // An invalid size, which is the default, means the widget's current size.
    const QSize logical = size.isValid() ? size : this->size();
    const qreal ratio = devicePixelRatioF();
    // The image is allocated in device pixels and tagged with the ratio. At ratio 2, a 400 × 300
    // logical picture is 800 × 600 pixels, while paint_chart still draws in 400 × 300 logical
    // units.
    QImage picture(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    paint_chart(painter, QRectF(QPointF(0, 0), logical), d->series, d->look);
    return picture;
}

void RunwatchChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    d->paint(painter, rect());
}

bool RunwatchChart::event(QEvent *event)
{
    // The tooltip is answered here rather than through setToolTip, because its text depends on the
    // cursor position.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = values_at(rect(), d->series, d->look, help->pos());
        // Where values_at finds nothing, any tooltip on show is hidden. The event is consumed
        // either way, so QWidget never shows a static tooltip.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void RunwatchChart::contextMenuEvent(QContextMenuEvent *event)
{
    d->show_context_menu(event->globalPos());
    event->accept();
}

void RunwatchChart::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
    case QEvent::LayoutDirectionChange:
        // Each of these can change the colours, fonts, number format, texts or direction held in
        // the look.
        d->renew_look();
        break;
    default:
        break;
    }
    // The base class still receives the event after the look is renewed.
    QWidget::changeEvent(event);
}

// A menu that pops up and returns, as the panel's does: no nested event loop
// under a chart that a host may destroy meanwhile.
void RunwatchChartPrivate::show_context_menu(const QPoint &global_position)
{
    // The menu is parented to the chart and deleted on close, so it goes with the chart if the
    // chart is destroyed while the menu is open, and goes by itself once closed.
    auto *menu = new QMenu(q);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *copy = menu->addAction(RunwatchChart::tr("Copy Data"));
    copy->setObjectName(QStringLiteral("action_copy_data"));
    // The CSV is made from the session's history at the moment the action is chosen, not when the
    // menu opens.
    QObject::connect(copy, &QAction::triggered, q, [this] {
        QGuiApplication::clipboard()->setText(history_csv(checkpoints_of(session)));
    });
    QAction *save = menu->addAction(RunwatchChart::tr("Save Image..."));
    save->setObjectName(QStringLiteral("action_save_image"));
    QObject::connect(save, &QAction::triggered, q, [this] { save_image_as(); });
    // popup() returns at once, unlike exec().
    menu->popup(global_position);
}

// A file dialog that opens and returns; the picture is saved when the user
// picks a file.
void RunwatchChartPrivate::save_image_as()
{
    auto *dialog = new QFileDialog(q, RunwatchChart::tr("Save Image"), QString(),
                                   RunwatchChart::tr("PNG pictures (*.png)"));
    dialog->setObjectName(QStringLiteral("save_image_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // With AcceptSave and this default suffix, a file name typed without an extension gets .png.
    dialog->setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(dialog, &QFileDialog::fileSelected, q, [this](const QString &file) {
        // The picture has the chart's size at the moment the file is picked, because image() is
        // called with no size.
        q->image().save(file, "PNG");
    });
    // open() shows the dialog window-modal and returns at once; fileSelected arrives later.
    dialog->open();
}
