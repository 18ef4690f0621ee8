// The work that grows with n, power and print_roots, whose every step computes
// in Extended. This file is compiled twice into one benchmark program: with the
// x87's long double, and against the core built with TORVEX's own software type
// (its namespace renamed, see bench/CMakeLists.txt), each benchmark's name
// ending in the type it ran with, so that one run weighs the two.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/powers.h"
#include "numerics/extended/extended.h"
#include "text/text_output.h"

namespace torvex {
namespace {

#if TORVEX_EXTENDED_IS_LONG_DOUBLE
constexpr const char* kExtendedType = "/x87";
#else
constexpr const char* kExtendedType = "/software";
#endif

void report_per_step(benchmark::State& state, int n) {
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(n - 1) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 0.6+0.8i neither vanishes, overflows nor repeats: every step is taken.
void power_every_step(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(power({0.6f, 0.8f}, n));
  report_per_step(state, n);
}

// The same chain of multiplications written plainly, with no search for repeats.
void plain_multiplication_loop(benchmark::State& state) {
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

// The same million roots computed and dropped, in batches as print_roots
// computes them: what the list costs without its text. print_roots should
// stay close to this.
void compute_roots_only(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr auto kBatch = static_cast<std::int64_t>(RootSequence::kBatch);
  ComplexNumber batch[kBatch];
  for (auto _ : state) {
    const RootSequence roots({3, 4}, n);
    for (std::int64_t first = 0; first < n; first += kBatch) {
      const auto count = static_cast<std::size_t>(std::min(kBatch, n - first));
      roots.roots(first, {batch, count});
      benchmark::DoNotOptimize(batch);
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// /dev/null, written as the program writes standard output: each block by
// fwrite, with no buffer of stdio's.
class DevNull : public OutputDevice {
 public:
  DevNull() : file_(std::fopen("/dev/null", "w")) { std::setvbuf(file_, nullptr, _IONBF, 0); }
  ~DevNull() override { std::fclose(file_); }
  DevNull(const DevNull&) = delete;
  DevNull& operator=(const DevNull&) = delete;
  bool write(const char* bytes, std::size_t size) override {
    return std::fwrite(bytes, 1, size, file_) == size;
  }

 private:
  std::FILE* file_;
};

// A million roots written to /dev/null, as the program writes them to a file:
// on two threads where there are two, so timed by the clock on the wall.
void print_roots_to_dev_null(benchmark::State& state, ListThreads threads) {
  DevNull dev_null;
  TextOutput out(dev_null);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    print_roots(out, {3, 4}, n, threads);
    out.flush();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void print_roots_on_available_threads(benchmark::State& state) {
  print_roots_to_dev_null(state, ListThreads::kTwoWhereThereAreTwo);
}
void print_roots_on_one_thread(benchmark::State& state) {
  print_roots_to_dev_null(state, ListThreads::kOne);
}

void register_benchmark(const char* name, void (*function)(benchmark::State&), int n) {
  benchmark::RegisterBenchmark((std::string(name) + kExtendedType).c_str(), function)
      ->Arg(n)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

const bool registered = [] {
  register_benchmark("BM_PowerEveryStep", power_every_step, 10'000'000);
  register_benchmark("BM_PlainMultiplicationLoop", plain_multiplication_loop, 10'000'000);
  register_benchmark("BM_ComputeRootsOnly", compute_roots_only, 1'000'000);
  register_benchmark("BM_PrintRootsToDevNull", print_roots_on_available_threads, 1'000'000);
  register_benchmark("BM_PrintRootsToDevNullOnOneThread", print_roots_on_one_thread, 1'000'000);
  return true;
}();

}  // namespace
}  // namespace torvex
