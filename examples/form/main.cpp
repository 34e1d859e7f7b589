// SPDX-License-Identifier: MIT
// A form made in Qt Designer, compiled with uic: a panel that opens in
// Continuous mode, and a label under it that follows its results.
//
//   runwatch-form [--quit-after <ms>]
#include "ui_runwatchform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"), QStringLiteral("Quit after <ms> milliseconds."),
                                       QStringLiteral("ms"));
    parser.addOption(quitAfter);
    parser.process(application);

    QWidget window;
    Ui::RunwatchForm form;
    form.setupUi(&window);
    QObject::connect(form.panel, &Runwatch::resultsChanged, form.summary, [&form] {
        form.summary->setText(QObject::tr("%1 draws; the longest run, %2, first came at draw %3.")
                                  .arg(form.panel->drawCount())
                                  .arg(form.panel->longestRun())
                                  .arg(form.panel->longestRunAt()));
    });
    window.show();
    if (parser.isSet(quitAfter))
        QTimer::singleShot(parser.value(quitAfter).toInt(), &application, &QApplication::quit);
    return QApplication::exec();
}
