// SPDX-License-Identifier: MIT
// The handlers of the panel's buttons and options, the iteration they run and
// the schedule of a continuous run.
#include "iteration.h"
#include "platform.h"
#include "runwatch_p.h"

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
    const DrawOutcome outcome = simulate_draw(state, draw_source ? *draw_source : process_uniform_source());
    if (outcome != DrawOutcome::counted)
        end_run_at_stop();
    show_results();
    if (outcome != DrawOutcome::tallies_full)
        Q_EMIT q->resultsChanged();
}

// The stop condition (a run of six since the last reset) and full tallies both
// end a run the same way, before the refresh.
void RunwatchPrivate::end_run_at_stop()
{
    state.keep_running = false;
    button_Stop->setEnabled(false);
    button_Reset->setEnabled(true);
    beep();
}

// A Stepped click performs one iteration. A Continuous start performs two back
// to back and then leaves the rest of the run to the timer: one iteration
// after every pause, as long as keep_running holds. A Start during a run of
// this panel does the same, and its one schedule goes on from there.
void RunwatchPrivate::button_Start_Click()
{
    // A host's slot on resultsChanged may destroy the panel.
    const QPointer<Runwatch> alive(q);
    if (radio_stepped->isChecked()) {
        state.keep_running = false;
    } else {
        state.keep_running = true;
        button_Stop->setEnabled(true);
        button_Reset->setEnabled(false);
        state.in_run = true;
    }
    run_iteration();
    if (alive && state.keep_running)
        run_iteration();
    if (!alive)
        return;
    if (!is_running())
        describe_draw_on_start_button();
    schedule_next_iteration();
}

void RunwatchPrivate::schedule_next_iteration()
{
    if (state.keep_running) {
        since_last_iteration.start();
        run_timer.start(pause_between_draws);
    } else {
        run_timer.stop();
    }
    announce_state();
}

void RunwatchPrivate::pause_elapsed()
{
    // The pause lasts at least its full time on the monotonic clock, even if
    // the timer fired a little early.
    const qint64 left = pause_between_draws.count() - since_last_iteration.elapsed();
    if (left > 0) {
        run_timer.start(std::chrono::milliseconds(left));
        return;
    }
    if (!state.keep_running)
        return;
    const QPointer<Runwatch> alive(q);
    run_iteration();
    if (alive)
        schedule_next_iteration();
}

void RunwatchPrivate::button_Stop_Click()
{
    state.keep_running = false;
    state.in_run = false;
    button_Stop->setEnabled(false);
    button_Reset->setEnabled(true);
    run_timer.stop();
    announce_state();
}

void RunwatchPrivate::button_Reset_Click()
{
    const QPointer<Runwatch> alive(q);
    const bool confirmed = platform::confirm(q, Runwatch::tr("Confirm Reset"),
                                             Runwatch::tr("Are you sure?  This will reset all values."));
    if (alive && confirmed)
        clear_tallies();
}

void RunwatchPrivate::clear_tallies()
{
    reset_tallies(state);
    run_timer.stop();
    button_Stop->setEnabled(false);
    button_Reset->setEnabled(true);
    for (QLabel *cell : probability)
        show_value(cell, QStringLiteral("0"));
    show_results();
    const QPointer<Runwatch> alive(q);
    Q_EMIT q->resultsChanged();
    if (alive)
        announce_state();
}

void RunwatchPrivate::radio_continuous_Click()
{
    if (!state.in_run) {
        state.keep_running = true;
        set_caption(button_Start, Runwatch::tr("&Start"));
        button_Stop->setEnabled(false);
        button_Reset->setEnabled(true);
    }
    announce_state();
}

void RunwatchPrivate::radio_stepped_Click()
{
    state.keep_running = false;
    state.in_run = false;
    set_caption(button_Start, Runwatch::tr("&Step"));
    button_Stop->setEnabled(false);
    button_Reset->setEnabled(true);
    run_timer.stop();
    announce_state();
}

Runwatch::Mode RunwatchPrivate::mode() const
{
    return radio_continuous->isChecked() ? Runwatch::Continuous : Runwatch::Stepped;
}

void RunwatchPrivate::announce_state()
{
    const QPointer<Runwatch> alive(q);
    const Runwatch::Mode current_mode = mode();
    if (current_mode != announced_mode) {
        announced_mode = current_mode;
        Q_EMIT q->modeChanged(current_mode);
    }
    if (alive && is_running() != announced_running) {
        announced_running = is_running();
        if (!announced_running)
            describe_draw_on_start_button();
        Q_EMIT q->runningChanged(announced_running);
    }
}
