// SPDX-License-Identifier: MIT
#pragma once

#include "tally_state.h"
#include "uniform_source.h"

namespace ballrun {

enum class DrawOutcome {
    counted,        // the draw was added to the tallies
    stop_condition, // counted, and a run of six has been seen since the last reset
    tallies_full,   // nothing drawn or changed: draw_count cannot rise any further
};

// The simulation half of one iteration: draws from a fresh copy of
// number_pool with values from source, orders the draw and analyses it.
DrawOutcome simulate_draw(TallyState &state, UniformSource &source);

} // namespace ballrun
