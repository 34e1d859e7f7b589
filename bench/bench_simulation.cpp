// SPDX-License-Identifier: MIT
// Full iterations of the draw simulation (draw from a fresh pool copy, order,
// analyse) with the process-wide generator, and the parts on their own.
#include "draw.h"
#include "iteration.h"
#include "run_analysis.h"
#include "uniform_source.h"

#include <benchmark/benchmark.h>

using namespace ballrun;

static void BM_FullIteration(benchmark::State &bench)
{
    TallyState state;
    for (auto _ : bench) {
        if (simulate_draw(state) == DrawOutcome::stop_condition)
            reset_tallies(state);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_FullIteration);

static void BM_DrawNumbers(benchmark::State &bench)
{
    TallyState state;
    for (auto _ : bench) {
        NumberPool pool;
        draw_numbers(state, pool);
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
    draw_numbers(state, pool);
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
    UniformSource &source = uniform_source();
    for (auto _ : bench)
        benchmark::DoNotOptimize(source.next_uniform());
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_Generator);

BENCHMARK_MAIN();
