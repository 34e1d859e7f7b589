// SPDX-License-Identifier: MIT
#pragma once

#include "run_history.h"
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
// The order of the signals holds at the limits too:
// - a run that was shown as running (a signal went out while is_running())
//   ends with runningChanged(false) and runEnded, even when it ends within
//   the Start that began it; one whose first draw ends it is no run;
// - an ended run's runEnded comes before a next run's runningChanged(true),
//   also when a slot starts that run from runningChanged(false);
// - the last runningChanged always says what is_running() says;
// - reset_tallies and restore end the run and announce its end before their
//   resultsChanged.
//
// A continuous run is driven by the application's event loop. At a non-zero
// interval, the session draws once and arms a precise timer for the interval
// on a monotonic clock. At interval 0 it draws in slices, one per pass of the
// event loop, and all fast sessions of a thread share one time budget per
// pass, so that a host's timers wait no longer with many of them than with
// one. It then signals resultsChanged at most once a frame; the results held
// back go out before the run's end is announced.
//
// Every operation belongs to the session's thread: called from another, it
// warns (once per process) and does nothing.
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
    // The tallies' path since the last reset, at geometrically spaced draw
    // counts and the latest draw.
    const RunHistory &history() const { return run_history; }
    Mode mode() const { return current_mode; }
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
    // After every draw and every reset or restore; during a run at interval 0,
    // at most once a frame, covering every draw since the last one.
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
    // The history gained or changed a checkpoint; at most once per
    // resultsChanged, right after it.
    void historyChanged();

private:
    enum class DrawResult { counted, stopped, nothing_drawn };

    // One draw and what follows from it; false if a slot destroyed the session.
    bool run_iteration();
    DrawResult draw_once();
    bool run_slice();
    // Emits resultsChanged, or holds it back during a run at interval 0 when
    // the last one went out less than a frame ago; false if a slot destroyed
    // the session.
    bool show_results();
    bool emit_results();
    void end_run(RunEnd reason);
    // Ends a run in progress and announces it; false if a slot destroyed the
    // session.
    bool end_run_first(RunEnd reason);
    void schedule_next_iteration();
    void pause_elapsed();
    void announce();
    // Emits the runEnded owed for a run whose runningChanged(false) went out;
    // false if a slot destroyed the session.
    bool tell_run_ended();
    bool on_own_thread(const char *operation) const;
    UniformSource &source() { return draw_source ? *draw_source : process_uniform_source(); }

    TallyState state;
    RunHistory run_history;
    Mode current_mode = Mode::stepped;
    RunState current_run_state = RunState::idle;
    int current_interval = default_interval;
    bool stop_at_six = true;
    UniformSource *draw_source = nullptr;

    // The pause between two draws of a continuous run (or the next slice at
    // interval 0), armed after each; the application's event loop runs it.
    QTimer run_timer;
    QElapsedTimer since_last_iteration;
    // The pass of the event loop in which this session last drew a slice.
    quint64 last_fast_pass = 0;
    QElapsedTimer since_results;
    bool results_held = false;

    Mode announced_mode = Mode::stepped;
    bool announced_running = false;
    // A signal went out during a run whose start is not yet announced.
    bool run_shown = false;
    std::optional<RunEnd> unannounced_end;
    std::optional<RunEnd> end_to_tell;
};

} // namespace ballrun
