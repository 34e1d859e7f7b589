// SPDX-License-Identifier: MIT
// Full iterations of the draw simulation (draw from a fresh pool copy, order,
// analyse) with the process-wide generator, and the parts on their own.
#include "draw.h"
#include "iteration.h"
#include "run_analysis.h"
#include "run_history.h"
#include "uniform_source.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

using namespace ballrun;

// Counts heap allocations, to show that an iteration makes none. (GCC 12
// takes the free() of this replaced pair for a mismatch.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> allocations{0};

void *operator new(std::size_t size)
{
    ++allocations;
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

static void BM_FullIteration(benchmark::State &bench)
{
    TallyState state;
    UniformSource &source = process_uniform_source(); // created and seeded beforehand
    const long allocations_before = allocations;
    for (auto _ : bench) {
        if (simulate_draw(state, source) == DrawOutcome::stop_condition)
            reset_tallies(state);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations());
    bench.counters["allocations_per_iteration"] =
        benchmark::Counter(static_cast<double>(allocations - allocations_before), benchmark::Counter::kAvgIterations);
}
// Repeated, for a mean and a median that the machine's other load sways less.
BENCHMARK(BM_FullIteration)->Repetitions(5);

static void BM_DrawNumbers(benchmark::State &bench)
{
    TallyState state;
    UniformSource &source = process_uniform_source();
    for (auto _ : bench) {
        NumberPool pool;
        draw_numbers(state, pool, source);
        benchmark::DoNotOptimize(state);
        if (tallies_full(state))
            reset_tallies(state);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_DrawNumbers);

static void BM_OrderAndAnalyse(benchmark::State &bench)
{
    TallyState state;
    NumberPool pool;
    draw_numbers(state, pool, process_uniform_source());
    const TallyState drawn = state;
    for (auto _ : bench) {
        state = drawn;
        order_numbers(state);
        benchmark::DoNotOptimize(analyse_runs(state));
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_OrderAndAnalyse);

static void BM_Generator(benchmark::State &bench)
{
    UniformSource &source = process_uniform_source();
    for (auto _ : bench)
        benchmark::DoNotOptimize(source.next_uniform());
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_Generator);

// What the run history adds to every draw: record() after each one, as the
// engine calls it, at draw counts that climb through the whole range.
static void BM_RecordHistory(benchmark::State &bench)
{
    RunHistory history;
    TallyState state;
    std::size_t largest_size = 0;
    for (auto _ : bench) {
        if (tallies_full(state)) {
            largest_size = std::max(largest_size, history.checkpoints().size());
            reset_tallies(state);
            history.clear();
        }
        ++state.draw_count;
        state.run_counts[1] = state.draw_count;
        state.run_counts[2] = state.draw_count >> 1;
        history.record(state);
        benchmark::DoNotOptimize(history.checkpoints().data());
    }
    bench.SetItemsProcessed(bench.iterations());
    bench.counters["checkpoints"] =
        static_cast<double>(std::max(largest_size, history.checkpoints().size()));
}
BENCHMARK(BM_RecordHistory);

BENCHMARK_MAIN();
