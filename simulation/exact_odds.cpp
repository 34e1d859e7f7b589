// SPDX-License-Identifier: MIT
#include "exact_odds.h"

#include "draw.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <numeric>

namespace ballrun {

namespace {

using Counts = std::array<std::uint64_t, numbers_per_draw + 1>;

constexpr int highest_number = static_cast<int>(number_pool.size() / 2);

// A pick from a pool of P numbers falls on the smallest with weight 1.5, on
// the largest with 0.5 and on each other with 2, out of 2P - 2. Doubled, the
// weights are whole: 3, 1 and 4 out of 4P - 4.
constexpr std::uint64_t smallest_weight = 3;
constexpr std::uint64_t largest_weight = 1;
constexpr std::uint64_t middle_weight = 4;

// The denominator common to every picking order: the product of the doubled
// totals over the six picks, from a pool of 49 down to a pool of 44.
constexpr std::uint64_t order_total()
{
    std::uint64_t total = 1;
    for (int picked = 0; picked < numbers_per_draw; ++picked)
        total *= 4 * static_cast<std::uint64_t>(highest_number - picked) - 4;
    return total;
}

constexpr std::uint64_t set_count()
{
    std::uint64_t count = 1;
    for (int k = 1; k <= numbers_per_draw; ++k)
        count = count * static_cast<std::uint64_t>(highest_number - numbers_per_draw + k) / static_cast<std::uint64_t>(k);
    return count;
}

// Reduction only makes a total smaller, so these bound every total handed out.
constexpr std::uint64_t largest_for_percent = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 100);
static_assert(order_total() <= largest_for_percent, "100 * total must fit in a std::int64_t");
static_assert(set_count() <= largest_for_percent, "100 * total must fit in a std::int64_t");

// The sum, over the 720 orders in which a set can be picked, of the product
// of the doubled pick weights: the set's probability times order_total().
// A pick is the smallest left exactly when every number below it has been
// picked already, and the largest left likewise from above, so the sum
// depends on the set only through a, how many of 1, 2, 3, ... it holds, and
// b, how many of 49, 48, 47, ... it holds. Any set with those a and b gives
// it; this one takes the numbers just above a + 1 for the rest.
std::uint64_t order_weight_sum(int a, int b)
{
    std::array<int, numbers_per_draw> set{};
    int next = 0;
    for (int number = 1; number <= a; ++number)
        set[next++] = number;
    for (int number = a + 2; next < numbers_per_draw - b; ++number)
        set[next++] = number;
    for (int number = highest_number - b + 1; number <= highest_number; ++number)
        set[next++] = number;

    std::uint64_t sum = 0;
    do {
        std::array<bool, highest_number + 2> picked{};
        std::uint64_t product = 1;
        for (const int number : set) {
            int smallest = 1;
            while (picked[static_cast<std::size_t>(smallest)])
                ++smallest;
            int largest = highest_number;
            while (picked[static_cast<std::size_t>(largest)])
                --largest;
            product *= number == smallest ? smallest_weight : number == largest ? largest_weight : middle_weight;
            picked[static_cast<std::size_t>(number)] = true;
        }
        sum += product;
    } while (std::next_permutation(set.begin(), set.end()));
    return sum;
}

// How many ways there are to choose `chosen` of `length` numbers in a row
// with no run longer than max_run. The numbers left out split the row into
// length - chosen + 1 gaps, and a choice is the same thing as a count for
// each gap (its run), adding up to `chosen`: ways[j] counts the ways to fill
// the gaps so far with j numbers.
std::uint64_t choices_with_runs_at_most(int length, int chosen, int max_run)
{
    Counts ways{};
    ways[0] = 1;
    for (int gap = 0; gap < length - chosen + 1; ++gap) {
        Counts more{};
        for (int j = 0; j <= chosen; ++j) {
            for (int in_gap = 0; in_gap <= max_run && j + in_gap <= chosen; ++in_gap)
                more[static_cast<std::size_t>(j + in_gap)] += ways[static_cast<std::size_t>(j)];
        }
        ways = more;
    }
    return ways[static_cast<std::size_t>(chosen)];
}

Odds reduced(std::uint64_t favourable, std::uint64_t total)
{
    const std::uint64_t divisor = std::gcd(favourable, total);
    return {favourable / divisor, total / divisor};
}

// P(longest run >= k) from the counts of exactly k, out of total.
RunOdds at_least(const Counts &exactly, std::uint64_t total)
{
    RunOdds odds{};
    std::uint64_t favourable = 0;
    for (int k = numbers_per_draw; k >= 0; --k) {
        favourable += exactly[static_cast<std::size_t>(k)];
        odds[static_cast<std::size_t>(k)] = reduced(favourable, total);
    }
    return odds;
}

struct ExactOdds
{
    Counts sets_by_longest_run;
    RunOdds draw_rule;
    RunOdds fair;
};

ExactOdds work_out()
{
    // Each set falls into a class by a and b (see order_weight_sum); with
    // a < 6, a + 1 is not in the set, nor is 49 - b with b < 6, so the rest,
    // 6 - a - b numbers, lie anywhere in a + 2 .. 48 - b. The set's longest
    // run is the longest of a, b and the longest run among the rest.
    Counts sets{};
    Counts weighted{}; // in units of 1 / order_total()
    for (int a = 0; a <= numbers_per_draw; ++a) {
        for (int b = 0; a + b <= numbers_per_draw; ++b) {
            const int rest = numbers_per_draw - a - b;
            const int room = highest_number - 2 - a - b;
            const std::uint64_t weight = order_weight_sum(a, b);
            std::uint64_t up_to_shorter = 0;
            for (int rest_longest = 0; rest_longest <= rest; ++rest_longest) {
                const std::uint64_t up_to = choices_with_runs_at_most(room, rest, rest_longest);
                const auto longest = static_cast<std::size_t>(std::max({a, b, rest_longest}));
                sets[longest] += up_to - up_to_shorter;
                weighted[longest] += (up_to - up_to_shorter) * weight;
                up_to_shorter = up_to;
            }
        }
    }
    // Every set counted once; the probabilities of all sets add up to 1.
    assert(std::accumulate(sets.begin(), sets.end(), std::uint64_t{0}) == set_count());
    assert(std::accumulate(weighted.begin(), weighted.end(), std::uint64_t{0}) == order_total());
    return {sets, at_least(weighted, order_total()), at_least(sets, set_count())};
}

const ExactOdds &exact_odds()
{
    static const ExactOdds odds = work_out();
    return odds;
}

} // namespace

const RunOdds &draw_rule_run_odds()
{
    return exact_odds().draw_rule;
}

const RunOdds &fair_draw_run_odds()
{
    return exact_odds().fair;
}

const std::array<std::uint64_t, numbers_per_draw + 1> &sets_by_longest_run()
{
    return exact_odds().sets_by_longest_run;
}

} // namespace ballrun
