// SPDX-License-Identifier: MIT
// Prints the time the exact odds take on first use. Then runs N = 1, 10 and 50
// Runwatch panels continuously at the same time in one shown window on the
// offscreen platform, and prints for each N the combined draws per second as a
// share of N x 20, and the CPU time used as a share of one core, in all and
// per running panel. Then the mean time of one iteration with its refresh.
#include "exact_odds.h"
#include "runwatch_p.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

double cpu_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the application's own loop for a while, as a host does. (QTest::qWait
// would poll in steps of 10 ms and delay the panels' timers.) The loop ends
// with exit(), not quit(): quit() also closes the windows, and the panels of a
// hidden window paint nothing.
void run_event_loop(int milliseconds)
{
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();
}

// Counts, application-wide, the paint events and the update requests that
// windows get: what the painting of a run costs beside the draws.
class PaintCounter : public QObject
{
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    long long paints = 0;
    long long update_requests = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        else if (event->type() == QEvent::UpdateRequest)
            ++update_requests;
        return QObject::eventFilter(watched, event);
    }
};

void measure_concurrent_runs(int panel_count, int run_seconds)
{
    QWidget window;
    auto *grid = new QGridLayout(&window);
    QList<Runwatch *> panels;
    for (int i = 0; i < panel_count; ++i) {
        auto *panel = new Runwatch;
        RunwatchPrivate::get(panel)->beep = [] {};
        grid->addWidget(panel, i / 10, i % 10);
        panels << panel;
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::exit(1);
    for (Runwatch *panel : panels)
        panel->setMode(Runwatch::Continuous);
    // The first painting of the window loads fonts and fills caches: not part
    // of a run.
    run_event_loop(300);

    PaintCounter painting;
    QElapsedTimer wall;
    wall.start();
    const double cpu_before = cpu_seconds();
    for (Runwatch *panel : panels)
        panel->start();
    run_event_loop(run_seconds * 1000);
    if (!window.isVisible())
        std::printf("the window was hidden during the run\n");
    for (Runwatch *panel : panels)
        panel->stop();
    const double cpu_used = cpu_seconds() - cpu_before;
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;

    long long draws = 0;
    for (const Runwatch *panel : panels)
        draws += panel->drawCount();
    const double rate = static_cast<double>(draws) / elapsed;
    const double cpu_share = 100.0 * cpu_used / elapsed;
    std::printf("N = %2d: %lld draws in %.2f s = %.1f draws/s, ratio to N x 20: %.3f; CPU %.2f%% of one core, "
                "%.3f%% per panel; %.2f paint events and %.2f update requests per draw\n",
                panel_count, draws, elapsed, rate, rate / (panel_count * 20.0), cpu_share, cpu_share / panel_count,
                static_cast<double>(painting.paints) / static_cast<double>(draws),
                static_cast<double>(painting.update_requests) / static_cast<double>(draws));
}

void measure_iteration()
{
    Runwatch panel;
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
        std::exit(1);
    RunwatchPrivate *d = RunwatchPrivate::get(&panel);
    d->beep = [] {};

    // One iteration with its refresh, and with the painting of the labels it
    // changed, which the event loop does before the next iteration.
    constexpr int iterations = 20000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i)
        d->session.step();
    const double iteration_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 / iterations;
    constexpr int repainted = 2000;
    timer.restart();
    for (int i = 0; i < repainted; ++i) {
        d->session.step();
        QApplication::processEvents();
    }
    const double repainted_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 / repainted;
    std::printf("one iteration with its refresh: %.4f ms (%.4f ms with the painting that follows)\n", iteration_ms,
                repainted_ms);
}

} // namespace

// The exact odds are worked out on their first use (a panel's first tooltip)
// and kept: this is the one time it takes.
void measure_exact_odds()
{
    QElapsedTimer timer;
    timer.start();
    const ballrun::Odds six = ballrun::draw_rule_run_odds()[6];
    const double first_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("exact odds under both rules, worked out on first use: %.2f ms (a run of six: %llu / %llu)\n",
                first_ms, static_cast<unsigned long long>(six.favourable), static_cast<unsigned long long>(six.total));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int run_seconds = argc > 1 ? std::atoi(argv[1]) : 5;

    measure_exact_odds();
    for (int panel_count : {1, 10, 50})
        measure_concurrent_runs(panel_count, run_seconds);
    measure_iteration();
    return 0;
}
