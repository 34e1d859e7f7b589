// SPDX-License-Identifier: MIT
#include "iteration.h"

#include "draw.h"
#include "run_analysis.h"

namespace ballrun {

DrawOutcome simulate_draw(TallyState &state, UniformSource &source)
{
    // Every draw raises draw_count and run_counts[1] together, so checking the
    // draw counter keeps every counter from overflowing.
    if (tallies_full(state))
        return DrawOutcome::tallies_full;
    NumberPool pool;
    draw_numbers(state, pool, source);
    order_numbers(state);
    return analyse_runs(state) ? DrawOutcome::stop_condition : DrawOutcome::counted;
}

} // namespace ballrun
