// SPDX-License-Identifier: MIT
#pragma once

#include "tally_state.h"

namespace ballrun {

// Puts drawn[1..6] in ascending order (an exchange sort on the texts).
void order_numbers(TallyState &state);

// Finds the longest run of consecutive numbers in the ordered draw and adds
// the draw to the tallies: under every length up to its longest run, and as
// the new record if it beats longest_run. Returns true at the stop condition
// (the record since the last reset is 6); the caller carries out the stop.
bool analyse_runs(TallyState &state);

// The longest run of consecutive numbers in the ordered draw drawn[1..6].
int longest_run_in_draw(const TallyState &state);

// True if the tallies are exactly those that some sequence of draws since a
// reset leaves, with k the run length 1..6:
// - run_counts[1] equals draw_count, and no count is larger than the one
//   before it or below 0;
// - longest_run is the highest k whose count is not 0, or 0 with no draw;
// - longest_run_at is in 1..draw_count, or 0 with no draw;
// - run_counts[longest_run] <= draw_count - longest_run_at + 1, since no draw
//   before longest_run_at reached that length;
// - the draw is six distinct two-digit numbers in 1..49, ascending, or six
//   "00" with no draw;
// - the draw's longest run is at most longest_run, and equals it when
//   longest_run_at is draw_count;
// - otherwise the record draw and the current draw are two different draws
//   and both count: some draw has exactly the current draw's longest run; if
//   that is longest_run, its count is at least 2, and if it is shorter, the
//   count of longest_run is at most draw_count - longest_run_at.
bool tallies_consistent(const TallyState &state);

} // namespace ballrun
