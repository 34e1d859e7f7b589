// SPDX-License-Identifier: MIT
#include "run_session.h"

#include "iteration.h"

#include <QCoreApplication>
#include <QPointer>

#include <chrono>

namespace ballrun {

namespace {

// At interval 0 a slice draws for this long, then hands the event loop back:
// long enough for about twenty thousand draws, short enough that a host's
// timers and the user's clicks wait no longer than a frame.
constexpr qint64 slice_nanoseconds = 4'000'000;
// Reading the clock costs about as much as a draw; it is read once per batch.
constexpr int draws_per_clock_reading = 64;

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
    const QPointer<RunSession> alive(this);
    const bool continuous = current_mode == Mode::continuous;
    if (continuous && !is_running()) {
        // A run that ended within the call that is still under way is
        // announced before the next one starts.
        if (unannounced_end) {
            announce();
            if (!alive)
                return;
        }
        current_run_state = RunState::running;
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
    if (is_running())
        end_run(RunEnd::stopped);
    announce();
}

void RunSession::choose_mode(Mode mode)
{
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
    if (is_running())
        return;
    if (run_iteration())
        announce();
}

void RunSession::reset_tallies()
{
    if (is_running())
        end_run(RunEnd::reset);
    ballrun::reset_tallies(state);
    const QPointer<RunSession> alive(this);
    Q_EMIT resultsReset();
    if (alive)
        Q_EMIT resultsChanged();
    if (alive)
        announce();
}

void RunSession::restore(const TallyState &tallies, Mode mode)
{
    if (is_running())
        end_run(RunEnd::stopped);
    state = tallies;
    current_mode = mode;
    const QPointer<RunSession> alive(this);
    Q_EMIT resultsReset();
    if (alive)
        Q_EMIT resultsChanged();
    if (alive)
        announce();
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
        Q_EMIT resultsChanged();
    return alive;
}

RunSession::DrawResult RunSession::draw_once()
{
    const DrawOutcome outcome = simulate_draw(state, source());
    if (outcome == DrawOutcome::counted || (outcome == DrawOutcome::stop_condition && !stop_at_six))
        return DrawResult::counted;
    const bool full = outcome == DrawOutcome::tallies_full;
    if (is_running())
        end_run(full ? RunEnd::tallies_full : RunEnd::six_consecutive);
    return full ? DrawResult::nothing_drawn : DrawResult::stopped;
}

// Draws for one slice, or until the run ends, then signals once.
bool RunSession::run_slice()
{
    const QPointer<RunSession> alive(this);
    QElapsedTimer slice;
    slice.start();
    DrawResult last = DrawResult::counted;
    bool drew = false;
    do {
        for (int i = 0; i < draws_per_clock_reading && last == DrawResult::counted; ++i) {
            last = draw_once();
            drew = drew || last != DrawResult::nothing_drawn;
        }
    } while (last == DrawResult::counted && slice.nsecsElapsed() < slice_nanoseconds);
    if (last != DrawResult::counted) {
        Q_EMIT stopConditionMet();
        if (!alive)
            return false;
    }
    if (drew)
        Q_EMIT resultsChanged();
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
// the last announcement. A run that started and ended unannounced (its first
// draw met the stop condition) is no run to the listeners.
void RunSession::announce()
{
    const QPointer<RunSession> alive(this);
    if (current_mode != announced_mode) {
        announced_mode = current_mode;
        Q_EMIT modeChanged(current_mode);
        if (!alive)
            return;
    }
    if (is_running() != announced_running) {
        announced_running = is_running();
        const bool ended = !announced_running && unannounced_end.has_value();
        const RunEnd reason = unannounced_end.value_or(RunEnd::stopped);
        unannounced_end.reset();
        Q_EMIT runningChanged(announced_running);
        if (alive && ended)
            Q_EMIT runEnded(reason);
        return;
    }
    if (!is_running())
        unannounced_end.reset();
}

} // namespace ballrun
