// SPDX-License-Identifier: MIT
#include "odds_range.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ballrun {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// P(X <= count) for X ~ Binomial(draws, p), for a count below
// exact_interval_limit, summed term by term in log space: the binomial
// coefficients come from ratios of small numbers, not from differences of
// log-gamma values near 4e10, so a term keeps its relative accuracy at any
// number of draws, and no term overflows or underflows on the way.
class LowerBinomialTail
{
public:
    LowerBinomialTail(std::int64_t count, std::int64_t draws)
        : count(static_cast<int>(count)), draws(static_cast<double>(draws))
    {
        log_choose[0] = 0.0;
        for (int j = 1; j <= this->count; ++j)
            log_choose[j] = log_choose[j - 1] + std::log((this->draws - j + 1) / j);
    }

    // P(X <= upto) for upto <= count, p in (0, 1).
    double operator()(int upto, double p) const
    {
        const double log_miss = std::log1p(-p);
        const double log_odds = std::log(p) - log_miss;
        std::array<double, exact_interval_limit> log_terms{};
        double largest = -infinity;
        for (int j = 0; j <= upto; ++j) {
            log_terms[j] = log_choose[j] + j * log_odds + draws * log_miss;
            largest = std::max(largest, log_terms[j]);
        }
        double scaled_sum = 0.0;
        for (int j = 0; j <= upto; ++j)
            scaled_sum += std::exp(log_terms[j] - largest);
        return std::min(1.0, std::exp(largest) * scaled_sum);
    }

    int count;

private:
    double draws;
    std::array<double, exact_interval_limit> log_choose{};
};

// The p in (0, 1) where a tail that falls as p rises equals target, worked
// in log p, where it is as precise at p = 1e-12 as at p = 0.5: a bracket
// found by doubling from start, then false position with the Illinois
// change, which keeps the bracket and needs about ten tails where
// bisection needs sixty.
template<typename Tail>
double solve_falling_tail(const Tail &tail, double target, double start)
{
    const double log_smallest = std::log(std::numeric_limits<double>::min());
    const double log_two = std::log(2.0);
    // Above target at log_low, at or below it at log_high; p = 1 is below
    // it for every count under the number of draws.
    const auto excess = [&](double log_p) { return log_p >= 0.0 ? -target : tail(std::exp(log_p)) - target; };
    double log_low = std::min(0.0, std::log(start));
    double excess_low = excess(log_low);
    double log_high = log_low;
    double excess_high = excess_low;
    if (excess_low > 0.0) {
        do {
            log_low = log_high;
            excess_low = excess_high;
            log_high = std::min(0.0, log_high + log_two);
            excess_high = excess(log_high);
        } while (excess_high > 0.0);
    } else {
        do {
            log_high = log_low;
            excess_high = excess_low;
            log_low = log_low - log_two;
            if (log_low <= log_smallest)
                return std::exp(log_high);
            excess_low = excess(log_low);
        } while (excess_low <= 0.0);
    }

    int last_side = 0;
    double log_p = log_low;
    for (int step = 0; step < 100; ++step) {
        const double previous = log_p;
        log_p = (log_low * excess_high - log_high * excess_low) / (excess_high - excess_low);
        const double at_p = excess(log_p);
        if (at_p > 0.0) {
            log_low = log_p;
            excess_low = at_p;
            if (last_side > 0)
                excess_high /= 2;
            last_side = 1;
        } else {
            log_high = log_p;
            excess_high = at_p;
            if (last_side < 0)
                excess_low /= 2;
            last_side = -1;
        }
        if (at_p == 0.0 || std::abs(log_p - previous) < 1e-14 || log_high - log_low < 1e-14)
            break;
    }
    return std::exp(log_p);
}

// Clopper-Pearson for a count (of hits or of misses) below
// exact_interval_limit: p_lower solves P(X >= count) = alpha/2, p_upper
// solves P(X <= count) = alpha/2.
ValueRange exact_range(std::int64_t count, std::int64_t draws, double half_alpha)
{
    if (count == 0) {
        // (1 - p)^draws = alpha/2 in closed form.
        return {0.0, -std::expm1(std::log(half_alpha) / static_cast<double>(draws))};
    }
    const LowerBinomialTail tail(count, draws);
    const double n = static_cast<double>(draws);
    const double lower = solve_falling_tail([&](double p) { return tail(tail.count - 1, p); }, 1.0 - half_alpha, count / n);
    const double upper = solve_falling_tail([&](double p) { return tail(tail.count, p); }, half_alpha, (count + 1) / n);
    return {lower, upper};
}

ValueRange wilson_range(std::int64_t hits, std::int64_t draws, double half_alpha)
{
    const double n = static_cast<double>(draws);
    const double estimate = static_cast<double>(hits) / n;
    const double z = -normal_quantile(half_alpha);
    const double z_squared_per_draw = z * z / n;
    const double scale = 1.0 / (1.0 + z_squared_per_draw);
    const double centre = scale * (estimate + z_squared_per_draw / 2.0);
    const double half_width =
        scale * z * std::sqrt(estimate * (1.0 - estimate) / n + z_squared_per_draw / (4.0 * n));
    return {std::max(0.0, centre - half_width), std::min(1.0, centre + half_width)};
}

} // namespace

std::optional<ValueRange> hit_probability_range(std::int64_t hits, std::int64_t draws, double confidence)
{
    if (hits < 0 || draws <= 0 || hits > draws || !(confidence > 0.0 && confidence < 1.0))
        return std::nullopt;
    const double half_alpha = (1.0 - confidence) / 2.0;
    const std::int64_t misses = draws - hits;
    if (hits >= exact_interval_limit && misses >= exact_interval_limit)
        return wilson_range(hits, draws, half_alpha);
    // The interval for misses, mirrored, is the interval for hits; working
    // from the smaller count keeps the sums short.
    if (hits <= misses)
        return exact_range(hits, draws, half_alpha);
    const ValueRange miss_range = exact_range(misses, draws, half_alpha);
    return ValueRange{1.0 - miss_range.upper, 1.0 - miss_range.lower};
}

std::optional<ValueRange> odds_range(std::int64_t hits, std::int64_t draws, double confidence)
{
    const std::optional<ValueRange> p = hit_probability_range(hits, draws, confidence);
    if (!p)
        return std::nullopt;
    return ValueRange{1.0 / p->upper, p->lower > 0.0 ? 1.0 / p->lower : infinity};
}

double normal_quantile(double probability)
{
    if (!(probability >= 0.0 && probability <= 1.0))
        return std::numeric_limits<double>::quiet_NaN();
    if (probability == 0.0)
        return -infinity;
    if (probability == 1.0)
        return infinity;
    if (probability == 0.5)
        return 0.0;
    if (probability > 0.5)
        return -normal_quantile(1.0 - probability);

    // A start within 4.5e-4 (Abramowitz and Stegun 26.2.23), then Halley's
    // steps against the cumulative distribution from std::erfc, which is
    // accurate in relative terms far into the lower tail: each step roughly
    // triples the correct digits.
    const double t = std::sqrt(-2.0 * std::log(probability));
    double x = -(t - (2.515517 + t * (0.802853 + t * 0.010328)) / (1.0 + t * (1.432788 + t * (0.189269 + t * 0.001308))));
    const double sqrt_two_pi = std::sqrt(2.0 * 3.14159265358979323846);
    for (int step = 0; step < 8; ++step) {
        const double density = std::exp(-x * x / 2.0) / sqrt_two_pi;
        if (density == 0.0)
            break;
        const double error = 0.5 * std::erfc(-x / std::sqrt(2.0)) - probability;
        const double u = error / density;
        const double change = u / (1.0 + x * u / 2.0);
        x -= change;
        if (std::abs(change) <= 1e-16 * std::abs(x))
            break;
    }
    return x;
}

} // namespace ballrun
