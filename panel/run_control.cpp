// SPDX-License-Identifier: MIT
// The handlers of the panel's buttons and options, which ask the session, and
// the panel's answers to the session's signals.
#include "platform.h"
#include "runwatch_p.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <chrono>

using namespace ballrun;

namespace {

// At interval 0 the labels change at most this often: about one frame.
constexpr std::chrono::milliseconds frame{16};

// The panel's enums have the session's values.
static_assert(int(Runwatch::Continuous) == int(RunwatchSession::Continuous));
static_assert(int(Runwatch::Reset) == int(RunwatchSession::Reset));
static_assert(int(Runwatch::FairDraw) == int(RunwatchSession::FairDraw));

Runwatch::Mode panel_mode(RunwatchSession::Mode mode)
{
    return Runwatch::Mode(mode);
}

} // namespace

void RunwatchPrivate::button_Start_Click()
{
    session->start();
}

void RunwatchPrivate::button_Stop_Click()
{
    session->stop();
}

void RunwatchPrivate::button_Reset_Click()
{
    if (!confirms_reset) {
        clear_tallies();
        return;
    }
    const QPointer<Runwatch> alive(q);
    const bool confirmed = platform::confirm(q, Runwatch::tr("Confirm Reset"),
                                             Runwatch::tr("Are you sure?  This will reset all values."));
    if (alive && confirmed)
        clear_tallies();
}

void RunwatchPrivate::clear_tallies()
{
    session->resetTallies();
}

void RunwatchPrivate::radio_continuous_Click()
{
    session->setMode(RunwatchSession::Continuous);
}

void RunwatchPrivate::radio_stepped_Click()
{
    session->setMode(RunwatchSession::Stepped);
}

Runwatch::Mode RunwatchPrivate::mode() const
{
    return panel_mode(session->mode());
}

void RunwatchPrivate::follow_session()
{
    QObject::connect(session, &RunwatchSession::stopConditionMet, q, [this] { stop_condition_met(); });
    QObject::connect(session, &RunwatchSession::resultsChanged, q, [this] { session_results_changed(); });
    QObject::connect(session, &RunwatchSession::modeChanged, q, [this](RunwatchSession::Mode mode) {
        show_run_state();
        Q_EMIT q->modeChanged(panel_mode(mode));
    });
    QObject::connect(session, &RunwatchSession::runningChanged, q, [this](bool running) { running_changed(running); });
    QObject::connect(session, &RunwatchSession::runEnded, q,
                     [this](RunwatchSession::RunEnd reason) { Q_EMIT q->runEnded(Runwatch::RunEnd(reason)); });
    QObject::connect(session, &RunwatchSession::intervalChanged, q, &Runwatch::intervalChanged);
    QObject::connect(session, &RunwatchSession::stopsAtSixChanged, q, &Runwatch::stopsAtSixChanged);
    held_refresh.setSingleShot(true);
    // A coarse timer may fire up to 5 % early, which would refresh more than
    // once a frame.
    held_refresh.setTimerType(Qt::PreciseTimer);
    QObject::connect(&held_refresh, &QTimer::timeout, q, [this] { refresh_and_announce(); });
}

void RunwatchPrivate::show_run_state()
{
    const bool continuous = session->mode() == RunwatchSession::Continuous;
    QRadioButton *chosen = continuous ? radio_continuous : radio_stepped;
    if (!chosen->isChecked()) {
        // Checked quietly: the session already has the mode.
        const QSignalBlocker quiet(chosen);
        chosen->setChecked(true);
    }
    const QString caption = continuous ? Runwatch::tr("&Start") : Runwatch::tr("&Step");
    if (button_Start->text() != caption)
        set_caption(button_Start, caption);
    button_Stop->setEnabled(session->isRunning());
    button_Reset->setEnabled(!session->isRunning());
}

// The stop's panel side, before the refresh: Stop disabled, Reset enabled,
// the beep.
void RunwatchPrivate::stop_condition_met()
{
    show_run_state();
    if (beeps)
        beep();
}

// At a non-zero interval every draw is shown at once. At interval 0 the
// session signals once per slice, and the panel shows the results once a
// frame at most, holding back the refresh until the frame is over.
void RunwatchPrivate::session_results_changed()
{
    if (session->isRunning() && session->interval() == 0 && since_refresh.isValid()
        && since_refresh.elapsed() < frame.count()) {
        if (!held_refresh.isActive())
            held_refresh.start(frame - std::chrono::milliseconds(since_refresh.elapsed()));
        return;
    }
    refresh_and_announce();
}

bool RunwatchPrivate::refresh_and_announce()
{
    held_refresh.stop();
    since_refresh.start();
    show_run_state();
    show_results();
    if (!session->isRunning())
        describe_draw_on_start_button();
    const QPointer<Runwatch> alive(q);
    Q_EMIT q->resultsChanged();
    return alive;
}

// A run that ends shows its last results before it says so.
void RunwatchPrivate::running_changed(bool running)
{
    if (held_refresh.isActive() && !refresh_and_announce())
        return;
    show_run_state();
    if (!running)
        describe_draw_on_start_button();
    Q_EMIT q->runningChanged(running);
}
