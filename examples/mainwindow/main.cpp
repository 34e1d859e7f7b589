// SPDX-License-Identifier: MIT
// A main window with two Runwatch panels side by side, a Simulation menu
// that drives both, a speed control for their continuous runs, a status bar
// that follows their results, and a dock with a chart of the left panel's
// estimates.
//
//   runwatch-mainwindow [--quit-after <ms>]
#include <ballrun/runwatch.h>
#include <ballrun/runwatchchart.h>

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <array>

class MainWindow : public QMainWindow
{
public:
    MainWindow()
    {
        auto *central = new QWidget;
        auto *layout = new QHBoxLayout(central);
        for (Runwatch *&panel : panels) {
            panel = new Runwatch;
            layout->addWidget(panel);
            connect(panel, &Runwatch::resultsChanged, this, &MainWindow::showResults);
        }
        // Screen readers add the role: "Left" is read "Left panel".
        panels[0]->setAccessibleName(tr("Left"));
        panels[1]->setAccessibleName(tr("Right"));
        panels[1]->setMode(Runwatch::Continuous);
        setCentralWidget(central);

        // Not "&Simulation": the panels take Alt+S (and T, R, P, C; in
        // German S, A, Z, E, F) while they hold the focus.
        QMenu *simulation = menuBar()->addMenu(tr("Si&mulation"));
        simulation->addAction(tr("&Start"), this, [this] { forEachPanel(&Runwatch::start); });
        simulation->addAction(tr("S&top"), this, [this] { forEachPanel(&Runwatch::stop); });
        simulation->addAction(tr("&Reset"), this, [this] { forEachPanel(&Runwatch::resetTallies); });

        // The speed of both panels' continuous runs: the least time between
        // two draws, from the panels' own 50 ms down to 0, as fast as
        // possible. Labelled with what is set, not with a rate: below about
        // 5 ms, painting and the event loop take longer than the interval.
        auto *speed = new QComboBox;
        speed->addItem(tr("50 ms between draws"), 50);
        speed->addItem(tr("10 ms between draws"), 10);
        speed->addItem(tr("1 ms between draws"), 1);
        speed->addItem(tr("As fast as possible"), 0);
        connect(speed, &QComboBox::currentIndexChanged, this, [this, speed] {
            for (Runwatch *panel : panels)
                panel->setInterval(speed->currentData().toInt());
        });
        QToolBar *speedBar = addToolBar(tr("Speed"));
        speedBar->addWidget(new QLabel(tr("Speed:")));
        speedBar->addWidget(speed);

        // A chart that follows the left panel's run: another view of the
        // same session, in a dock the user can move or close.
        auto *chart = new RunwatchChart;
        chart->setSession(panels[0]->session());
        auto *chartDock = new QDockWidget(tr("Left panel's estimates"));
        chartDock->setWidget(chart);
        addDockWidget(Qt::BottomDockWidgetArea, chartDock);

        showResults();
    }

private:
    void forEachPanel(void (Runwatch::*action)())
    {
        for (Runwatch *panel : panels)
            (panel->*action)();
    }

    void showResults()
    {
        statusBar()->showMessage(tr("Left: %1 draws, longest run %2. Right: %3 draws, longest run %4.")
                                     .arg(panels[0]->drawCount())
                                     .arg(panels[0]->longestRun())
                                     .arg(panels[1]->drawCount())
                                     .arg(panels[1]->longestRun()));
    }

    std::array<Runwatch *, 2> panels{};
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"), QStringLiteral("Quit after <ms> milliseconds."),
                                       QStringLiteral("ms"));
    parser.addOption(quitAfter);
    parser.process(application);

    MainWindow window;
    window.setWindowTitle(QStringLiteral("Runwatch"));
    window.show();
    if (parser.isSet(quitAfter))
        QTimer::singleShot(parser.value(quitAfter).toInt(), &application, &QApplication::quit);
    return QApplication::exec();
}
