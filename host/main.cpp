// SPDX-License-Identifier: MIT
// The demo host: a window with two independent Runwatch panels side by side.
#include <ballrun/runwatch.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ballrun"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Two Runwatch panels in one window."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window to <file> and quit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.process(application);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ballrun"));
    auto *panels = new QHBoxLayout(&window);
    panels->setSizeConstraint(QLayout::SetFixedSize);
    panels->addWidget(new Runwatch);
    panels->addWidget(new Runwatch);
    window.show();

    if (parser.isSet(screenshot)) {
        QTimer::singleShot(0, &window, [&] {
            const bool saved = window.grab().save(parser.value(screenshot));
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
