// SPDX-License-Identifier: MIT
#pragma once

#include "tally_state.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ballrun {

// The tallies at one draw count: run_counts[length - 1] is how many draws had
// a run of at least that length (length 1..6).
struct Checkpoint
{
    std::int32_t draw_count = 0;
    std::array<std::int32_t, numbers_per_draw> run_counts{};

    friend bool operator==(const Checkpoint &a, const Checkpoint &b)
    {
        return a.draw_count == b.draw_count && a.run_counts == b.run_counts;
    }
    friend bool operator!=(const Checkpoint &a, const Checkpoint &b) { return !(a == b); }
};

// The path of a session's tallies, kept at geometrically spaced draw counts:
// every draw up to history_every_draw_until, then about 5 % apart, plus the
// latest draw, which moves on as draws follow. Memory grows with the log of
// the draw count: about 450 checkpoints at 2^31 - 1 draws.
class RunHistory
{
public:
    // Up to this draw count, every draw is a checkpoint.
    static constexpr std::int32_t every_draw_until = 100;
    // Above it, the next checkpoint is this fraction (1 / 20 = 5 %) on.
    static constexpr std::int32_t spacing_divisor = 20;

    // Takes the tallies after a draw. Cheap enough to call after every draw:
    // one comparison decides, and most draws only overwrite the latest
    // checkpoint. The same draw count again overwrites its checkpoint; a lower
    // one means the tallies started again, and the history restarts from them.
    void record(const TallyState &state)
    {
        if (state.draw_count < next_due && state.draw_count > latest_count) {
            if (!latest_is_moving) {
                checkpoints_.emplace_back();
                latest_is_moving = true;
            }
            store(checkpoints_.back(), state);
            latest_count = state.draw_count;
            changed = true;
            return;
        }
        record_slowly(state);
    }

    // Forgets every checkpoint (the tallies were reset).
    void clear();

    // One checkpoint for tallies that were restored rather than drawn; none
    // with no draw.
    void restart_from(const TallyState &state);

    // Ascending in draw_count, every draw count once.
    const std::vector<Checkpoint> &checkpoints() const { return checkpoints_; }

    // True if the checkpoints changed since the last call; clears the mark.
    bool take_changed()
    {
        const bool was_changed = changed;
        changed = false;
        return was_changed;
    }

    // The draw count after which a draw becomes a lasting checkpoint.
    static std::int64_t checkpoint_after(std::int64_t draw_count);

private:
    static void store(Checkpoint &checkpoint, const TallyState &state)
    {
        checkpoint.draw_count = state.draw_count;
        for (int length = 1; length <= numbers_per_draw; ++length)
            checkpoint.run_counts[length - 1] = state.run_counts[length];
    }
    void record_slowly(const TallyState &state);

    std::vector<Checkpoint> checkpoints_;
    std::int64_t next_due = 1;
    // The draw count of the last checkpoint, 0 with none.
    std::int32_t latest_count = 0;
    // The last checkpoint is the latest draw, not a lasting one: the next
    // draw overwrites it.
    bool latest_is_moving = false;
    bool changed = false;
};

} // namespace ballrun
