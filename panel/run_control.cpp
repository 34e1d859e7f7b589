// SPDX-License-Identifier: MIT
// The handlers of the panel's buttons and options, which ask the session, and
// the panel's answers to the session's signals.
#include "platform.h"
#include "runwatch_p.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace ballrun;

namespace {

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

// Every resultsChanged of the session is shown: during a run at interval 0
// the session signals at most once a frame, and the results it held back come
// before the run's end.
void RunwatchPrivate::session_results_changed()
{
    refresh_and_announce();
}

bool RunwatchPrivate::refresh_and_announce()
{
    show_run_state();
    show_results();
    if (!session->isRunning())
        describe_draw_on_start_button();
    const QPointer<Runwatch> alive(q);
    Q_EMIT q->resultsChanged();
    return alive;
}

void RunwatchPrivate::running_changed(bool running)
{
    show_run_state();
    if (!running)
        describe_draw_on_start_button();
    Q_EMIT q->runningChanged(running);
}
