// SPDX-License-Identifier: MIT
#pragma once

#include "run_session.h"

#include <QByteArray>

#include <optional>

namespace ballrun {

// The options a saved session carries from format version 2 on. beeps and
// confirms_reset belong to a panel; a session without one writes them as 1.
struct SessionOptions
{
    int interval = RunSession::default_interval;
    bool stops_at_six = true;
    bool beeps = true;
    bool confirms_reset = true;
};

// What a saved session holds: its tallies, its mode and, from version 2 on,
// its options; never a run.
struct SavedSession
{
    TallyState tallies;
    RunSession::Mode mode = RunSession::Mode::stepped;
    std::optional<SessionOptions> options{};
};

// The saved form, version 2: the magic number 0x4252554E ("BRUN") and the
// format version, both as quint32, then in QDataStream's Qt 6.4 format
// (big-endian): the mode as qint32 (0 Stepped, 1 Continuous), draw_count,
// run_counts[1..6], longest_run and longest_run_at as qint32 each, the six
// drawn numbers as quint8 each (all 0 before the first draw), then the
// interval as qint32 and stops_at_six, beeps and confirms_reset as quint8 0
// or 1 each. Version 1 ends after the drawn numbers. Nothing follows.
// Without options, the defaults are written.
QByteArray save_session(const SavedSession &saved);

// The saved session in data, or nothing if data is not one: a wrong magic
// number or an unknown version, a short or overlong input, a mode that is
// none, tallies that break an invariant (see tallies_consistent), a negative
// interval or a flag other than 0 or 1. A version 1 state has no options.
std::optional<SavedSession> read_saved_session(const QByteArray &data);

} // namespace ballrun
