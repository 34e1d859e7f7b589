// SPDX-License-Identifier: MIT
// A form loaded at run time with QUiLoader, which creates its two panels
// through the Ballrun Designer plugin (Debian: ballrun-designer-plugin; a
// plugin outside Qt's own folder is found through QT_PLUGIN_PATH). The
// panels then work as any other: the right one is started from here.
//
//   runwatch-uiloader [--quit-after <ms>]
#include <ballrun/runwatch.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTimer>
#include <QUiLoader>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"), QStringLiteral("Quit after <ms> milliseconds."),
                                       QStringLiteral("ms"));
    parser.addOption(quitAfter);
    parser.process(application);

    QUiLoader loader;
    if (!loader.availableWidgets().contains(QStringLiteral("Runwatch"))) {
        std::fputs("The Ballrun Designer plugin is not installed: QUiLoader cannot create Runwatch.\n", stderr);
        return 1;
    }
    QFile file(QStringLiteral(":/forms/twopanels.ui"));
    file.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> window(loader.load(&file));
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(loader.errorString()));
        return 1;
    }

    auto *right = window->findChild<Runwatch *>(QStringLiteral("right"));
    if (right)
        right->start();
    window->show();
    if (parser.isSet(quitAfter))
        QTimer::singleShot(parser.value(quitAfter).toInt(), &application, &QApplication::quit);
    return QApplication::exec();
}
