// SPDX-License-Identifier: MIT
// The demo host: a window with two independent Runwatch panels side by side
// in a splitter, each with a control for the speed of its continuous runs and
// a chart of its estimates, which a check box shows or hides.
#include <ballrun/ballrun_version.h>
#include <ballrun/runwatch.h>
#include <ballrun/runwatchchart.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

const char *const program_name = "ballrun-demo";

// The speeds a continuous run can take, from the panel's own 50 ms between
// draws down to none, as fast as the machine allows. Labelled with the least
// time between draws that they set, not with a rate: below about 5 ms, the
// painting and the event loop take longer than the pause.
struct Speed
{
    const char *text;
    int interval;
};
constexpr Speed speeds[] = {
    {"50 ms between draws", 50}, {"20 ms between draws", 20}, {"10 ms between draws", 10},
    {"1 ms between draws", 1},   {"As fast as possible", 0},
};

// A panel with a speed control under it, which sets the panel's interval,
// and a chart of the panel's session under that, shown while "Show chart" is
// checked.
QWidget *panel_with_controls(Runwatch *panel, const QString &name, bool chart_shown)
{
    panel->setAccessibleName(name);
    auto *speed = new QComboBox;
    speed->setAccessibleName(name + QStringLiteral(" panel speed"));
    for (const Speed &choice : speeds)
        speed->addItem(QString::fromLatin1(choice.text), choice.interval);
    speed->setCurrentIndex(speed->findData(panel->interval()));
    QObject::connect(speed, &QComboBox::currentIndexChanged, panel,
                     [panel, speed](int index) { panel->setInterval(speed->itemData(index).toInt()); });
    // Follows an interval set any other way.
    QObject::connect(panel, &Runwatch::intervalChanged, speed,
                     [speed](int interval) { speed->setCurrentIndex(speed->findData(interval)); });
    auto *label = new QLabel(QStringLiteral("Speed of a continuous run:"));
    label->setBuddy(speed);

    auto *chart = new RunwatchChart;
    chart->setSession(panel->session());
    chart->setAccessibleName(name + QStringLiteral(" chart"));
    chart->setVisible(chart_shown);
    auto *show_chart = new QCheckBox(QStringLiteral("Show &chart"));
    show_chart->setChecked(chart_shown);
    QObject::connect(show_chart, &QCheckBox::toggled, chart, &QWidget::setVisible);

    auto *control = new QHBoxLayout;
    control->addWidget(label);
    control->addWidget(speed, 1);
    control->addWidget(show_chart);
    auto *column_widget = new QWidget;
    auto *column = new QVBoxLayout(column_widget);
    column->addWidget(panel, 0);
    column->addLayout(control);
    column->addWidget(chart, 1);
    return column_widget;
}

// Fusion with the colours of a dark desktop theme.
void set_dark_palette()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    QApplication::setPalette(dark);
}

} // namespace

int main(int argc, char *argv[])
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows two independent Runwatch panels in one window, each with a speed control and a chart."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window to <file> and quit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    const QCommandLineOption application_font(
        QStringLiteral("application-font"),
        QStringLiteral("Set the application's font to <points>, or to <family>,<points>; the panels follow it, as every "
                       "widget does."),
        QStringLiteral("font"));
    parser.addOption(application_font);
    const QCommandLineOption design_font(QStringLiteral("design-font"),
                                         QStringLiteral("Give the panels their design font rather than the application's."));
    parser.addOption(design_font);
    const QCommandLineOption no_chart(QStringLiteral("no-chart"), QStringLiteral("Start with the charts hidden."));
    parser.addOption(no_chart);
    const QCommandLineOption fast_run(
        QStringLiteral("fast-run"),
        QStringLiteral("Seed the left panel with <seed> and start a run as fast as possible in it; with --screenshot, the "
                       "picture is taken when the run ends (at its first run of six)."),
        QStringLiteral("seed"));
    parser.addOption(fast_run);
    const QCommandLineOption window_size(QStringLiteral("window-size"),
                                         QStringLiteral("Open the window at <width>x<height> logical pixels."),
                                         QStringLiteral("size"));
    parser.addOption(window_size);
    const QCommandLineOption dark_palette(QStringLiteral("dark-palette"),
                                          QStringLiteral("Give the application a dark palette (Fusion style)."));
    parser.addOption(dark_palette);
    const QCommandLineOption run_at(
        QStringLiteral("run-for"),
        QStringLiteral("Start a continuous run in the left panel at its interval; with --screenshot, the picture is "
                       "taken after <ms> milliseconds."),
        QStringLiteral("ms"));
    parser.addOption(run_at);

    // Qt's own options are single-dash words (-reverse, -stylesheet <file>):
    // read as bundled short flags, -reverse would contain -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    // --help and --version are answered before the application object
    // exists, since that needs a display. Qt's own options (-platform, ...)
    // are unknown to the parser until QApplication has taken them out, so a
    // failure here is not final.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    parser.parse(arguments);
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                        QLatin1String(program_name))),
                   stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", program_name, BALLRUN_VERSION_STRING);
        return 0;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ballrun"));
    QApplication::setApplicationVersion(QStringLiteral(BALLRUN_VERSION_STRING));
    parser.process(application);

    if (parser.isSet(dark_palette))
        set_dark_palette();
    if (parser.isSet(application_font)) {
        const QStringList parts = parser.value(application_font).split(QLatin1Char(','));
        QFont font = QApplication::font();
        if (parts.size() > 1)
            font.setFamily(parts.first());
        font.setPointSizeF(parts.last().toDouble());
        QApplication::setFont(font);
    }

    QSplitter window;
    window.setWindowTitle(QStringLiteral("Ballrun"));
    // Named for screen readers, which would otherwise announce two identical
    // panels. They add the role: "Left" is read "Left panel".
    auto *left = new Runwatch;
    auto *right = new Runwatch;
    if (parser.isSet(design_font)) {
        for (Runwatch *panel : {left, right})
            panel->setFont(Runwatch::designFont());
    }
    const bool charts_shown = !parser.isSet(no_chart);
    window.addWidget(panel_with_controls(left, QStringLiteral("Left"), charts_shown));
    window.addWidget(panel_with_controls(right, QStringLiteral("Right"), charts_shown));
    if (parser.isSet(window_size)) {
        const QStringList sides = parser.value(window_size).split(QLatin1Char('x'));
        if (sides.size() == 2)
            window.resize(sides[0].toInt(), sides[1].toInt());
    }
    window.show();

    auto take_screenshot = [&] {
        const bool saved = window.grab().save(parser.value(screenshot));
        QApplication::exit(saved ? 0 : 1);
    };
    if (parser.isSet(fast_run)) {
        RunwatchSession *session = left->session();
        session->setSeed(parser.value(fast_run).toULongLong());
        left->setInterval(0);
        left->setMode(Runwatch::Continuous);
        if (parser.isSet(screenshot)) {
            // The panel shows the run's last results when the run ends; the
            // picture is taken once they are painted.
            QObject::connect(left, &Runwatch::runEnded, &window,
                             [&] { QTimer::singleShot(100, &window, take_screenshot); });
        }
        QTimer::singleShot(0, left, &Runwatch::start);
    } else if (parser.isSet(run_at)) {
        left->setMode(Runwatch::Continuous);
        QTimer::singleShot(0, left, &Runwatch::start);
        if (parser.isSet(screenshot))
            QTimer::singleShot(parser.value(run_at).toInt(), &window, take_screenshot);
    } else if (parser.isSet(screenshot)) {
        QTimer::singleShot(0, &window, take_screenshot);
    }
    return QApplication::exec();
}
