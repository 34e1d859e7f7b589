// SPDX-License-Identifier: MIT
// The demo host: a window with two independent Runwatch panels side by side.
#include <ballrun/ballrun_version.h>
#include <ballrun/runwatch.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QTimer>

#include <cstdio>

namespace {

const char *const program_name = "ballrun-demo";

} // namespace

int main(int argc, char *argv[])
{
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-reverse, -stylesheet <file>):
    // read as bundles of letters, -reverse would mean -r -e -v, and -v is --version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Shows two independent Runwatch panels in one window."));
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
    // Named for screen readers, which would otherwise announce two identical panels.
    auto *left = new Runwatch;
    left->setAccessibleName(QStringLiteral("Left panel"));
    auto *right = new Runwatch;
    right->setAccessibleName(QStringLiteral("Right panel"));
    panels->addWidget(left);
    panels->addWidget(right);
    if (parser.isSet(application_font)) {
        for (Runwatch *panel : {left, right})
            panel->setFont(QFont());
    }
    window.show();

    if (parser.isSet(screenshot)) {
        QTimer::singleShot(0, &window, [&] {
            const bool saved = window.grab().save(parser.value(screenshot));
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
