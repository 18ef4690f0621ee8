// Speed of the two operations whose work grows with n: power and print_roots.

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdint>
#include <fstream>

#include "core/powers.h"

namespace torvex {
namespace {

void report_per_step(benchmark::State& state, int n) {
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(n - 1) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Powers that vanish, overflow or cycle: the repeat is found and skipped.
void BM_PowerThatRepeats(benchmark::State& state, ComplexNumber z) {
  for (auto _ : state) benchmark::DoNotOptimize(power(z, INT_MAX));
}
BENCHMARK_CAPTURE(BM_PowerThatRepeats, two, ComplexNumber{2, 0});
BENCHMARK_CAPTURE(BM_PowerThatRepeats, half, ComplexNumber{0.5f, 0});
BENCHMARK_CAPTURE(BM_PowerThatRepeats, i, ComplexNumber{0, 1});
BENCHMARK_CAPTURE(BM_PowerThatRepeats, minus_one, ComplexNumber{-1, 0});
BENCHMARK_CAPTURE(BM_PowerThatRepeats, one_plus_i, ComplexNumber{1, 1});
BENCHMARK_CAPTURE(BM_PowerThatRepeats, zero, ComplexNumber{0, 0});
BENCHMARK_CAPTURE(BM_PowerThatRepeats, infinity, ComplexNumber{__builtin_inff(), 0});

// 0.6+0.8i neither vanishes, overflows nor repeats: every step is taken.
void BM_PowerEveryStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(power({0.6f, 0.8f}, n));
  report_per_step(state, n);
}
BENCHMARK(BM_PowerEveryStep)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The same chain of multiplications written plainly, with no search for repeats.
void BM_PlainMultiplicationLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const Extended a = 0.6f;
    const Extended b = 0.8f;
    Extended re = a;
    Extended im = b;
    for (int step = 1; step < n; ++step) {
      const Extended next_re = a * re - b * im;
      im = a * im + b * re;
      re = next_re;
    }
    benchmark::DoNotOptimize(re);
    benchmark::DoNotOptimize(im);
  }
  report_per_step(state, n);
}
BENCHMARK(BM_PlainMultiplicationLoop)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The same million roots computed and dropped: what the list costs without its
// text. print_roots should stay close to this.
void BM_ComputeRootsOnly(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const RootSequence roots({3, 4}, n);
    for (std::int64_t k = 0; k < n; ++k) benchmark::DoNotOptimize(roots.root(k));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ComputeRootsOnly)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A million roots written to /dev/null, as the program writes them to a file.
void BM_PrintRootsToDevNull(benchmark::State& state) {
  std::ofstream dev_null("/dev/null");
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) print_roots(dev_null, {3, 4}, n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PrintRootsToDevNull)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvex

BENCHMARK_MAIN();
