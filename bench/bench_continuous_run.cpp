// SPDX-License-Identifier: MIT
// Runs a Runwatch panel continuously for a few seconds on the offscreen
// platform and prints its draws per second, the CPU time it used as a share
// of one core, and the mean time of one iteration with its refresh.
#include "platform.h"
#include "runwatch_p.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

double cpu_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const ballrun::platform::ScopedBeepHandler silent([] {});
    const int run_seconds = argc > 1 ? std::atoi(argv[1]) : 5;

    Runwatch panel;
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
        return 1;
    RunwatchPrivate *d = RunwatchPrivate::get(&panel);

    QTest::mouseClick(d->radio_continuous, Qt::LeftButton);
    QTimer::singleShot(run_seconds * 1000, &panel, [d] { QTest::mouseClick(d->button_Stop, Qt::LeftButton); });
    QElapsedTimer wall;
    wall.start();
    const double cpu_before = cpu_seconds();
    QTest::mouseClick(d->button_Start, Qt::LeftButton);
    const double cpu_used = cpu_seconds() - cpu_before;
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const int draws = d->iterations->text().toInt();

    // One iteration with its refresh, and with the painting of the labels it
    // changed, which the event loop does before the next iteration.
    constexpr int iterations = 20000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i)
        d->run_iteration();
    const double iteration_ms = timer.nsecsElapsed() / 1e6 / iterations;
    constexpr int repainted = 2000;
    timer.restart();
    for (int i = 0; i < repainted; ++i) {
        d->run_iteration();
        QApplication::processEvents();
    }
    const double repainted_ms = timer.nsecsElapsed() / 1e6 / repainted;

    std::printf("continuous run: %d draws in %.2f s = %.2f draws/s\n", draws, elapsed, draws / elapsed);
    std::printf("CPU time during the run: %.3f s = %.2f%% of one core\n", cpu_used, 100.0 * cpu_used / elapsed);
    std::printf("one iteration with its refresh: %.4f ms (%.4f ms with the painting that follows)\n", iteration_ms,
                repainted_ms);
    return 0;
}
