// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

namespace ballrun {

// A closed range of values; upper may be +infinity.
struct ValueRange
{
    double lower;
    double upper;
};

// Below this many hits or this many misses, the range is the exact
// Clopper-Pearson interval; from this many of both up, Wilson's score interval.
inline constexpr std::int64_t exact_interval_limit = 50;

// The interval for the probability p of a hit that `hits` hits in `draws`
// draws support at the given confidence (0.95 for 95 %). Stable for draws up
// to 2^31 - 1 and beyond. With no hit the lower end is 0, with no miss the
// upper end is 1. std::nullopt for a negative count, hits > draws, no draw,
// or a confidence outside (0, 1) (NaN included).
std::optional<ValueRange> hit_probability_range(std::int64_t hits, std::int64_t draws, double confidence = 0.95);

// The same interval as N in "1 in N": [1 / p_upper, 1 / p_lower]. With no
// hit the upper end is +infinity. std::nullopt as hit_probability_range.
std::optional<ValueRange> odds_range(std::int64_t hits, std::int64_t draws, double confidence = 0.95);

// The standard normal quantile: the x with P(Z <= x) = probability, to about
// 1e-15 relative; -infinity at 0, +infinity at 1, NaN outside [0, 1].
double normal_quantile(double probability);

} // namespace ballrun
