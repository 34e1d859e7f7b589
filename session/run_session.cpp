// SPDX-License-Identifier: MIT
#include "run_session.h"

#include "iteration.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace ballrun {

namespace {

// At interval 0 the fast sessions of a thread draw for this long in all per
// pass of its event loop, then hand the loop back: long enough for about
// twenty thousand draws, short enough that a host's timers and the user's
// clicks wait no longer than a frame, however many sessions run fast.
constexpr qint64 pass_nanoseconds = 4'000'000;
// Reading the clock costs about as much as a draw; it is read once per batch.
constexpr int draws_per_clock_reading = 64;
// During a run at interval 0, resultsChanged goes out at most this often.
constexpr qint64 frame_milliseconds = 16;

// The fast sessions of one thread take their slices in turn, one each per
// pass of the event loop (their zero timers fire in the same pass). A session
// whose turn comes again begins the next pass. A slice gets an equal share of
// the budget among the sessions of the last pass (or of this one, if more),
// and no more than what the slices before it in this pass have left, their
// signals' slots included; at least one batch of draws.
//
// What the results cost the loop beyond the slices (a panel's refresh and
// the painting that follows it) is measured too, per resultsChanged: the
// sessions then signal their results no more often than keeps that cost and
// the slices within a frame per pass, all alike, so that many fast panels
// refresh less often each rather than hold up the loop.
struct FastPass
{
    quint64 number = 1;
    int sessions = 0;
    int sessions_before = 1;
    qint64 spent_nanoseconds = 0;
    qint64 drawing_nanoseconds = 0;
    int results = 0;
    QElapsedTimer clock;
    double nanoseconds_per_result = 0;
    qint64 results_interval_milliseconds = frame_milliseconds;
};
thread_local FastPass fast_pass;

void begin_next_pass()
{
    FastPass &pass = fast_pass;
    if (pass.clock.isValid() && pass.results > 0) {
        const qint64 beyond_drawing = std::max<qint64>(pass.clock.nsecsElapsed() - pass.drawing_nanoseconds, 0);
        const double sample = static_cast<double>(beyond_drawing) / pass.results;
        pass.nanoseconds_per_result =
            pass.nanoseconds_per_result > 0 ? 0.8 * pass.nanoseconds_per_result + 0.2 * sample : sample;
        const double frame_nanoseconds = frame_milliseconds * 1e6;
        const double interval = pass.sessions * pass.nanoseconds_per_result * frame_nanoseconds
                                / (frame_nanoseconds - static_cast<double>(pass_nanoseconds)) / 1e6;
        pass.results_interval_milliseconds =
            std::clamp(static_cast<qint64>(interval), frame_milliseconds, 10 * frame_milliseconds);
    }
    pass.clock.start();
    pass.sessions_before = std::max(pass.sessions, 1);
    pass.sessions = 0;
    pass.spent_nanoseconds = 0;
    pass.drawing_nanoseconds = 0;
    pass.results = 0;
    ++pass.number;
}

qint64 slice_of_pass(quint64 &session_last_pass)
{
    if (session_last_pass == fast_pass.number)
        begin_next_pass();
    session_last_pass = fast_pass.number;
    ++fast_pass.sessions;
    const qint64 share = pass_nanoseconds / std::max(fast_pass.sessions_before, fast_pass.sessions);
    return std::min(share, pass_nanoseconds - fast_pass.spent_nanoseconds);
}

std::atomic<bool> warned_about_thread{false};

} // namespace

RunSession::RunSession(QObject *parent) : QObject(parent)
{
    ballrun::reset_tallies(state);
    run_timer.setSingleShot(true);
    run_timer.setTimerType(Qt::PreciseTimer);
    connect(&run_timer, &QTimer::timeout, this, &RunSession::pause_elapsed);
    // The application's loop is ending: end the run as Stop does, so that no
    // draw follows once a later loop runs.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            if (is_running())
                stop();
        });
    }
}

// Destroyed mid-run, the session ends the run silently: the timer goes with it.
RunSession::~RunSession() = default;

bool RunSession::set_interval(int milliseconds)
{
    if (!on_own_thread("set_interval") || !tell_run_ended())
        return false;
    if (milliseconds < 0)
        return false;
    if (milliseconds == current_interval)
        return true;
    current_interval = milliseconds;
    // The pause under way is measured against the new interval at once.
    if (is_running())
        run_timer.start(0);
    Q_EMIT intervalChanged(milliseconds);
    return true;
}

void RunSession::set_stops_at_six(bool stops)
{
    if (stops == stop_at_six)
        return;
    stop_at_six = stops;
    Q_EMIT stopsAtSixChanged(stops);
}

void RunSession::start()
{
    if (!on_own_thread("start") || !tell_run_ended())
        return;
    const QPointer<RunSession> alive(this);
    const bool continuous = current_mode == Mode::continuous;
    if (continuous && !is_running()) {
        // A run that ended within the call that is still under way is
        // announced before the next one starts.
        if (unannounced_end || results_held)
            announce();
        if (!alive || !tell_run_ended())
            return;
        current_run_state = RunState::running;
        run_shown = false;
    }
    if (!run_iteration())
        return;
    if (continuous && is_running() && !run_iteration())
        return;
    schedule_next_iteration();
    announce();
}

void RunSession::stop()
{
    if (!on_own_thread("stop") || !tell_run_ended())
        return;
    if (is_running())
        end_run(RunEnd::stopped);
    announce();
}

void RunSession::choose_mode(Mode mode)
{
    if (!on_own_thread("choose_mode") || !tell_run_ended())
        return;
    if (mode == Mode::stepped) {
        if (is_running())
            end_run(RunEnd::stepped_chosen);
        current_mode = Mode::stepped;
    } else if (!is_running()) {
        current_mode = Mode::continuous;
    }
    announce();
}

void RunSession::step()
{
    if (!on_own_thread("step") || !tell_run_ended())
        return;
    if (is_running())
        return;
    if (run_iteration())
        announce();
}

void RunSession::reset_tallies()
{
    if (!on_own_thread("reset_tallies") || !tell_run_ended() || !end_run_first(RunEnd::reset))
        return;
    ballrun::reset_tallies(state);
    run_history.clear();
    const QPointer<RunSession> alive(this);
    Q_EMIT resultsReset();
    if (alive && emit_results())
        announce();
}

void RunSession::restore(const TallyState &tallies, Mode mode)
{
    if (!on_own_thread("restore") || !tell_run_ended() || !end_run_first(RunEnd::stopped))
        return;
    state = tallies;
    run_history.restart_from(state);
    current_mode = mode;
    const QPointer<RunSession> alive(this);
    Q_EMIT resultsReset();
    if (alive && emit_results())
        announce();
}

// The run ends and says so before the tallies change; the results held back
// from it are left out, since the new tallies follow at once. A run that a
// slot starts on hearing of the end ends too: the tallies and the mode never
// change under a run.
bool RunSession::end_run_first(RunEnd reason)
{
    const QPointer<RunSession> alive(this);
    do {
        if (is_running())
            end_run(reason);
        results_held = false;
        announce();
        if (!alive)
            return false;
    } while (is_running());
    return true;
}

// The stop condition and full tallies end a run before anyone hears of the
// draw: the stop's signal, then the results.
bool RunSession::run_iteration()
{
    const QPointer<RunSession> alive(this);
    const DrawResult result = draw_once();
    if (result != DrawResult::counted) {
        Q_EMIT stopConditionMet();
        if (!alive)
            return false;
    }
    if (result != DrawResult::nothing_drawn)
        return show_results();
    return alive;
}

RunSession::DrawResult RunSession::draw_once()
{
    const DrawOutcome outcome = simulate_draw(state, source());
    if (outcome != DrawOutcome::tallies_full)
        run_history.record(state);
    if (outcome == DrawOutcome::counted || (outcome == DrawOutcome::stop_condition && !stop_at_six))
        return DrawResult::counted;
    const bool full = outcome == DrawOutcome::tallies_full;
    if (is_running())
        end_run(full ? RunEnd::tallies_full : RunEnd::six_consecutive);
    return full ? DrawResult::nothing_drawn : DrawResult::stopped;
}

// Draws for this session's share of the pass, or until the run ends, then
// signals once.
bool RunSession::run_slice()
{
    const QPointer<RunSession> alive(this);
    const qint64 share = slice_of_pass(last_fast_pass);
    QElapsedTimer slice;
    slice.start();
    DrawResult last = DrawResult::counted;
    bool drew = false;
    do {
        for (int i = 0; i < draws_per_clock_reading && last == DrawResult::counted; ++i) {
            last = draw_once();
            drew = drew || last != DrawResult::nothing_drawn;
        }
    } while (last == DrawResult::counted && slice.nsecsElapsed() < share);
    fast_pass.drawing_nanoseconds += slice.nsecsElapsed();
    if (last != DrawResult::counted) {
        Q_EMIT stopConditionMet();
        if (!alive)
            return false;
    }
    const bool still_alive = !drew || show_results();
    fast_pass.spent_nanoseconds += slice.nsecsElapsed();
    return still_alive;
}

bool RunSession::show_results()
{
    if (is_running() && current_interval == 0) {
        if (since_results.isValid() && since_results.elapsed() < fast_pass.results_interval_milliseconds) {
            results_held = true;
            return true;
        }
        ++fast_pass.results;
    }
    return emit_results();
}

bool RunSession::emit_results()
{
    const QPointer<RunSession> alive(this);
    results_held = false;
    since_results.start();
    if (is_running() && !announced_running)
        run_shown = true;
    Q_EMIT resultsChanged();
    if (alive && run_history.take_changed())
        Q_EMIT historyChanged();
    return alive;
}

void RunSession::end_run(RunEnd reason)
{
    current_run_state = RunState::idle;
    run_timer.stop();
    unannounced_end = reason;
}

void RunSession::schedule_next_iteration()
{
    if (is_running()) {
        since_last_iteration.start();
        run_timer.start(std::chrono::milliseconds(current_interval));
    } else {
        run_timer.stop();
    }
}

void RunSession::pause_elapsed()
{
    if (!is_running())
        return;
    if (current_interval > 0) {
        // The pause lasts at least its full time on the monotonic clock, even
        // if the timer fired a little early.
        const qint64 left = current_interval - since_last_iteration.elapsed();
        if (left > 0) {
            run_timer.start(std::chrono::milliseconds(left));
            return;
        }
        if (!run_iteration())
            return;
    } else if (!run_slice()) {
        return;
    }
    schedule_next_iteration();
    announce();
}

// Emits modeChanged, runningChanged and runEnded for whatever changed since
// the last announcement. A run that started and ended unseen (its first draw
// met the stop condition) is no run to the listeners; one that was seen ends
// with runningChanged(false) and runEnded, after the results held back from
// it. Each signal's slots may change anything, so what follows is worked out
// again from the state they leave.
void RunSession::announce()
{
    const QPointer<RunSession> alive(this);
    if (current_mode != announced_mode) {
        announced_mode = current_mode;
        Q_EMIT modeChanged(current_mode);
        if (!alive)
            return;
    }
    // Results held back from a run that has ended go out before its end.
    if (!is_running() && results_held) {
        if (emit_results())
            announce();
        return;
    }
    const bool run_was_seen = announced_running || run_shown;
    if (is_running() && !announced_running) {
        announced_running = true;
        run_shown = false;
        Q_EMIT runningChanged(true);
        return;
    }
    if (!is_running() && run_was_seen) {
        announced_running = false;
        run_shown = false;
        end_to_tell = unannounced_end;
        unannounced_end.reset();
        Q_EMIT runningChanged(false);
        if (alive)
            tell_run_ended();
        return;
    }
    if (!is_running())
        unannounced_end.reset();
}

// Also called first by every operation: one that a slot on
// runningChanged(false) calls comes after the run's runEnded.
bool RunSession::tell_run_ended()
{
    if (!end_to_tell)
        return true;
    const QPointer<RunSession> alive(this);
    const RunEnd reason = *end_to_tell;
    end_to_tell.reset();
    Q_EMIT runEnded(reason);
    return alive;
}

// As Qt's own objects do, a call from another thread is refused with a
// warning rather than racing the session's timer and draws.
bool RunSession::on_own_thread(const char *operation) const
{
    if (QThread::currentThread() == thread())
        return true;
    if (!warned_about_thread.exchange(true))
        qWarning("ballrun::RunSession::%s: called from a thread that is not the session's; the call does nothing",
                 operation);
    return false;
}

} // namespace ballrun
