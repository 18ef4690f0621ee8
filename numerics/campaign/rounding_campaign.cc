// The campaign behind the claim that TORVEX's sine, cosine, arcsine, arccosine
// and powers are correctly rounded.
//
//   rounding_campaign sweep trigonometry|arcs FIRST LAST
//     Every float of the bit patterns FIRST to LAST (hexadecimal, inclusive)
//     through the first level of the evaluation: how many it left undecided (each of those,
//     and the inputs nearest a midpoint, checked against MPFR), and how many
//     results differ from the C library's sinl, cosl or atan2l.
//   rounding_campaign sample trigonometry|arcs|power|sqrt COUNT SEED
//     COUNT random inputs against MPFR: every result must equal MPFR's, and
//     for the first two the first level's error in the bits beyond the
//     64th is measured against MPFR at 192 bits.
//   rounding_campaign hard-cases power FIRST LAST
//     Every positive float of the bit patterns FIRST to LAST as a modulus,
//     to the power 1/n for every n of the roots' hard-case list: each one
//     the first level leaves undecided goes up the levels until one decides
//     and is checked against MPFR, with its distance from a midpoint; for
//     n = 2, 4, 8 and 16 the level must be no later than the proven one, and
//     the nearest a decided one came to a midpoint is kept for each n.
//
// A decided result is correct by the error bound of its evaluation, so the
// sweep and the sample together check every input. numerics/campaign/run runs it
// all, in resumable ranges.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "numerics/arctangent/arctangent.h"
#include "numerics/power/power_function.h"
#include "numerics/power/power_function_levels.h"
#include "numerics/sine_cosine/sine_cosine.h"
#include "numerics/testing/mpfr_reference.h"
#include "numerics/testing/random_floats.h"

namespace {

using torvex::Extended;
using torvex::same_bits;

using Reference = torvex::testing::MpfrNumber;

using torvex::testing::mpfr_arctangent2;
using torvex::testing::mpfr_sine_or_cosine;
using torvex::testing::random_finite_float;
using torvex::testing::rounded_to_extended;

// A nonzero value's distance from the nearest midpoint between two values
// of `bits` significant bits, in units in the last place of those, into
// `distance`, which holds as many bits as the value.
void distance_from_midpoint(mpfr_ptr distance, mpfr_srcptr value, int bits) {
  mpfr_abs(distance, value, MPFR_RNDN);
  mpfr_mul_2si(distance, distance, bits - mpfr_get_exp(value), MPFR_RNDN);
  mpfr_frac(distance, distance, MPFR_RNDN);
  mpfr_sub_d(distance, distance, 0.5, MPFR_RNDN);
  mpfr_abs(distance, distance, MPFR_RNDN);
}

// The true value's distance from the nearest 64-bit midpoint, in units of
// 2^-128 of its significand: what the first level reports as its margin.
std::uint64_t true_margin(mpfr_ptr precise) {
  if (mpfr_zero_p(precise)) return ~std::uint64_t{0};
  Reference t(256);
  distance_from_midpoint(t.get(), precise, 64);
  mpfr_mul_2si(t.get(), t.get(), 64, MPFR_RNDN);
  return mpfr_get_uj(t.get(), MPFR_RNDZ);
}

std::uint64_t difference(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : b - a; }

struct Tally {
  std::uint64_t inputs = 0;
  std::uint64_t differences = 0;
  std::uint64_t undecided = 0;
  std::uint64_t c_library_differences = 0;
  std::uint64_t largest_error = 0;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> hardest;

  void note_margin(std::uint64_t margin, std::uint32_t pattern) {
    hardest.emplace_back(margin, pattern);
    if (hardest.size() >= 256) trim();
  }
  void trim() {
    std::sort(hardest.begin(), hardest.end());
    if (hardest.size() > 16) hardest.resize(16);
  }
};

void report_difference(Tally& tally, const char* what, std::uint32_t pattern, Extended ours,
                       Extended expected) {
  ++tally.differences;
  std::printf("DIFFERENCE %s %08x ours %La MPFR %La\n", what, pattern, ours, expected);
}

// One float's sine and cosine against MPFR, at 192 bits.
void compare_trigonometry(float x, Tally& tally, bool measure) {
  const std::uint32_t pattern = std::bit_cast<std::uint32_t>(x);
  const torvex::SineAndCosineAtLevel fast = torvex::sine_and_cosine_at_level(x, 0);
  const torvex::SineAndCosine ours = torvex::sine_and_cosine(x);
  // A sample counts what the first level leaves undecided; a sweep counts it
  // itself, before it compares.
  if (measure && !fast.decided) ++tally.undecided;
  for (const bool sine : {true, false}) {
    Reference precise(192);
    mpfr_sine_or_cosine(precise.get(), x, sine);
    const Extended expected = rounded_to_extended(precise.get());
    if (!same_bits(sine ? ours.sine : ours.cosine, expected)) {
      report_difference(tally, sine ? "sine" : "cosine", pattern, sine ? ours.sine : ours.cosine,
                        expected);
    }
    if (measure) {
      const std::uint64_t margin = sine ? fast.sine.margin : fast.cosine.margin;
      tally.largest_error =
          std::max(tally.largest_error, difference(margin, true_margin(precise.get())));
    }
  }
}

void compare_arcs(float x, Tally& tally, bool measure) {
  const std::uint32_t pattern = std::bit_cast<std::uint32_t>(x);
  const Extended root = torvex::complement_root(x);
  bool undecided = false;
  for (const bool arcsine : {true, false}) {
    const Extended y = arcsine ? Extended{x} : root;
    const Extended along = arcsine ? root : Extended{x};
    const torvex::Rounded<Extended> fast = torvex::arctangent2_at_level(y, along, 0);
    const Extended ours = torvex::arctangent2(y, along);
    Reference precise(192);
    mpfr_arctangent2(precise.get(), y, along);
    const Extended expected = rounded_to_extended(precise.get());
    if (!same_bits(ours, expected)) {
      report_difference(tally, arcsine ? "arcsine" : "arccosine", pattern, ours, expected);
    }
    if (measure && fast.decided) {
      tally.largest_error =
          std::max(tally.largest_error, difference(fast.margin, true_margin(precise.get())));
    }
    undecided = undecided || !fast.decided;
  }
  if (measure && undecided) ++tally.undecided;
}

void sweep_trigonometry(std::uint32_t pattern, Tally& tally) {
  const float x = std::bit_cast<float>(pattern);
  if (std::isnan(x) || std::isinf(x)) return;
  ++tally.inputs;
  const torvex::SineAndCosineAtLevel fast = torvex::sine_and_cosine_at_level(x, 0);
  tally.note_margin(std::min(fast.sine.margin, fast.cosine.margin), pattern);
  if (!fast.decided) {
    ++tally.undecided;
    std::printf("UNDECIDED %08x\n", pattern);
    compare_trigonometry(x, tally, false);
  }
  const torvex::SineAndCosine ours = fast.decided
                                         ? torvex::SineAndCosine{fast.sine.value, fast.cosine.value}
                                         : torvex::sine_and_cosine(x);
  const Extended wide = x;
  if (!same_bits(sinl(wide), ours.sine) || !same_bits(cosl(wide), ours.cosine)) {
    ++tally.c_library_differences;
  }
}

void sweep_arcs(std::uint32_t pattern, Tally& tally) {
  const float x = std::bit_cast<float>(pattern);
  if (!(std::fabs(x) <= 1.0f)) return;  // beyond 1 both are the square root's NaN
  ++tally.inputs;
  const Extended root = torvex::complement_root(x);
  const torvex::Rounded<Extended> arcsine = torvex::arctangent2_at_level(x, root, 0);
  const torvex::Rounded<Extended> arccosine = torvex::arctangent2_at_level(root, x, 0);
  tally.note_margin(std::min(arcsine.margin, arccosine.margin), pattern);
  if (!arcsine.decided || !arccosine.decided) {
    ++tally.undecided;
    std::printf("UNDECIDED %08x\n", pattern);
    compare_arcs(x, tally, false);
  }
  if (!same_bits(atan2l(x, root), torvex::arctangent2(x, root)) ||
      !same_bits(atan2l(root, x), torvex::arctangent2(root, x))) {
    ++tally.c_library_differences;
  }
}

void sample(const std::string& function, std::uint64_t count, std::mt19937& generator,
            Tally& tally) {
  for (std::uint64_t draw = 0; draw < count; ++draw) {
    ++tally.inputs;
    if (function == "trigonometry") {
      compare_trigonometry(random_finite_float(generator), tally, true);
    } else if (function == "arcs") {
      float x;
      do {
        x = random_finite_float(generator);
      } while (!(std::fabs(x) <= 1.0f));
      compare_arcs(x, tally, true);
    } else if (function == "power") {
      // Every float m; n from 1 to 2^31 - 1, half of them small.
      const float base = std::fabs(random_finite_float(generator));
      const std::uint32_t n =
          draw % 2 == 0 ? 1 + generator() % 1024 : 1 + generator() % 2147483647u;
      const double exponent = static_cast<double>(1.0L / n);
      if (!torvex::root_power_at_level(base, exponent, 0).decided) ++tally.undecided;
      const double ours = torvex::root_power(base, exponent);
      const double expected = torvex::testing::reference_power(base, exponent);
      if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(ours)) {
        ++tally.differences;
        std::printf("DIFFERENCE power %a 1/%u ours %a MPFR %a\n", base, n, ours, expected);
      }
      if (std::pow(double{base}, exponent) != expected) ++tally.c_library_differences;
    } else {
      std::uint64_t bits = static_cast<std::uint64_t>(generator()) << 32 | generator();
      const double s = std::bit_cast<double>(bits >> 1);
      if (!std::isfinite(s)) continue;
      const double expected = torvex::testing::reference_square_root(s);
      if (std::bit_cast<std::uint64_t>(expected) !=
          std::bit_cast<std::uint64_t>(torvex::square_root_power(s))) {
        ++tally.differences;
        std::printf("DIFFERENCE sqrt %a\n", s);
      }
      if (std::pow(s, 0.5) != expected) ++tally.c_library_differences;
    }
  }
}

// The degrees of the hard-case search: 2 to 64, 2^k - 1 and 2^k + 1 up to
// 2^31, the five primes below 2^31 nearest it, and 2^31 - 1 itself. (1 is an
// exact case.)
std::vector<std::uint32_t> hard_case_degrees() {
  std::vector<std::uint32_t> degrees;
  for (std::uint32_t n = 2; n <= 64; ++n) degrees.push_back(n);
  for (int k = 7; k <= 31; ++k) {
    degrees.push_back((std::uint32_t{1} << k) - 1);
    if (k < 31) degrees.push_back((std::uint32_t{1} << k) + 1);
  }
  for (const std::uint32_t prime :
       {2147483629u, 2147483587u, 2147483579u, 2147483563u, 2147483549u}) {
    degrees.push_back(prime);
  }
  return degrees;
}

// The last level that power_function_levels.h proves to decide base^(1/n)
// for a power of two n, or -1 where no level is proven.
int proven_level(std::uint32_t n) {
  switch (n) {
    case 2:
    case 4:
      return 1;
    case 8:
      return 2;
    case 16:
      return 3;
    default:
      return -1;
  }
}

// base^exponent's distance from the nearest midpoint between two doubles,
// as log2 of the units in the last place, by MPFR at 600 bits.
double log2_distance_from_midpoint(float base, double exponent) {
  Reference a(24), b(53), power(600), distance(600);
  mpfr_set_flt(a.get(), base, MPFR_RNDN);
  mpfr_set_d(b.get(), exponent, MPFR_RNDN);
  mpfr_pow(power.get(), a.get(), b.get(), MPFR_RNDN);
  distance_from_midpoint(distance.get(), power.get(), 53);
  mpfr_log2(distance.get(), distance.get(), MPFR_RNDN);
  return mpfr_get_d(distance.get(), MPFR_RNDN);
}

void hard_cases(std::uint32_t first, std::uint32_t last, Tally& tally) {
  const std::vector<std::uint32_t> degrees = hard_case_degrees();
  std::vector<std::uint64_t> least_margin(degrees.size(), ~std::uint64_t{0});
  int highest_level = 0;
  for (std::uint64_t pattern = first; pattern <= last; ++pattern) {
    const float base = std::bit_cast<float>(static_cast<std::uint32_t>(pattern));
    if (!(base > 0.0f) || std::isinf(base) || base == 1.0f) continue;
    for (std::size_t d = 0; d < degrees.size(); ++d) {
      ++tally.inputs;
      const double exponent = static_cast<double>(1.0L / degrees[d]);
      const torvex::Rounded<double> fast = torvex::root_power_at_level(base, exponent, 0);
      if (fast.decided) {
        least_margin[d] = std::min(least_margin[d], fast.margin);
        continue;
      }
      ++tally.undecided;
      int level = 1;
      while (!torvex::root_power_at_level(base, exponent, level).decided) ++level;
      highest_level = std::max(highest_level, level);
      const double ours = torvex::root_power(base, exponent);
      if (std::bit_cast<std::uint64_t>(ours) !=
          std::bit_cast<std::uint64_t>(torvex::testing::reference_power(base, exponent))) {
        ++tally.differences;
        std::printf("DIFFERENCE power %a 1/%u\n", base, degrees[d]);
      }
      if (proven_level(degrees[d]) >= 0 && level > proven_level(degrees[d])) {
        ++tally.differences;
        std::printf("BEYOND THE PROVEN LEVEL %a 1/%u level %d\n", base, degrees[d], level);
      }
      std::printf("HARD power %a 1/%u level %d distance 2^%.2f ulp\n", base, degrees[d], level,
                  log2_distance_from_midpoint(base, exponent));
    }
  }
  // A decided margin m, in units of 2^-128 of a significand in [1/2, 1),
  // puts the true value at least m less the level's worst error from a
  // midpoint: (m - e) 2^-75 units in the last place of the double.
  constexpr auto kWorstError = static_cast<double>(torvex::power_levels::kFirstLevelWorstError);
  for (std::size_t d = 0; d < degrees.size(); ++d) {
    std::printf("NEAREST-DECIDED 1/%u at least 2^%.2f ulp\n", degrees[d],
                std::log2((static_cast<double>(least_margin[d]) - kWorstError) * 0x1p-75));
  }
  std::printf("HIGHEST-LEVEL %d\n", highest_level);
}

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s sweep trigonometry|arcs FIRST LAST\n"
               "       %s sample trigonometry|arcs|power|sqrt COUNT SEED\n"
               "       %s hard-cases power FIRST LAST\n",
               program, program, program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return usage(argv[0]);
  const std::string mode = argv[1];
  const std::string function = argv[2];
  Tally tally;
  if (mode == "sweep" && (function == "trigonometry" || function == "arcs")) {
    const std::uint64_t first = std::strtoull(argv[3], nullptr, 16);
    const std::uint64_t last = std::strtoull(argv[4], nullptr, 16);
    for (std::uint64_t pattern = first; pattern <= last; ++pattern) {
      if (function == "trigonometry") {
        sweep_trigonometry(static_cast<std::uint32_t>(pattern), tally);
      } else {
        sweep_arcs(static_cast<std::uint32_t>(pattern), tally);
      }
    }
    // The inputs nearest a midpoint are checked against MPFR as well.
    tally.trim();
    for (const auto& [margin, pattern] : tally.hardest) {
      const float x = std::bit_cast<float>(pattern);
      if (function == "trigonometry") {
        compare_trigonometry(x, tally, false);
      } else {
        compare_arcs(x, tally, false);
      }
      std::printf("HARDEST %s %08x margin %llu\n", function.c_str(), pattern,
                  static_cast<unsigned long long>(margin));
    }
  } else if (mode == "hard-cases" && function == "power") {
    hard_cases(static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 16)),
               static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 16)), tally);
  } else if (mode == "sample") {
    std::mt19937 generator(static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10)));
    sample(function, std::strtoull(argv[3], nullptr, 10), generator, tally);
  } else {
    return usage(argv[0]);
  }
  std::printf(
      "%s %s %s %s inputs %llu differences %llu undecided %llu c-library-differences %llu "
      "largest-error %llu\n",
      mode.c_str(), function.c_str(), argv[3], argv[4],
      static_cast<unsigned long long>(tally.inputs),
      static_cast<unsigned long long>(tally.differences),
      static_cast<unsigned long long>(tally.undecided),
      static_cast<unsigned long long>(tally.c_library_differences),
      static_cast<unsigned long long>(tally.largest_error));
  return tally.differences == 0 ? 0 : 1;
}
