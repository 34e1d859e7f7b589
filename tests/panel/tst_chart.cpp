// SPDX-License-Identifier: MIT
// The chart widget as a host and a user meet it: attached to a panel's
// session, repainted only when the history changes, read by assistive
// technologies, hovered, and its context menu's Copy Data and Save Image.
#include "panel_fixture.h"

#include <ballrun/runwatchchart.h>

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QVBoxLayout>

using namespace ballrun::testing;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Installs itself as an event filter on the widget, so every event the widget receives passes
    // through eventFilter first.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false hands the event on, so the widget still paints and the filter only
        // counts.
        return false;
    }
};

// A panel with a chart of its session under it, shown.
struct ChartFixture
{
    // The chart is bound to the panel's own session before the window is shown, so the chart draws
    // whatever the panel's steps add to the session.
    ChartFixture()
    {
        auto *layout = new QVBoxLayout(&window);
        panel = new Runwatch;
        chart = new RunwatchChart;
        chart->setSession(panel->session());
        layout->addWidget(panel);
        layout->addWidget(chart);
        // Draws of this panel now take their values from script, so a test can append exact values
        // before it steps.
        RunwatchSessionPrivate::engine_of(panel->session()).set_draw_source(&script);
        window.resize(600, 800);
        window.show();
    }

    QWidget window;
    Runwatch *panel = nullptr;
    RunwatchChart *chart = nullptr;
    ScriptedSource script;
};

// Opens the chart's context menu as a right click does and triggers the action named.
void trigger_from_menu(RunwatchChart *chart, const QString &action_name)
{
    // The handler is registered before the right click is sent, in case the menu runs its own loop
    // inside sendEvent and the test cannot act until it returns.
    bool triggered = false;
    when(qApp, [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // The action is found by object name, so the chart's menu actions must carry that
        // objectName or QVERIFY fails.
        QAction *action = menu->findChild<QAction *>(action_name);
        QVERIFY(action);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        triggered = true;
    });
    const QPoint inside = chart->rect().center();
    QContextMenuEvent right_click(QContextMenuEvent::Mouse, inside, chart->mapToGlobal(inside));
    QApplication::sendEvent(chart, &right_click);
    // Waits until the handler has clicked the action, up to QTRY_VERIFY's default timeout.
    QTRY_VERIFY(triggered);
}

} // namespace

class tst_Chart : public QObject
{
    Q_OBJECT

private slots:
    void followsItsSession();
    void repaintsOnlyWhenTheHistoryChanges();
    void describesItselfForAssistiveTechnologies();
    void hoverShowsTheValuesUnderTheCursor();
    void copyDataGivesTheHistoryAsCsv();
    void saveImageWritesAPicture();
    void followsTheHostsPalette();
};

void tst_Chart::followsItsSession()
{
    RunwatchChart chart;
    QCOMPARE(chart.session(), nullptr);
    QSignalSpy changed(&chart, &RunwatchChart::sessionChanged);
    {
        RunwatchSession session;
        chart.setSession(&session);
        // Setting the same session again must not re-emit, so the spy still holds one emission.
        chart.setSession(&session);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(chart.session(), &session);
    }
    // A session destroyed while drawn is let go of; an empty chart still paints.
    QCOMPARE(chart.session(), nullptr);
    QCOMPARE(changed.size(), 2);
    QVERIFY(!chart.image(QSize(400, 300)).isNull());
}

void tst_Chart::repaintsOnlyWhenTheHistoryChanges()
{
    // Each step goes through the panel, and the chart follows the same session, so the chart sees
    // every step.
    ChartFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    PaintCounter counter(f.chart);
    f.panel->step();
    QTRY_VERIFY(counter.paints > 0);
    // Lets any repaints still queued from the step arrive before the count is taken as the
    // baseline.
    QTest::qWait(50);
    const int after_step = counter.paints;
    // Changing the interval and switching the mode there and back draws nothing, so no repaint may
    // follow in the next 100 ms.
    f.panel->setInterval(7);
    f.panel->setMode(Runwatch::Continuous);
    f.panel->setMode(Runwatch::Stepped);
    QTest::qWait(100);
    QCOMPARE(counter.paints, after_step);
}

void tst_Chart::describesItselfForAssistiveTechnologies()
{
    ChartFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(f.chart);
    QCOMPARE(chart->role(), QAccessible::Chart);
    // Before any draw the description is a single fixed sentence.
    QCOMPARE(chart->text(QAccessible::Description), QStringLiteral("No draws yet."));

    // The script supplies the six values that the one step below consumes.
    f.script.append(uniforms_for_draw({5, 6, 7, 20, 30, 40}));
    f.panel->step();
    const QStringList lines = chart->text(QAccessible::Description).split(QLatin1Char('\n'));
    // One header line, then line i describes a run of i, for i from 1 to 6; that is seven lines in
    // all.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QStringLiteral("Draws: 1"));
    QCOMPARE(lines[3], QStringLiteral("Run of 3: estimate 1 in 1, range 1 to 40, exact odds 1 in 20.27"));
    // A run length not seen yet gets a bound, not an estimate, so only the start and end are fixed
    // and the number between them is not.
    QVERIFY2(lines[4].startsWith(QStringLiteral("Run of 4: none yet, 1 in ")), qPrintable(lines[4]));
    QVERIFY2(lines[4].endsWith(QStringLiteral("or rarer, exact odds 1 in 304.03")), qPrintable(lines[4]));
}

void tst_Chart::hoverShowsTheValuesUnderTheCursor()
{
    ChartFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Twenty steps give the plot enough history for the point three quarters across to fall over
    // recent draws.
    for (int i = 0; i < 20; ++i)
        f.panel->step();
    // Over the plot, near its right end: the latest draws.
    const QPoint over(f.chart->width() * 3 / 4, f.chart->height() / 2);
    QHelpEvent help(QEvent::ToolTip, over, f.chart->mapToGlobal(over));
    QApplication::sendEvent(f.chart, &help);
    // The tooltip is asked for with a ToolTip help event, as Qt sends one when the cursor rests
    // over a widget.
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Draws: ")), qPrintable(QToolTip::text()));
    QVERIFY2(QToolTip::text().contains(QStringLiteral("Run of 1: 1 in 1 (")), qPrintable(QToolTip::text()));
    // Hidden so the tooltip cannot leak into a later test.
    QToolTip::hideText();
}

void tst_Chart::copyDataGivesTheHistoryAsCsv()
{
    ChartFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    for (int i = 0; i < 3; ++i)
        f.panel->step();
    // Cleared first, so stale clipboard text cannot satisfy the wait below.
    QGuiApplication::clipboard()->clear();
    trigger_from_menu(f.chart, QStringLiteral("action_copy_data"));
    QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    // SkipEmptyParts drops the empty piece after a trailing newline. After three steps there is
    // the header plus one row per draw, so 4 lines, and the last row starts "3,3,": 3 draws and a
    // count1 of 3.
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("draws,count1,count2,count3,count4,count5,count6"));
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines.last().startsWith(QStringLiteral("3,3,")), qPrintable(lines.last()));
}

void tst_Chart::saveImageWritesAPicture()
{
    ChartFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.panel->step();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("chart.png"));
    // Registered before the menu is triggered, because the save dialog is modal and only this
    // handler can close it.
    when(qApp, [] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // What the user does: types the name and presses Enter.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    trigger_from_menu(f.chart, QStringLiteral("action_save_image"));
    QTRY_VERIFY(QFile::exists(file));
    const QImage saved(file);
    // The image is saved in device pixels; for example, a chart 600 wide at ratio 2 gives a file
    // 1200 wide.
    QCOMPARE(saved.size(), f.chart->size() * f.chart->devicePixelRatio());
}

// A dark palette gives a dark plot, as any widget of the host follows it.
void tst_Chart::followsTheHostsPalette()
{
    // The chart is never shown here; image() renders it off screen at its 400 by 300 size.
    RunwatchChart chart;
    chart.resize(400, 300);
    QPalette dark = chart.palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, Qt::white);
    // The pixel at (2, 2) is read as the plot's background, taken once under the default palette
    // and once under the dark one.
    const QColor light_corner = chart.image().pixelColor(2, 2);
    chart.setPalette(dark);
    const QColor dark_corner = chart.image().pixelColor(2, 2);
    QVERIFY2(light_corner.lightness() > 128, qPrintable(light_corner.name()));
    // An exact match means the background is filled with the Base color unchanged.
    QCOMPARE(dark_corner, QColor(0x20, 0x20, 0x20));
}

QTEST_MAIN(tst_Chart)
#include "tst_chart.moc"
