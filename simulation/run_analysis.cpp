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

bool is_two_digit_text(const FixedTwoCharText &text)
{
    return text[0] >= u'0' && text[0] <= u'9' && text[1] >= u'0' && text[1] <= u'9';
}

bool counts_consistent(const TallyState &state)
{
    if (state.draw_count < 0 || state.run_counts[1] != state.draw_count)
        return false;
    for (int k = 2; k <= numbers_per_draw; ++k) {
        if (state.run_counts[k] < 0 || state.run_counts[k] > state.run_counts[k - 1])
            return false;
    }
    return true;
}

bool record_consistent(const TallyState &state)
{
    int highest = 0;
    for (int k = 1; k <= numbers_per_draw; ++k) {
        if (state.run_counts[k] != 0)
            highest = k;
    }
    if (state.longest_run != highest)
        return false;
    if (state.draw_count == 0)
        return state.longest_run_at == 0;
    return state.longest_run_at >= 1 && state.longest_run_at <= state.draw_count
        && state.run_counts[state.longest_run] <= state.draw_count - state.longest_run_at + 1;
}

// With n draws, the record L first reached at draw a and the current draw's
// longest run b: draws 1 .. a - 1 stay below L, draw a reaches it, and the
// current draw n is one of the draws of length exactly b. When a < n, the
// record draw and the current draw are two different draws, and both count.
bool current_draw_consistent(const TallyState &state, int best)
{
    const int record = state.longest_run;
    if (best > record)
        return false;
    if (state.longest_run_at == state.draw_count)
        return best == record;
    const auto exactly = [&state](int length) {
        const std::int32_t longer = length < numbers_per_draw ? state.run_counts[length + 1] : 0;
        return state.run_counts[length] - longer;
    };
    if (exactly(best) < 1)
        return false;
    // The draws from a to n: the record draw, the current draw, and between
    // them any draws; those that reached the record are all among them.
    const std::int32_t from_record = state.draw_count - state.longest_run_at + 1;
    if (best == record)
        return state.run_counts[record] >= 2;
    return state.run_counts[record] <= from_record - 1;
}

bool draw_consistent(const TallyState &state)
{
    for (int k = 1; k <= numbers_per_draw; ++k) {
        if (!is_two_digit_text(state.drawn[k]))
            return false;
    }
    if (state.draw_count == 0) {
        for (int k = 1; k <= numbers_per_draw; ++k) {
            if (numeric_value(state.drawn[k]) != 0)
                return false;
        }
        return true;
    }
    int previous = 0;
    for (int k = 1; k <= numbers_per_draw; ++k) {
        const int number = numeric_value(state.drawn[k]);
        if (number <= previous || number > 49)
            return false;
        previous = number;
    }
    return current_draw_consistent(state, longest_run_in_draw(state));
}

} // namespace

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

bool tallies_consistent(const TallyState &state)
{
    return counts_consistent(state) && record_consistent(state) && draw_consistent(state);
}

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

    return state.longest_run == numbers_per_draw;
}

} // namespace ballrun
