// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace ballrun {

// Exactly two UTF-16 characters: a longer value is cut to its first two
// characters, a shorter one is padded with spaces on the right.
class FixedTwoCharText
{
public:
    constexpr FixedTwoCharText() = default;
    constexpr FixedTwoCharText(std::u16string_view text) { assign(text); }

    constexpr FixedTwoCharText &operator=(std::u16string_view text)
    {
        assign(text);
        return *this;
    }

    constexpr std::u16string_view view() const { return {chars.data(), chars.size()}; }
    constexpr char16_t operator[](std::size_t index) const { return chars[index]; }

    // Compares code unit by code unit, with no locale collation.
    friend constexpr bool operator<(const FixedTwoCharText &a, const FixedTwoCharText &b)
    {
        return a.sort_key() < b.sort_key();
    }
    friend constexpr bool operator==(const FixedTwoCharText &a, const FixedTwoCharText &b)
    {
        return a.sort_key() == b.sort_key();
    }
    friend constexpr bool operator!=(const FixedTwoCharText &a, const FixedTwoCharText &b)
    {
        return !(a == b);
    }

    // Both code units in one number, the first one most significant: keys
    // compare as the texts do.
    constexpr std::uint32_t sort_key() const { return std::uint32_t{chars[0]} << 16 | chars[1]; }
    static constexpr FixedTwoCharText from_sort_key(std::uint32_t key)
    {
        FixedTwoCharText text;
        text.chars = {static_cast<char16_t>(key >> 16), static_cast<char16_t>(key & 0xffff)};
        return text;
    }

private:
    constexpr void assign(std::u16string_view text)
    {
        chars[0] = text.size() > 0 ? text[0] : u' ';
        chars[1] = text.size() > 1 ? text[1] : u' ';
    }

    std::array<char16_t, 2> chars{u' ', u' '};
};

// The tallies of one run session: the current draw and what the draws since
// the last reset added up to. Whether a run goes on is the session's business,
// not kept here. The arrays are indexed 1..6; their element 0 exists and is
// never read or written.
struct TallyState
{
    std::array<FixedTwoCharText, 7> drawn{};
    std::array<std::int32_t, 7> run_counts{};
    std::int16_t longest_run = 0;
    std::int32_t longest_run_at = 0;
    std::int32_t draw_count = 0;
};

inline constexpr int numbers_per_draw = 6;
inline constexpr std::int32_t max_draw_count = std::numeric_limits<std::int32_t>::max();

// Clears the tallies; every drawn number becomes "00".
void reset_tallies(TallyState &state);

// True once draw_count has reached the largest value a counter can hold: no
// further draw can be counted until the tallies are reset.
bool tallies_full(const TallyState &state);

} // namespace ballrun
