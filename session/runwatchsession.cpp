// SPDX-License-Identifier: MIT
#include "runwatchsession_p.h"

#include "odds_range.h"
#include "result_texts.h"
#include "saved_state.h"

#include <QPointer>
#include <QThread>

using namespace ballrun;

// The public enums list their values in the order of the run's own.
static_assert(int(RunwatchSession::Continuous) == int(RunSession::Mode::continuous));
// mode(), setMode() and the runEnded lambda convert between the enums by value, so both must
// number their values alike. These checks compare the last value of each enum.
static_assert(int(RunwatchSession::Reset) == int(RunSession::RunEnd::reset));

RunwatchSessionPrivate::RunwatchSessionPrivate(RunwatchSession *session) : q(session)
{
    // The engine's signals are connected in the constructor, so they reach the public object from
    // the start.
    pass_on_signals();
}

bool RunwatchSessionPrivate::in_own_thread(const char *function) const
{
    // The thread compared against is the one q lives in. A false return makes the caller do
    // nothing; function names the caller in the warning.
    if (QThread::currentThread() == q->thread())
        return true;
    qWarning("RunwatchSession::%s: called from another thread than the session's; nothing done", function);
    return false;
}

SavedSession RunwatchSessionPrivate::saved() const
{
    // Only the tallies, the mode and the two options are saved; nothing about a run in progress.
    SessionOptions options;
    options.interval = engine.interval();
    options.stops_at_six = engine.stops_at_six();
    return {engine.tallies(), engine.mode(), options};
}

// The run ends and the tallies and mode come back first; then the options,
// each with its own signal. A slot may destroy the session on the way.
void RunwatchSessionPrivate::restore(const SavedSession &saved)
{
    // engine is a member of d. If a slot of a signal from engine.restore() destroys the session,
    // carrying on would touch freed memory, so alive is checked before each further step.
    const QPointer<RunwatchSession> alive(q);
    engine.restore(saved.tallies, saved.mode);
    // A state without options (format version 1) leaves interval and stopsAtSix as they are.
    if (!alive || !saved.options)
        return;
    engine.set_interval(saved.options->interval);
    // set_interval may have emitted intervalChanged, and a slot of it may have destroyed the
    // session.
    if (alive)
        engine.set_stops_at_six(saved.options->stops_at_six);
}

void RunwatchSessionPrivate::pass_on_signals()
{
    // These forward signal to signal, with q as the context, so they end when the session does.
    QObject::connect(&engine, &RunSession::stopConditionMet, q, &RunwatchSession::stopConditionMet);
    QObject::connect(&engine, &RunSession::resultsChanged, q, &RunwatchSession::resultsChanged);
    QObject::connect(&engine, &RunSession::resultsReset, q, &RunwatchSession::resultsReset);
    QObject::connect(&engine, &RunSession::runningChanged, q, &RunwatchSession::runningChanged);
    QObject::connect(&engine, &RunSession::intervalChanged, q, &RunwatchSession::intervalChanged);
    QObject::connect(&engine, &RunSession::stopsAtSixChanged, q, &RunwatchSession::stopsAtSixChanged);
    QObject::connect(&engine, &RunSession::historyChanged, q, &RunwatchSession::historyChanged);
    // These two go through lambdas because the engine's enum types differ from the public ones;
    // the static_asserts above keep the casts in line.
    QObject::connect(&engine, &RunSession::modeChanged, q,
                     [this](RunSession::Mode mode) { Q_EMIT q->modeChanged(RunwatchSession::Mode(mode)); });
    QObject::connect(&engine, &RunSession::runEnded, q,
                     [this](RunSession::RunEnd reason) { Q_EMIT q->runEnded(RunwatchSession::RunEnd(reason)); });
}

RunwatchSession::RunwatchSession(QObject *parent)
    : QObject(parent), d(std::make_unique<RunwatchSessionPrivate>(this))
{
}

// The run, a member of d, goes first: it ends a run without a signal.
RunwatchSession::~RunwatchSession() = default;

RunwatchSession::Mode RunwatchSession::mode() const
{
    return Mode(d->engine.mode());
}

void RunwatchSession::setMode(Mode mode)
{
    if (!d->in_own_thread("setMode"))
        return;
    // Rejects an int cast to Mode that names neither value, such as 2 from QML.
    if (mode != Stepped && mode != Continuous) {
        qWarning("RunwatchSession::setMode: %d is not a mode; the mode stays as it is", int(mode));
        return;
    }
    d->engine.choose_mode(RunSession::Mode(mode));
}

int RunwatchSession::interval() const
{
    return d->engine.interval();
}

void RunwatchSession::setInterval(int milliseconds)
{
    if (!d->in_own_thread("setInterval"))
        return;
    // set_interval returns false for a negative value and keeps the old one, which the warning
    // then reports.
    if (!d->engine.set_interval(milliseconds))
        qWarning("RunwatchSession::setInterval: %d is negative; the interval stays %d ms", milliseconds, interval());
}

bool RunwatchSession::stopsAtSix() const
{
    return d->engine.stops_at_six();
}

void RunwatchSession::setStopsAtSix(bool stops)
{
    if (d->in_own_thread("setStopsAtSix"))
        d->engine.set_stops_at_six(stops);
}

bool RunwatchSession::isRunning() const
{
    return d->engine.is_running();
}

int RunwatchSession::drawCount() const
{
    return d->engine.tallies().draw_count;
}

int RunwatchSession::longestRun() const
{
    return d->engine.tallies().longest_run;
}

int RunwatchSession::longestRunAt() const
{
    return d->engine.tallies().longest_run_at;
}

QList<int> RunwatchSession::drawnNumbers() const
{
    return drawn_numbers(d->engine.tallies());
}

QList<int> RunwatchSession::runCounts() const
{
    const TallyState &tallies = d->engine.tallies();
    // Element 0 of the tallies is skipped, so element i of the list counts runs of at least i + 1.
    return QList<int>(tallies.run_counts.begin() + 1, tallies.run_counts.end());
}

double RunwatchSession::estimate(int length) const
{
    // The length is checked before it indexes run_counts.
    if (length < 1 || length > numbers_per_draw)
        return 0;
    const TallyState &tallies = d->engine.tallies();
    return estimate_value(tallies.draw_count, tallies.run_counts[static_cast<std::size_t>(length)]);
}

double RunwatchSession::exactOdds(int length, DrawRule rule)
{
    // This is static and needs no session. Any rule other than FairDraw maps to the panel draw.
    return exact_odds_value(length, rule == FairDraw ? OddsRule::fair_draw : OddsRule::panel_draw);
}

QList<RunwatchCheckpoint> RunwatchSession::history() const
{
    QList<RunwatchCheckpoint> history;
    const std::vector<Checkpoint> &checkpoints = d->engine.history().checkpoints();
    history.reserve(static_cast<qsizetype>(checkpoints.size()));
    for (const Checkpoint &checkpoint : checkpoints)
        history.append({checkpoint.draw_count, QList<int>(checkpoint.run_counts.begin(), checkpoint.run_counts.end())});
    return history;
}

QPair<double, double> RunwatchSession::oddsRange(int count, int draws, double confidence)
{
    const std::optional<ValueRange> range = odds_range(count, draws, confidence);
    // odds_range gives no value for bad input; the caller gets (0, 0) with a warning instead.
    if (!range) {
        qWarning("RunwatchSession::oddsRange: no range for %d hits in %d draws at confidence %g; (0, 0) instead", count,
                 draws, confidence);
        return {0, 0};
    }
    return {range->lower, range->upper};
}

QPair<double, double> RunwatchSession::oddsRange(int length) const
{
    const TallyState &tallies = d->engine.tallies();
    // This check comes before the static overload, so zero draws or a bad length give (0, 0)
    // without its warning.
    if (length < 1 || length > numbers_per_draw || tallies.draw_count == 0)
        return {0, 0};
    return oddsRange(tallies.run_counts[static_cast<std::size_t>(length)], tallies.draw_count);
}

void RunwatchSession::setSeed(quint64 seed)
{
    if (!d->in_own_thread("setSeed"))
        return;
    // d owns the seeded generator; the engine is given only a pointer to it.
    d->seeded_source = make_seeded_source(seed);
    d->engine.set_draw_source(d->seeded_source.get());
}

QByteArray RunwatchSession::saveState() const
{
    return save_session(d->saved());
}

bool RunwatchSession::restoreState(const QByteArray &state)
{
    if (!d->in_own_thread("restoreState"))
        return false;
    // Anything that is not a readable saved state returns false here, before the session is
    // touched.
    const std::optional<SavedSession> saved = read_saved_session(state);
    if (!saved)
        return false;
    // Any signals come from restore(), and a slot may destroy the session there; true is returned
    // either way.
    d->restore(*saved);
    return true;
}

void RunwatchSession::start()
{
    if (d->in_own_thread("start"))
        d->engine.start();
}

void RunwatchSession::stop()
{
    if (d->in_own_thread("stop"))
        d->engine.stop();
}

void RunwatchSession::step()
{
    if (d->in_own_thread("step"))
        d->engine.step();
}

void RunwatchSession::resetTallies()
{
    if (d->in_own_thread("resetTallies"))
        d->engine.reset_tallies();
}
