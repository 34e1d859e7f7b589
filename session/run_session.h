// SPDX-License-Identifier: MIT
#pragma once

#include "tally_state.h"
#include "uniform_source.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>

namespace ballrun {

// One run of draws and its tallies, apart from any face that shows it: the
// tallies, the mode, whether a continuous run goes on, the run's timer and
// the signals. Every operation is what a button or option of the panel does,
// and ends by announcing what changed (modeChanged, runningChanged, runEnded,
// in that order). A slot connected to any signal may destroy the session.
//
// A continuous run is driven by the application's event loop. At a non-zero
// interval, the session draws once and arms a precise timer for the interval
// on a monotonic clock. At interval 0 it draws in slices of a few
// milliseconds, one slice per pass of the event loop, and signals the
// results once per slice.
class RunSession : public QObject
{
    Q_OBJECT

public:
    enum class Mode { stepped, continuous };
    enum class RunState { idle, running };
    enum class RunEnd { stopped, stepped_chosen, six_consecutive, tallies_full, reset };

    static constexpr int default_interval = 50;

    explicit RunSession(QObject *parent = nullptr);
    ~RunSession() override;

    const TallyState &tallies() const { return state; }
    Mode mode() const { return current_mode; }
    RunState run_state() const { return current_run_state; }
    bool is_running() const { return current_run_state == RunState::running; }

    // Milliseconds between two draws of a continuous run; 0 draws as fast as
    // the machine allows. A negative value changes nothing and gives false.
    int interval() const { return current_interval; }
    bool set_interval(int milliseconds);

    // Whether a run of six ends a continuous run and beeps (the stop
    // condition). Without it a run goes on until Stop or full tallies.
    bool stops_at_six() const { return stop_at_six; }
    void set_stops_at_six(bool stops);

    // Where the draws take their uniform values; the process-wide generator
    // unless a test puts its own here (the session does not own it).
    void set_draw_source(UniformSource *source) { draw_source = source; }

    // The Start button: one draw in Stepped mode; in Continuous mode two
    // draws back to back, then a run on the timer. During a run it draws
    // twice more and the one schedule goes on.
    void start();
    // The Stop button: ends a run at once, no draw follows.
    void stop();
    // An option chosen. Stepped ends a run; Continuous during a run does
    // nothing.
    void choose_mode(Mode mode);
    // One draw whatever the mode, with the stop rules; nothing during a run.
    void step();
    // The confirmed Reset: ends a run, then clears the tallies.
    void reset_tallies();
    // Puts in tallies that meet every invariant (see tallies_consistent) and
    // a mode, after ending a run as Stop does.
    void restore(const TallyState &tallies, Mode mode);

Q_SIGNALS:
    // A draw met the stop condition, or the tallies are full: the run, if
    // any, has ended. Comes before that draw's resultsChanged.
    void stopConditionMet();
    // After every draw and every reset or restore; at interval 0, once per
    // slice.
    void resultsChanged();
    // The tallies were cleared or replaced rather than added to; comes just
    // before that change's resultsChanged.
    void resultsReset();
    void modeChanged(ballrun::RunSession::Mode mode);
    void runningChanged(bool running);
    // Once for every run whose start was announced, after runningChanged(false).
    void runEnded(ballrun::RunSession::RunEnd reason);
    void intervalChanged(int interval);
    void stopsAtSixChanged(bool stops);

private:
    enum class DrawResult { counted, stopped, nothing_drawn };

    // One draw and what follows from it; false if a slot destroyed the session.
    bool run_iteration();
    DrawResult draw_once();
    bool run_slice();
    void end_run(RunEnd reason);
    void schedule_next_iteration();
    void pause_elapsed();
    void announce();
    UniformSource &source() { return draw_source ? *draw_source : process_uniform_source(); }

    TallyState state;
    Mode current_mode = Mode::stepped;
    RunState current_run_state = RunState::idle;
    int current_interval = default_interval;
    bool stop_at_six = true;
    UniformSource *draw_source = nullptr;

    // The pause between two draws of a continuous run (or the next slice at
    // interval 0), armed after each; the application's event loop runs it.
    QTimer run_timer;
    QElapsedTimer since_last_iteration;

    Mode announced_mode = Mode::stepped;
    bool announced_running = false;
    std::optional<RunEnd> unannounced_end;
};

} // namespace ballrun
