// SPDX-License-Identifier: MIT
#include "tally_state.h"

namespace ballrun {

void reset_tallies(TallyState &state)
{
    // Clears numbers 1 to numbers_per_draw only, so slot 0 of drawn and run_counts keeps its
    // value; the three counters restart from zero.
    for (int k = 1; k <= numbers_per_draw; ++k) {
        state.drawn[k] = u"00";
        state.run_counts[k] = 0;
    }
    state.longest_run = 0;
    state.draw_count = 0;
    state.longest_run_at = 0;
}

bool tallies_full(const TallyState &state)
{
    return state.draw_count >= max_draw_count;
}

} // namespace ballrun
