// SPDX-License-Identifier: MIT
#pragma once

#include "run_session.h"
#include "runwatchsession.h"
#include "saved_state.h"
#include "uniform_source.h"

#include <memory>

// What a RunwatchSession is made of: the run itself (ballrun::RunSession),
// whose signals the public class passes on, and the generator of a seeded
// session.
class RunwatchSessionPrivate
{
public:
    explicit RunwatchSessionPrivate(RunwatchSession *session);

    static RunwatchSessionPrivate *get(RunwatchSession *session) { return session->d.get(); }
    static const RunwatchSessionPrivate *get(const RunwatchSession *session) { return session->d.get(); }
    // The run behind a session; tests put their own draw source behind it.
    static ballrun::RunSession &engine_of(RunwatchSession *session) { return get(session)->engine; }

    // False, with a warning naming the function, when called from a thread
    // other than the session's: the session's timer and signals belong to it.
    bool in_own_thread(const char *function) const;

    // The session's tallies, mode and options, as saveState() writes them.
    ballrun::SavedSession saved() const;
    // Puts a saved session in place of this one's, as restoreState() does.
    void restore(const ballrun::SavedSession &saved);

    ballrun::RunSession engine;
    std::unique_ptr<ballrun::UniformSource> seeded_source;

private:
    void pass_on_signals();

    RunwatchSession *const q;
};
