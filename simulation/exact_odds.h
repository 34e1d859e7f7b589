// SPDX-License-Identifier: MIT
#pragma once

#include "tally_state.h"

#include <array>
#include <cstdint>

namespace ballrun {

// A probability as a fraction in lowest terms. total is never 0, and
// 100 * total fits in a std::int64_t, so "1 in N" can be worked out to two
// decimal places in integers.
struct Odds
{
    std::uint64_t favourable;
    std::uint64_t total;
};

// Element k is the probability that a draw's longest run of consecutive
// numbers is at least k, for k = 0..6. Element 0 is 1/1; it is there so that
// the index is the length.
using RunOdds = std::array<Odds, numbers_per_draw + 1>;

// The odds under this control's draw rule, for a continuous uniform u: the
// smallest number left is picked with weight 1.5, the largest with weight
// 0.5, every other with weight 2. Nothing is worked out until the first call
// to any of these three functions, which works out all three results (in
// about a millisecond) and keeps them for the life of the process; later
// calls return the same arrays. Safe to call from any thread.
const RunOdds &draw_rule_run_odds();

// The odds for a fair draw, where each of the C(49, 6) sets is equally
// likely. Worked out and kept as draw_rule_run_odds describes.
const RunOdds &fair_draw_run_odds();

// Element k is how many of the C(49, 6) sets have a longest run of exactly
// k, for k = 0..6 (element 0 is 0). The counts behind fair_draw_run_odds.
const std::array<std::uint64_t, numbers_per_draw + 1> &sets_by_longest_run();

} // namespace ballrun
