// SPDX-License-Identifier: MIT
#include "run_analysis.h"

#include <array>
#include <cstdint>

namespace ballrun {

namespace {

int numeric_value(const FixedTwoCharText &text)
{
    return (text[0] - u'0') * 10 + (text[1] - u'0');
}

int longest_run_in_draw(const TallyState &state)
{
    int current = 1;
    int best = 1;
    for (int i = 1; i < numbers_per_draw; ++i) {
        current = numeric_value(state.drawn[i]) + 1 == numeric_value(state.drawn[i + 1]) ? current + 1 : 1;
        if (current > best)
            best = current;
    }
    return best;
}

} // namespace

void order_numbers(TallyState &state)
{
    // An exchange sort: after the pass for i, position i holds the smallest of
    // positions i..6. It runs on the texts' sort keys, so that an exchange can
    // be done with masks instead of a jump that random draws would mispredict.
    std::array<std::uint32_t, numbers_per_draw + 1> keys{};
    for (int k = 1; k <= numbers_per_draw; ++k)
        keys[k] = state.drawn[k].sort_key();
    for (int i = 1; i < numbers_per_draw; ++i) {
        for (int j = i; j <= numbers_per_draw; ++j) {
            const std::uint32_t exchange_mask = keys[j] < keys[i] ? ~0u : 0u;
            const std::uint32_t difference = (keys[i] ^ keys[j]) & exchange_mask;
            keys[i] ^= difference;
            keys[j] ^= difference;
        }
    }
    for (int k = 1; k <= numbers_per_draw; ++k)
        state.drawn[k] = FixedTwoCharText::from_sort_key(keys[k]);
}

bool analyse_runs(TallyState &state)
{
    const int best = longest_run_in_draw(state);
    if (best > state.longest_run) {
        state.longest_run = static_cast<std::int16_t>(best);
        state.longest_run_at = state.draw_count;
    }
    for (int k = 1; k <= best; ++k)
        state.run_counts[k] = state.run_counts[k] + 1;

    if (state.longest_run != numbers_per_draw)
        return false;
    state.keep_running = false;
    return true;
}

} // namespace ballrun
