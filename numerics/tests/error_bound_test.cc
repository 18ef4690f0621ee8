// Each level's unrounded value against MPFR at far more bits: its relative
// error must stay within the bound that its level's error terms add up
// (the worst error in units of 2^-64n), at every level. The margin of the rounding
// is only as good as that bound, so this is what makes a decided result the
// correctly rounded one; comparing rounded results alone would hide an error
// far larger than the bound, which moves a rounding only near a midpoint.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "numerics/arctangent/arctangent_levels.h"
#include "numerics/power/power_function_levels.h"
#include "numerics/sine_cosine/sine_cosine_levels.h"
#include "numerics/testing/float_bits.h"
#include "numerics/testing/mpfr_reference.h"
#include "numerics/testing/random_floats.h"

namespace torvex {
namespace {

using testing::bits_of;
using testing::MpfrNumber;
using testing::random_nonzero_finite_float;

// significand 2^exponent, exactly, at 64n + 64 bits.
void set_scaled(mpfr_ptr out, const Scaled& value, bool negative) {
  mpfr_set_ui(out, 0, MPFR_RNDN);
  MpfrNumber limb(64);
  for (int i = 0; i < value.significand.limbs(); ++i) {
    mpfr_set_uj(limb.get(), value.significand[i], MPFR_RNDN);
    mpfr_mul_2si(limb.get(), limb.get(), -64 * (i + 1), MPFR_RNDN);
    mpfr_add(out, out, limb.get(), MPFR_RNDN);
  }
  mpfr_mul_2si(out, out, value.exponent, MPFR_RNDN);
  if (negative) mpfr_neg(out, out, MPFR_RNDN);
}

// |ours - reference| / |reference|, in units of 2^-64n.
double relative_error(mpfr_srcptr ours, mpfr_srcptr reference, int n) {
  MpfrNumber difference(64 * n + 256);
  mpfr_sub(difference.get(), ours, reference, MPFR_RNDN);
  mpfr_div(difference.get(), difference.get(), reference, MPFR_RNDN);
  mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
  mpfr_mul_2si(difference.get(), difference.get(), 64 * n, MPFR_RNDN);
  return mpfr_get_d(difference.get(), MPFR_RNDN);
}

// The first level computes in 128-bit fixed point, the others in n limbs.
sine_cosine_levels::Unrounded<Scaled> sine_and_cosine_unrounded(float angle, int n) {
  if (n == 2) {
    const auto wide = sine_cosine_levels::evaluate_first_level_unrounded(float_parts(angle));
    const auto as_scaled = [](const WideScaled& v) {
      return Scaled{as_fraction(v.significand), v.exponent};
    };
    return {as_scaled(wide.sine), wide.sine_negative, as_scaled(wide.cosine), wide.cosine_negative};
  }
  return sine_cosine_levels::evaluate_unrounded(float_parts(angle), n);
}

void expect_sine_and_cosine_within_their_bound(float angle, int n) {
  const sine_cosine_levels::Unrounded<Scaled> ours = sine_and_cosine_unrounded(angle, n);
  const std::uint64_t bound =
      n == 2 ? sine_cosine_levels::kFirstLevelWorstError : sine_cosine_levels::kWorstError;
  for (const bool sine : {true, false}) {
    MpfrNumber value(64 * n + 64), reference(64 * n + 192);
    set_scaled(value.get(), sine ? ours.sine : ours.cosine,
               sine ? ours.sine_negative : ours.cosine_negative);
    testing::mpfr_sine_or_cosine(reference.get(), angle, sine);
    const double error = relative_error(value.get(), reference.get(), n);
    ASSERT_LE(error, static_cast<double>(bound))
        << (sine ? "sine" : "cosine") << " of " << bits_of(angle) << " with " << n << " limbs";
  }
}

void expect_arctangent_within_its_bound(Extended y, Extended x, int n) {
  Scaled ours = arctangent_levels::evaluate_unrounded(extended_parts(y), extended_parts(x), n);
  std::uint64_t bound = arctangent_levels::kWorstError;
  if (n == 2) {
    // The first level's fixed-point path, where it takes the operands.
    WideScaled wide;
    if (arctangent_levels::evaluate_first_level_unrounded(extended_parts(y), extended_parts(x),
                                                          wide)) {
      ours = {as_fraction(wide.significand), wide.exponent};
      bound = arctangent_levels::kFirstLevelWorstError;
    }
  }
  MpfrNumber value(64 * n + 64), reference(64 * n + 192);
  set_scaled(value.get(), ours, extended_parts(y).negative);
  testing::mpfr_arctangent2(reference.get(), y, x);
  ASSERT_LE(relative_error(value.get(), reference.get(), n), static_cast<double>(bound))
      << "atan2 of " << bits_of(y) << ", " << bits_of(x) << " with " << n << " limbs";
}

void expect_power_within_its_bound(float base, double exponent, int n) {
  Scaled ours;
  if (n == 2) {
    const WideScaled wide = power_levels::evaluate_first_level_unrounded(base, exponent);
    ours = {as_fraction(wide.significand), wide.exponent};
  } else {
    ours = power_levels::evaluate_unrounded(base, exponent, n);
  }
  const std::uint64_t bound =
      n == 2 ? power_levels::kFirstLevelWorstError : power_levels::worst_error(n);
  MpfrNumber value(64 * n + 64), reference(64 * n + 192), a(24), b(53);
  set_scaled(value.get(), ours, false);
  mpfr_set_flt(a.get(), base, MPFR_RNDN);
  mpfr_set_d(b.get(), exponent, MPFR_RNDN);
  mpfr_pow(reference.get(), a.get(), b.get(), MPFR_RNDN);
  ASSERT_LE(relative_error(value.get(), reference.get(), n), static_cast<double>(bound))
      << bits_of(base) << " to the power " << exponent << " with " << n << " limbs";
}

void expect_every_function_within_its_bound(int n, int draws) {
  std::mt19937 generator(64 * n);
  for (int draw = 0; draw < draws; ++draw) {
    ASSERT_NO_FATAL_FAILURE(
        expect_sine_and_cosine_within_their_bound(random_nonzero_finite_float(generator), n));
    float x;
    do {
      x = random_nonzero_finite_float(generator);
    } while (!(std::fabs(x) < 1.0f));
    const Extended root = complement_root(x);
    ASSERT_NO_FATAL_FAILURE(expect_arctangent_within_its_bound(x, root, n));
    ASSERT_NO_FATAL_FAILURE(expect_arctangent_within_its_bound(root, x, n));
    float base;
    do {
      base = std::fabs(random_nonzero_finite_float(generator));
    } while (base == 1.0f);
    const double exponent = 1.0 / static_cast<double>(2 + generator() % 2147483646u);
    ASSERT_NO_FATAL_FAILURE(expect_power_within_its_bound(base, exponent, n));
  }
  // The arcsines whose reduced ratio is largest, halfway between two of the
  // first level's table points, against the smallest angles it takes.
  for (int k = 4; k < 64; ++k) {
    const float x = (static_cast<float>(k) + 0.5f) / 1024.0f;
    ASSERT_NO_FATAL_FAILURE(expect_arctangent_within_its_bound(x, complement_root(x), n));
  }
  // The inputs nearest a quarter turn, the table's edges and the tiny angles.
  for (const float angle : {0x1p-149f, 0x1p-8f, 0x1.fffffep-8f, 0x1p-7f, 1.5707964f, 3.4028235e38f,
                            16367173.0f * 0x1p72f, 0.0245436933f, 0.78539819f}) {
    ASSERT_NO_FATAL_FAILURE(expect_sine_and_cosine_within_their_bound(angle, n));
  }
}

TEST(ErrorBound, EveryLevelStaysWithinTheBoundItsTermsAddUp) {
  expect_every_function_within_its_bound(2, 20'000);
  expect_every_function_within_its_bound(4, 5'000);
  expect_every_function_within_its_bound(8, 1'000);
  expect_every_function_within_its_bound(16, 300);
  // Past the checked levels, where the power's bound grows with the limbs.
  expect_every_function_within_its_bound(32, 30);
  expect_every_function_within_its_bound(64, 10);
}

}  // namespace
}  // namespace torvex
