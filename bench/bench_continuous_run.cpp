// SPDX-License-Identifier: MIT
// Prints the time the exact odds take on first use. Then runs N = 1, 10 and 50
// Runwatch panels continuously at the default interval (50 ms) at the same
// time in one shown window, and prints for each N the combined draws per
// second as a share of N x 20, the CPU time used as a share of one core, in
// all and per running panel, and the paint events and update requests per
// draw that an application-wide event filter counts; then N = 1 and 10 again,
// each panel with a chart of its session beside it. Then the mean time of one
// iteration with its refresh. Then the draws per second that one shown panel
// reaches at the intervals 10, 5 and 1 ms, against the 1000 / interval that
// the interval allows at most. Then, at interval 0: draws per second on one
// shown panel with the longest gap of a host's 10 ms timer, whether stop() and
// a click on Stop end the run with no draw after, and the mean time to the
// stop condition over 20 runs. Last, 1, 10 and 20 shown panels at interval 0
// at once: the longest gap of a host's 10 ms timer (they share one time
// budget per pass of the event loop), the draws per second in all and the
// refreshes per second of each panel. The platform is offscreen unless given
// (QT_QPA_PLATFORM or -platform); the first argument is the seconds per run.
//
// At the default interval a panel's cost is its painting. With labels that
// skip repaints holding none of their ink and a Probabilities frame that
// copies its inside from a picture, one panel took 1.28 % of a core offscreen
// and 1.48 % under Xvfb, 0.86 to 0.91 % each among 50 (1.49 % and 1.84 %,
// 0.96 to 1.00 % before), on a machine under other load; the goal is 0.5 %.
#include "exact_odds.h"
#include "runwatch_p.h"

#include <ballrun/runwatchchart.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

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

// With charts, each panel has a RunwatchChart of its session beside it, at
// 400 x 250: what a chart adds to a running panel.
void measure_concurrent_runs(int panel_count, int run_seconds, bool with_charts = false)
{
    QWidget window;
    auto *grid = new QGridLayout(&window);
    QList<Runwatch *> panels;
    for (int i = 0; i < panel_count; ++i) {
        auto *panel = new Runwatch;
        // At the design font, as the figures of earlier releases were taken.
        panel->setFont(Runwatch::designFont());
        RunwatchPrivate::get(panel)->beep = [] {};
        grid->addWidget(panel, i / 10, (i % 10) * (with_charts ? 2 : 1));
        if (with_charts) {
            auto *chart = new RunwatchChart;
            chart->setSession(panel->session());
            chart->setFixedSize(400, 250);
            grid->addWidget(chart, i / 10, (i % 10) * 2 + 1);
        }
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
    std::printf("N = %2d%s: %lld draws in %.2f s = %.1f draws/s, ratio to N x 20: %.3f; CPU %.2f%% of one core, "
                "%.3f%% per panel; %.2f paint events and %.2f update requests per draw\n",
                panel_count, with_charts ? " with charts" : "", draws, elapsed, rate, rate / (panel_count * 20.0), cpu_share, cpu_share / panel_count,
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
        d->session->step();
    const double iteration_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 / iterations;
    constexpr int repainted = 2000;
    timer.restart();
    for (int i = 0; i < repainted; ++i) {
        d->session->step();
        QApplication::processEvents();
    }
    const double repainted_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 / repainted;
    std::printf("one iteration with its refresh: %.4f ms (%.4f ms with the painting that follows)\n", iteration_ms,
                repainted_ms);
}

// The rate a short interval gives: the interval is the least time between
// two draws, and the draw, its painting and the event loop's other work come
// on top of it, so at a few milliseconds the rate falls short of 1000 /
// interval. One shown panel, with the stop condition off.
void measure_short_intervals(int run_seconds)
{
    for (const int interval : {10, 5, 1}) {
        Runwatch panel;
        RunwatchPrivate::get(&panel)->beep = [] {};
        panel.setStopsAtSix(false);
        panel.setInterval(interval);
        panel.setMode(Runwatch::Continuous);
        panel.show();
        if (!QTest::qWaitForWindowExposed(&panel))
            std::exit(1);
        run_event_loop(200);

        QElapsedTimer wall;
        wall.start();
        panel.start();
        run_event_loop(run_seconds * 1000);
        panel.stop();
        const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        const double rate = panel.drawCount() / elapsed;
        const double ceiling = 1000.0 / interval;
        std::printf("interval %2d ms: %d draws in %.2f s = %.1f draws/s on one shown panel, %.0f%% of the "
                    "%.0f draws/s the interval allows; %.2f ms between draws on average\n",
                    interval, panel.drawCount(), elapsed, rate, 100.0 * rate / ceiling, ceiling, 1000.0 / rate);
    }
}

// A shown panel at interval 0, quiet, for the fast-mode measurements.
struct FastPanel
{
    FastPanel()
    {
        RunwatchPrivate::get(&panel)->beep = [] {};
        panel.setInterval(0);
        panel.setMode(Runwatch::Continuous);
        panel.show();
        if (!QTest::qWaitForWindowExposed(&panel))
            std::exit(1);
        run_event_loop(200);
    }
    Runwatch panel;
};

// At interval 0, with the stop condition off: draws per second on one shown
// panel, the refreshes per second, and the longest gap between two ticks of
// a host's 10 ms timer meanwhile.
void measure_fast_mode(int run_seconds)
{
    FastPanel fast;
    fast.panel.setStopsAtSix(false);
    int refreshes = 0;
    QObject::connect(&fast.panel, &Runwatch::resultsChanged, [&refreshes] { ++refreshes; });
    QElapsedTimer since_tick;
    qint64 longest_gap = 0;
    QTimer host_timer;
    QObject::connect(&host_timer, &QTimer::timeout, [&] {
        longest_gap = std::max(longest_gap, since_tick.restart());
    });

    PaintCounter painting;
    QElapsedTimer wall;
    wall.start();
    const double cpu_before = cpu_seconds();
    fast.panel.start();
    since_tick.start();
    host_timer.start(10);
    run_event_loop(run_seconds * 1000);
    fast.panel.stop();
    host_timer.stop();
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double cpu_share = 100.0 * (cpu_seconds() - cpu_before) / elapsed;
    std::printf("interval 0: %d draws in %.2f s = %.0f draws/s on one shown panel (goal >= 1000000); "
                "%.1f refreshes/s (at most about 60), %.1f paint events/s, CPU %.0f%% of one core; "
                "longest gap of a 10 ms host timer: %lld ms (goal <= 30)\n",
                fast.panel.drawCount(), elapsed, fast.panel.drawCount() / elapsed, refreshes / elapsed,
                static_cast<double>(painting.paints) / elapsed, cpu_share, static_cast<long long>(longest_gap));
}

// N shown panels in one window, all running at interval 0 with the stop
// condition off, and a host's 10 ms timer meanwhile: its longest gap, the
// draws per second of all panels together, and the fewest refreshes per
// second of any one panel.
void measure_many_fast_panels(int panel_count, int run_seconds)
{
    QWidget window;
    auto *grid = new QGridLayout(&window);
    QList<Runwatch *> panels;
    QList<int> refreshes;
    for (int i = 0; i < panel_count; ++i) {
        auto *panel = new Runwatch;
        RunwatchPrivate::get(panel)->beep = [] {};
        panel->setInterval(0);
        panel->setStopsAtSix(false);
        panel->setMode(Runwatch::Continuous);
        grid->addWidget(panel, i / 5, i % 5);
        panels << panel;
    }
    refreshes.resize(panel_count);
    for (int i = 0; i < panel_count; ++i)
        QObject::connect(panels[i], &Runwatch::resultsChanged, [&refreshes, i] { ++refreshes[i]; });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::exit(1);
    run_event_loop(300);

    QElapsedTimer since_tick;
    std::vector<qint64> gaps;
    QTimer host_timer;
    host_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&host_timer, &QTimer::timeout, [&] { gaps.push_back(since_tick.restart()); });
    std::fill(refreshes.begin(), refreshes.end(), 0);
    QElapsedTimer wall;
    wall.start();
    for (Runwatch *panel : panels)
        panel->start();
    since_tick.start();
    host_timer.start(10);
    run_event_loop(run_seconds * 1000);
    host_timer.stop();
    for (Runwatch *panel : panels)
        panel->stop();
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    long long draws = 0;
    for (const Runwatch *panel : panels)
        draws += panel->drawCount();
    std::sort(gaps.begin(), gaps.end());
    const qint64 longest_gap = gaps.empty() ? 0 : gaps.back();
    const qint64 gap_99 = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100];
    std::printf("interval 0, %2d shown panels: longest gap of a 10 ms host timer %lld ms (goal <= 30), 99th "
                "percentile %lld ms; %.0f draws/s in all; fewest refreshes of a panel %.1f/s\n",
                panel_count, static_cast<long long>(longest_gap), static_cast<long long>(gap_99),
                static_cast<double>(draws) / elapsed, *std::min_element(refreshes.begin(), refreshes.end()) / elapsed);
}

// stop() and a click on Stop end a run at interval 0: no draw follows.
void measure_stop_in_fast_mode()
{
    for (const bool by_click : {false, true}) {
        FastPanel fast;
        fast.panel.setStopsAtSix(false);
        fast.panel.start();
        run_event_loop(300);
        if (by_click)
            QTest::mouseClick(RunwatchPrivate::get(&fast.panel)->button_Stop, Qt::LeftButton);
        else
            fast.panel.stop();
        const int at_stop = fast.panel.drawCount();
        run_event_loop(300);
        std::printf("interval 0, %s: running %s, %d draws after it\n", by_click ? "a click on Stop" : "stop()",
                    fast.panel.isRunning() ? "yes" : "no", fast.panel.drawCount() - at_stop);
    }
}

// Runs at interval 0 until the stop condition, 20 times from a reset.
void measure_time_to_stop_condition()
{
    FastPanel fast;
    constexpr int runs = 20;
    double total_seconds = 0;
    long long total_draws = 0;
    QObject::connect(&fast.panel, &Runwatch::runEnded, [] { QCoreApplication::exit(0); });
    for (int run = 0; run < runs; ++run) {
        fast.panel.resetTallies();
        QElapsedTimer wall;
        wall.start();
        fast.panel.start();
        QApplication::exec();
        total_seconds += static_cast<double>(wall.nsecsElapsed()) / 1e9;
        total_draws += fast.panel.drawCount();
    }
    std::printf("interval 0: mean time to the stop condition over %d runs: %.3f s (%.0f draws on average)\n", runs,
                total_seconds / runs, static_cast<double>(total_draws) / runs);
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
    for (int panel_count : {1, 10})
        measure_concurrent_runs(panel_count, run_seconds, true);
    measure_iteration();
    measure_short_intervals(run_seconds);
    measure_fast_mode(run_seconds);
    measure_stop_in_fast_mode();
    measure_time_to_stop_condition();
    for (int panel_count : {1, 10, 20})
        measure_many_fast_panels(panel_count, run_seconds);
    return 0;
}
