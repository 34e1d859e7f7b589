// SPDX-License-Identifier: MIT
// A QML host of the Runwatch panel: main.qml is a window with a panel and a
// speed control, the same file that Qt's qml tool shows (qml main.qml).
//   runwatch-quick [--quit-after <ms>]
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTimer>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"), QStringLiteral("Quit after <ms> milliseconds."),
                                       QStringLiteral("ms"));
    parser.addOption(quitAfter);
    parser.process(application);

    QQmlApplicationEngine engine;
    // A window that cannot be made (the module not found, say) ends the
    // program with an error rather than leaving it running with none.
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &application,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    if (parser.isSet(quitAfter))
        QTimer::singleShot(parser.value(quitAfter).toInt(), &application, &QCoreApplication::quit);
    return application.exec();
}
