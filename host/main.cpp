// SPDX-License-Identifier: MIT
// The demo host: a window with two independent Runwatch panels side by side,
// each with a control for the speed of its continuous runs.
#include <ballrun/ballrun_version.h>
#include <ballrun/runwatch.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QLabel>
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

// A panel with a speed control under it, which sets the panel's interval.
QVBoxLayout *panel_with_speed_control(Runwatch *panel, const QString &name)
{
    panel->setAccessibleName(name);
    auto *speed = new QComboBox;
    speed->setAccessibleName(name + QStringLiteral(" panel speed"));
    for (const Speed &choice : speeds)
        speed->addItem(QString::fromLatin1(choice.text), choice.interval);
    speed->setCurrentIndex(speed->findData(panel->interval()));
    QObject::connect(speed, &QComboBox::currentIndexChanged, panel,
                     [panel, speed](int index) { panel->setInterval(speed->itemData(index).toInt()); });
    auto *label = new QLabel(QStringLiteral("Speed of a continuous run:"));
    label->setBuddy(speed);

    auto *control = new QHBoxLayout;
    control->addWidget(label);
    control->addWidget(speed, 1);
    auto *column = new QVBoxLayout;
    column->addWidget(panel);
    column->addLayout(control);
    return column;
}

} // namespace

int main(int argc, char *argv[])
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows two independent Runwatch panels in one window, each with a speed control."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window to <file> and quit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    const QCommandLineOption application_font(
        QStringLiteral("application-font"),
        QStringLiteral("Set the application's font to <points> and have the panels follow it, as setFont(QFont()) does."),
        QStringLiteral("points"));
    parser.addOption(application_font);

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

    if (parser.isSet(application_font)) {
        QFont font = QApplication::font();
        font.setPointSizeF(parser.value(application_font).toDouble());
        QApplication::setFont(font);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ballrun"));
    auto *panels = new QHBoxLayout(&window);
    panels->setSizeConstraint(QLayout::SetFixedSize);
    // Named for screen readers, which would otherwise announce two identical
    // panels. They add the role: "Left" is read "Left panel".
    auto *left = new Runwatch;
    auto *right = new Runwatch;
    if (parser.isSet(application_font)) {
        for (Runwatch *panel : {left, right})
            panel->setFont(QFont());
    }
    panels->addLayout(panel_with_speed_control(left, QStringLiteral("Left")));
    panels->addLayout(panel_with_speed_control(right, QStringLiteral("Right")));
    window.show();

    if (parser.isSet(screenshot)) {
        QTimer::singleShot(0, &window, [&] {
            const bool saved = window.grab().save(parser.value(screenshot));
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
