// SPDX-License-Identifier: MIT
#pragma once

#include "tally_state.h"
#include "uniform_source.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ballrun {

// The numbers 1..49 as one text of two-character, zero-padded numbers.
inline constexpr std::u16string_view number_pool =
    u"01020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849";

// The numbers not yet drawn, read as a text: the two-character numbers left,
// ascending, with no separators. A new pool is a fresh copy of number_pool;
// draw_numbers consumes it. The pool keeps the few numbers cut out of it
// rather than the many left, so a copy is cheap and a cut moves almost nothing.
class NumberPool
{
public:
    std::size_t length() const { return number_pool.size() - 2 * cut_count; }
    // The two characters at the even offset pos.
    std::u16string_view pair_at(std::size_t pos) const;
    // Cuts out the two characters at the even offset pos and returns them;
    // the order of the rest is kept.
    std::u16string_view cut_pair(std::size_t pos);
    // The whole pool as a text, for inspection.
    std::u16string text() const;

private:
    // The number's two characters in number_pool.
    static std::u16string_view pair_of(int number);
    int number_at_pair_index(std::size_t index) const;

    // The numbers cut out so far, ascending.
    std::array<std::uint8_t, number_pool.size() / 2> cut{};
    std::size_t cut_count = 0;
};

// Where the pick for value u falls in a pool of pool_length characters:
// u * (pool_length - 2), rounded half to even, truncated to an even offset.
// The smallest number left has weight 1.5, the largest 0.5, the others 2.
std::size_t pick_position(float u, std::size_t pool_length);

// Picks six numbers out of pool into drawn[1..6], in the order picked, one
// value of source each, and counts the draw. The tallies must not be full.
void draw_numbers(TallyState &state, NumberPool &pool, UniformSource &source);

} // namespace ballrun
