// SPDX-License-Identifier: MIT
#pragma once

#include "run_session.h"

#include <QByteArray>

#include <optional>

namespace ballrun {

// What a saved session holds: its tallies and its mode, never a run.
struct SavedSession
{
    TallyState tallies;
    RunSession::Mode mode = RunSession::Mode::stepped;
};

// The saved form: the magic number 0x4252554E ("BRUN") and the format version
// 1, both as quint32, then in QDataStream's Qt 6.4 format (big-endian): the
// mode as qint32 (0 Stepped, 1 Continuous), draw_count, run_counts[1..6],
// longest_run and longest_run_at as qint32 each, and the six drawn numbers as
// quint8 each (all 0 before the first draw). Nothing follows.
QByteArray save_session(const SavedSession &saved);

// The saved session in data, or nothing if data is not one: a wrong magic
// number or version, a short or overlong input, a mode that is none, or
// tallies that break an invariant (see tallies_consistent).
std::optional<SavedSession> read_saved_session(const QByteArray &data);

} // namespace ballrun
