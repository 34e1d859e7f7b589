// SPDX-License-Identifier: MIT
#include "run_history.h"

namespace ballrun {

std::int64_t RunHistory::checkpoint_after(std::int64_t draw_count)
{
    if (draw_count < every_draw_until)
        return draw_count + 1;
    return draw_count + draw_count / spacing_divisor;
}

void RunHistory::clear()
{
    changed = changed || !checkpoints_.empty();
    checkpoints_.clear();
    next_due = 1;
    latest_count = 0;
    latest_is_moving = false;
}

void RunHistory::restart_from(const TallyState &state)
{
    clear();
    if (state.draw_count <= 0)
        return;
    store(checkpoints_.emplace_back(), state);
    latest_count = state.draw_count;
    next_due = checkpoint_after(state.draw_count);
    changed = true;
}

void RunHistory::record_slowly(const TallyState &state)
{
    if (state.draw_count <= 0 || state.draw_count < latest_count) {
        restart_from(state);
        return;
    }
    if (state.draw_count == latest_count) {
        store(checkpoints_.back(), state);
        changed = true;
        return;
    }
    // A due draw becomes a lasting checkpoint, in place of the moving latest
    // one if there is one. Draws that skip ahead (tallies set from outside)
    // take the spacing from where they land.
    if (!latest_is_moving)
        checkpoints_.emplace_back();
    store(checkpoints_.back(), state);
    latest_count = state.draw_count;
    latest_is_moving = false;
    next_due = checkpoint_after(state.draw_count);
    changed = true;
}

} // namespace ballrun
