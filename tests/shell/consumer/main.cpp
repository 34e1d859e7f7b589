// SPDX-License-Identifier: MIT
// Uses Runwatch as a host does: a panel driven through its API in Stepped
// mode, and a panel from a .ui form that opens it in Continuous mode; the
// library's version, a step and a saved state, which came with 1.2.
#include "ui_continuous_form.h"

#include <ballrun/ballrun_version.h>
#include <ballrun/runwatch.h>

#include <QApplication>

#include <cstdio>

// Both asserts stop the build, before any check runs, if the headers are from another major
// version or are older than 1.2.
static_assert(BALLRUN_VERSION_MAJOR == 1, "built against Ballrun 1.x");
static_assert(BALLRUN_VERSION >= BALLRUN_VERSION_CHECK(1, 2, 0), "the API used here came with 1.2");

namespace {

// Counts failed checks instead of stopping at the first one, so a single run reports every failure
// and main turns any count above zero into exit status 1.
int failures = 0;

void check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    Runwatch panel;
    int results_changes = 0;
    // The connection is made before start(), so the one emission from start()'s draw is counted.
    // The lambda holds results_changes by reference, which stays valid because the local outlives
    // the panel's use in main.
    QObject::connect(&panel, &Runwatch::resultsChanged, &panel, [&results_changes] { ++results_changes; });
    check(panel.mode() == Runwatch::Stepped, "a new panel is in Stepped mode");
    panel.start();
    check(!panel.isRunning(), "start() in Stepped mode draws once and runs nothing");
    check(panel.drawCount() == 1, "start() in Stepped mode draws once");
    check(results_changes == 1, "the draw emits resultsChanged once");
    // The check asks for six entries and a first entry of exactly 1 after a single draw.
    const QList<int> counts = panel.runCounts();
    check(counts.size() == 6 && counts.at(0) == 1, "every draw holds a run of at least one number");

    QWidget window;
    Ui::ContinuousForm form;
    form.setupUi(&window);
    check(form.panel->mode() == Runwatch::Continuous, "the form opens its panel in Continuous mode");
    form.panel->start();
    check(form.panel->isRunning(), "start() in Continuous mode starts a run");
    form.panel->stop();
    check(!form.panel->isRunning(), "stop() ends the run");

    check(Runwatch::libraryVersion() == QVersionNumber(BALLRUN_VERSION_MAJOR, BALLRUN_VERSION_MINOR,
                                                       BALLRUN_VERSION_PATCH),
          "the library loaded is the one the headers belong to");
    // The state is saved at drawCount 1. The && chain runs left to right, so restoreState() runs
    // only after step() has shown a count of 2, and the count must then be back at 1.
    const QByteArray saved = panel.saveState();
    panel.step();
    check(panel.drawCount() == 2 && panel.restoreState(saved) && panel.drawCount() == 1,
          "step() draws once and restoreState() brings back what saveState() saved");
    // A false return is the only sign of an unreadable state here.
    check(!panel.restoreState(QByteArray("not a saved state")), "restoreState() refuses what it cannot read");

    std::printf("Ballrun %s: %d draw(s) stepped, %d failure(s)\n", BALLRUN_VERSION_STRING, panel.drawCount(),
                failures);
    // Exit status 0 only when no check failed.
    return failures == 0 ? 0 : 1;
}
