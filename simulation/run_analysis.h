// SPDX-License-Identifier: MIT
#pragma once

#include "tally_state.h"

namespace ballrun {

// Puts drawn[1..6] in ascending order (an exchange sort on the texts).
void order_numbers(TallyState &state);

// Finds the longest run of consecutive numbers in the ordered draw and adds
// the draw to the tallies: under every length up to its longest run, and as
// the new record if it beats longest_run. Returns true at the stop condition
// (the record since the last reset is 6), having cleared keep_running; the
// caller then carries out the rest of the stop.
bool analyse_runs(TallyState &state);

} // namespace ballrun
