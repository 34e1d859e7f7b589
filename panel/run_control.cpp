// SPDX-License-Identifier: MIT
// The handlers of the panel's buttons and options, and the iteration they run.
#include "runwatch_p.h"

#include "iteration.h"
#include "platform.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>

using namespace ballrun;

namespace {

constexpr std::chrono::milliseconds pause_between_draws{50};

} // namespace

void RunwatchPrivate::run_iteration()
{
    const DrawOutcome outcome = simulate_draw(state);
    if (outcome != DrawOutcome::counted)
        end_run_at_stop();
    show_results();
}

// The stop condition (a run of six since the last reset) and full tallies both
// end a run the same way, before the refresh.
void RunwatchPrivate::end_run_at_stop()
{
    state.keep_running = false;
    button_Stop->setEnabled(false);
    button_Reset->setEnabled(true);
    platform::beep();
}

// A Stepped click performs one iteration. A Continuous start performs two back
// to back, then one after every pause until keep_running is cleared. During
// the pause the other handlers run nested inside this one, a new Start
// included (its run ends before this one resumes; a Stop ends both).
void RunwatchPrivate::button_Start_Click()
{
    if (radio_stepped->isChecked()) {
        state.keep_running = false;
    } else {
        state.keep_running = true;
        button_Stop->setEnabled(true);
        button_Reset->setEnabled(false);
        state.in_run = true;
    }
    run_iteration();

    const QPointer<Runwatch> panel_alive(q);
    while (state.keep_running) {
        run_iteration();
        const platform::PauseEnd end = platform::pause_handling_events(pause_between_draws);
        // The host may have destroyed the panel during the pause; then this
        // object is gone too and nothing may be touched.
        if (!panel_alive)
            return;
        if (end == platform::PauseEnd::interrupted) {
            // The application is quitting: end the run as Stop would.
            button_Stop_Click();
            return;
        }
    }
}

void RunwatchPrivate::button_Stop_Click()
{
    state.keep_running = false;
    state.in_run = false;
    button_Stop->setEnabled(false);
    button_Reset->setEnabled(true);
}

void RunwatchPrivate::button_Reset_Click()
{
    const QPointer<Runwatch> panel_alive(q);
    const bool confirmed = platform::confirm(q, QStringLiteral("Confirm Reset"),
                                             QStringLiteral("Are you sure?  This will reset all values."));
    if (!panel_alive || !confirmed)
        return;
    reset_tallies(state);
    for (QLabel *cell : probability)
        show_value(cell, QStringLiteral("0"));
    show_results();
}

void RunwatchPrivate::radio_continuous_Click()
{
    if (state.in_run)
        return;
    state.keep_running = true;
    set_caption(button_Start, QStringLiteral("&Start"));
    button_Stop->setEnabled(false);
    button_Reset->setEnabled(true);
}

void RunwatchPrivate::radio_stepped_Click()
{
    state.keep_running = false;
    state.in_run = false;
    set_caption(button_Start, QStringLiteral("&Step"));
    button_Stop->setEnabled(false);
    button_Reset->setEnabled(true);
}
