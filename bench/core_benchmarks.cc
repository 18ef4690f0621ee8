// Powers that repeat, and TORVEX's own functions beside the C library's, whose
// results they replace. The work that grows with n, in either extended type,
// is in extended_benchmarks.cc.

#include <benchmark/benchmark.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "core/powers.h"
#include "numerics/arctangent/arctangent.h"
#include "numerics/power/power_function.h"
#include "numerics/sine_cosine/sine_cosine.h"

namespace torvex {
namespace {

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

// The roots the C library's way, for comparison: the same formulas as
// RootSequence::root and from_polar, with powl's, sinl's and cosl's values.
void BM_ComputeRootsOnlyWithTheCLibrary(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const ComplexNumber z{3, 4};
  for (auto _ : state) {
    const float phi = static_cast<float>(argument(z));
    const auto rho =
        static_cast<float>(std::pow(double{modulus(z)}, static_cast<double>(1.0L / n)));
    for (std::int64_t k = 0; k < n; ++k) {
      const Extended two_k = 2.0L * static_cast<Extended>(k);
      const auto angle = static_cast<float>((Extended{phi} + Extended{kPi} * two_k) / n);
      const Extended r = std::fabs(Extended{rho});
      const auto rounded_cosine = static_cast<float>(std::cos(Extended{angle}));
      benchmark::DoNotOptimize(ComplexNumber{static_cast<float>(r * rounded_cosine),
                                             static_cast<float>(r * std::sin(Extended{angle}))});
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ComputeRootsOnlyWithTheCLibrary)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same list written plainly: the C library's roots, as above, each line
// by fprintf's "%f", to /dev/null. print_roots has the same lines to write.
void BM_PrintRootsWithPrintf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const ComplexNumber z{3, 4};
  std::FILE* dev_null = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    const float phi = static_cast<float>(argument(z));
    const auto rho =
        static_cast<float>(std::pow(double{modulus(z)}, static_cast<double>(1.0L / n)));
    std::fputc('\n', dev_null);
    for (std::int64_t k = 0; k < n; ++k) {
      const Extended two_k = 2.0L * static_cast<Extended>(k);
      const auto angle = static_cast<float>((Extended{phi} + Extended{kPi} * two_k) / n);
      const Extended r = std::fabs(Extended{rho});
      const auto re = static_cast<float>(r * static_cast<float>(std::cos(Extended{angle})));
      const auto im = static_cast<float>(r * std::sin(Extended{angle}));
      std::fprintf(dev_null, "%lld. pierwiastek %d. stopnia liczby 3+4_i:\n%f%+f_i\n",
                   static_cast<long long>(k + 1), n, double{re}, double{im});
    }
  }
  std::fclose(dev_null);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PrintRootsWithPrintf)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// 4096 inputs unless asked for more, each function taken of all of them per
// iteration.
std::vector<float> uniform_floats(unsigned seed, float low, float high, std::size_t count = 4096) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<float> value(low, high);
  std::vector<float> values(count);
  for (float& v : values) v = value(generator);
  return values;
}

// Angles as the roots have them, and quotients as the arguments do.
std::vector<float> angles_like_the_roots() { return uniform_floats(1, 0.0f, 6.2831855f); }
std::vector<float> quotients_like_the_arguments(std::size_t count) {
  return uniform_floats(2, -1.0f, 1.0f, count);
}

void BM_SineAndCosine(benchmark::State& state) {
  const std::vector<float> angles = angles_like_the_roots();
  for (auto _ : state) {
    for (const float a : angles) benchmark::DoNotOptimize(sine_and_cosine(a));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}
BENCHMARK(BM_SineAndCosine);

void BM_SineAndCosineOfTheCLibrary(benchmark::State& state) {
  const std::vector<float> angles = angles_like_the_roots();
  for (auto _ : state) {
    for (const float a : angles) {
      // One sincosl, as the compiler makes of the pair.
      benchmark::DoNotOptimize(std::sin(Extended{a}));
      benchmark::DoNotOptimize(std::cos(Extended{a}));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}
BENCHMARK(BM_SineAndCosineOfTheCLibrary);

// The arcs of 4096 quotients over and over, and of 2^20: too many for the
// processor to learn which way each one's branches go, as it never can for
// the one argument that a session asks for.
template <class Arc>
void arc_of_quotients(benchmark::State& state, Arc arc) {
  const std::vector<float> quotients =
      quotients_like_the_arguments(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (const float x : quotients) benchmark::DoNotOptimize(arc(x));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(quotients.size()));
}
void BM_Arcsine(benchmark::State& state) {
  arc_of_quotients(state, [](float x) { return arcsine(x); });
}
void BM_ArcsineOfTheCLibrary(benchmark::State& state) {
  arc_of_quotients(state, [](float x) { return std::atan2(Extended{x}, complement_root(x)); });
}
void BM_Arccosine(benchmark::State& state) {
  arc_of_quotients(state, [](float x) { return arccosine(x); });
}
void BM_ArccosineOfTheCLibrary(benchmark::State& state) {
  arc_of_quotients(state, [](float x) { return std::atan2(complement_root(x), Extended{x}); });
}
BENCHMARK(BM_Arcsine)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_ArcsineOfTheCLibrary)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Arccosine)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_ArccosineOfTheCLibrary)->Arg(4096)->Arg(1 << 20);

void BM_RootPower(benchmark::State& state) {
  for (auto _ : state) {
    for (int n = 2; n < 1026; ++n) {
      benchmark::DoNotOptimize(root_power(5.0f + static_cast<float>(n), 1.0 / n));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_RootPower);

void BM_PowOfTheCLibrary(benchmark::State& state) {
  for (auto _ : state) {
    for (int n = 2; n < 1026; ++n) {
      benchmark::DoNotOptimize(std::pow(5.0 + n, 1.0 / n));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_PowOfTheCLibrary);

}  // namespace
}  // namespace torvex

BENCHMARK_MAIN();
