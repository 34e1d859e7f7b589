// SPDX-License-Identifier: MIT
#include "draw.h"

#include <algorithm>
#include <cassert>

namespace ballrun {

std::u16string_view NumberPool::pair_of(int number)
{
    return number_pool.substr(2 * static_cast<std::size_t>(number - 1), 2);
}

int NumberPool::number_at_pair_index(std::size_t index) const
{
    // Counts up from the number the index would name in a full pool, one
    // step for each number cut out at or below the candidate.
    int number = static_cast<int>(index) + 1;
    for (std::size_t k = 0; k < cut_count; ++k)
        number += cut[k] <= number ? 1 : 0;
    return number;
}

std::u16string_view NumberPool::pair_at(std::size_t pos) const
{
    assert(pos % 2 == 0 && pos < length());
    return pair_of(number_at_pair_index(pos / 2));
}

std::u16string_view NumberPool::cut_pair(std::size_t pos)
{
    assert(pos % 2 == 0 && pos < length());
    const int number = number_at_pair_index(pos / 2);
    // Appends the number and bubbles it down to its place. Every step runs,
    // as a min and a max: a loop that stopped at the place would mispredict.
    cut[cut_count] = static_cast<std::uint8_t>(number);
    for (std::size_t k = cut_count; k > 0; --k) {
        const std::uint8_t lower = std::min(cut[k - 1], cut[k]);
        const std::uint8_t higher = std::max(cut[k - 1], cut[k]);
        cut[k - 1] = lower;
        cut[k] = higher;
    }
    ++cut_count;
    return pair_of(number);
}

std::u16string NumberPool::text() const
{
    std::u16string text;
    for (std::size_t pos = 0; pos < length(); pos += 2)
        text.append(pair_at(pos));
    return text;
}

std::size_t pick_position(float u, std::size_t pool_length)
{
    // r = u * (pool_length - 2) is worked out exactly in whole units of 2^-29.
    // Below 2^-6, r is below 1.5 and rounds to 0 or 1: offset 0. From 2^-6 up,
    // every float is a whole multiple of 2^-29 (24 significant bits), so the
    // scaled u and its product with pool_length - 2 (below 2^7) are exact
    // integers. Integers also keep the rounding free of the floating-point
    // rounding mode and of jumps that random values would mispredict.
    if (u < 0x1p-6f)
        return 0;
    constexpr int fraction_bits = 29;
    constexpr std::uint64_t half = std::uint64_t{1} << (fraction_bits - 1);
    const std::uint64_t r_scaled = static_cast<std::uint64_t>(u * 0x1p29f) * (pool_length - 2);
    const std::uint64_t below = r_scaled >> fraction_bits;
    const std::uint64_t fraction = r_scaled & ((std::uint64_t{1} << fraction_bits) - 1);
    // Round half to even: up above one half, and at exactly one half when odd.
    const bool round_up = (fraction > half) | ((fraction == half) & (below % 2 == 1));
    const std::uint64_t n = below + static_cast<std::uint64_t>(round_up);
    return static_cast<std::size_t>(n / 2 * 2);
}

void draw_numbers(TallyState &state, NumberPool &pool, UniformSource &source)
{
    assert(!tallies_full(state));
    for (int k = 1; k <= numbers_per_draw; ++k) {
        const std::size_t pos = pick_position(source.next_uniform(), pool.length());
        state.drawn[k] = pool.cut_pair(pos);
    }
    state.draw_count = state.draw_count + 1;
}

} // namespace ballrun
