#include "numerics/arctangent/arctangent.h"

#include <cstdint>

#include "numerics/arctangent/arctangent_levels.h"
#include "numerics/base/levels.h"
#include "numerics/base/wide.h"

namespace torvex {
namespace {

auto evaluation(const ExtendedParts& y, const ExtendedParts& x) {
  return first_level_then([&y, &x] { return arctangent_levels::evaluate_first_level(y, x); },
                          [&y, &x](int limbs) { return arctangent_levels::evaluate(y, x, limbs); });
}

constexpr std::uint64_t kFar = ~std::uint64_t{0};

// A quotient t = y / x (x positive) below 2^-16381: the least binade of the
// normals, where the format's grid is u = 2^-16445 throughout, and the
// subnormals and zero below it. atan t = t - t^3/3 + ... lies t^3/3 below t.
// A midpoint m of the grid that t is not on lies farther: y - m x is a
// nonzero multiple of the least units of y (2^e_y) and of m x (u x 2^-65
// at least), so |t - m| >= min(2^e_y, u x 2^-65) / x, which is at least
// 2^-66 u, or 2^(e_y - e_x - 64) where that is less, against a t^3 below
// 2^(3 (e_y - e_x) + 3) with e_y - e_x <= -16380. So atan2 is t rounded to
// the grid, except that a t on a midpoint (or on half the least unit) rounds
// toward zero, since the arctangent lies just below it. Nothing when t is
// larger.
bool tiny_quotient(const ExtendedParts& y_parts, const ExtendedParts& x_parts, Extended& value) {
  const arctangent_levels::Magnitude y = arctangent_levels::magnitude_of(y_parts);
  const arctangent_levels::Magnitude x = arctangent_levels::magnitude_of(x_parts);
  // q = (y / x) 2^-64 or 2^-63 in [2^63, 2^64), so that y / x = q 2^scale.
  const bool y_smaller = y.significand < x.significand;
  const WordQuotient q =
      y_smaller ? divide_by_word(y.significand, 0, x.significand)
                : divide_by_word(y.significand >> 1, y.significand << 63, x.significand);
  const int scale = y.exponent - x.exponent - (y_smaller ? 64 : 63);
  constexpr int kGrid = -16445;
  if (scale > kGrid) return false;
  // Whole units of 2^-16445: q 2^-dropped, and what is dropped against half
  // a unit.
  const int dropped = kGrid - scale;
  // With nothing dropped, the remainder alone decides, against half the
  // divisor; a dropped part beyond half a unit, or on it with a remainder,
  // rounds up; with more than 64 bits dropped the quotient lies below half
  // a unit.
  const std::uint64_t units = dropped >= 64 ? 0 : q.quotient >> dropped;
  bool up = false;
  if (dropped == 0) {
    up = q.remainder > x.significand - q.remainder;
  } else if (dropped <= 64) {
    const UnsignedWide rest = UnsignedWide{q.quotient} << (128 - dropped) >> (128 - dropped);
    const UnsignedWide half = UnsignedWide{1} << (dropped - 1);
    up = rest > half || (rest == half && q.remainder != 0);
  }
  std::uint16_t biased = 0;
  std::uint64_t significand = units + (up ? 1 : 0);
  if (up && units == ~std::uint64_t{0}) {
    significand = x87::kIntegerBit;
    biased = 2;
  } else if ((significand & x87::kIntegerBit) != 0) {
    biased = 1;
  }
  value = extended_from_bits(
      {static_cast<std::uint16_t>((y_parts.negative ? 0x8000 : 0) | biased), significand});
  return true;
}

// The results that need no evaluation, which every level gives alike:
// - a NaN operand gives its NaN, quieted, and of two the one the x87 gives
//   for any of its operations on them;
// - atan2(+-0, x) for x >= +0 is y itself, and atan2(y, +inf) for a finite y
//   is zero of y's sign;
// - a quotient below the normal range, as tiny_quotient says.
// No other atan2 of finite operands is rational (atan of a nonzero rational
// is not), so no other value lies on a midpoint.
bool exact_case(Extended y, Extended x, Rounded<Extended>& value) {
  if (is_nan(y) || is_nan(x)) {
    // Any operation of the format on the two chooses that NaN, and quiets it.
    value = {y + x, true, kFar};
    return true;
  }
  const ExtendedBits y_bits = bits_of_extended(y);
  const ExtendedBits x_bits = bits_of_extended(x);
  const ExtendedParts y_parts = extended_parts(y_bits);
  const ExtendedParts x_parts = extended_parts(x_bits);
  if (x_parts.negative) return false;
  const bool y_infinite = (y_bits.sign_and_exponent & 0x7fff) == x87::kMaximumExponent;
  const bool x_infinite = (x_bits.sign_and_exponent & 0x7fff) == x87::kMaximumExponent;
  if (y == Extended{0}) {
    value = {y, true, kFar};
    return true;
  }
  if (y_infinite) return false;
  if (x_infinite) {
    value = {y_parts.negative ? -Extended{0} : Extended{0}, true, kFar};
    return true;
  }
  if (x == Extended{0}) return false;
  Extended tiny;
  if (!tiny_quotient(y_parts, x_parts, tiny)) return false;
  value = {tiny, true, kFar};
  return true;
}

bool infinite(Extended v) {
  return (bits_of_extended(v).sign_and_exponent & 0x7fff) == x87::kMaximumExponent;
}

// An infinite operand, once no exact case applies, angles as a finite pair
// whose evaluation gives the same angle: +-inf against a finite x is +-1
// against +0 (+-pi/2), a finite y against -inf is +-0 against -1 (+-pi), and
// two infinities are +-1 against +-1 (+-pi/4, +-3pi/4).
void replace_infinities(Extended& y, Extended& x) {
  const bool y_infinite = infinite(y);
  const bool x_infinite = infinite(x);
  if (!y_infinite && !x_infinite) return;
  const Extended y_sign = extended_parts(y).negative ? Extended{-1} : Extended{1};
  const Extended x_sign = extended_parts(x).negative ? Extended{-1} : Extended{1};
  if (y_infinite && x_infinite) {
    y = y_sign;
    x = x_sign;
  } else if (y_infinite) {
    y = y_sign;
    x = Extended{0};
  } else {
    y = y_sign * Extended{0};
    x = Extended{-1};
  }
}

}  // namespace

Rounded<Extended> arctangent2_at_level(Extended y, Extended x, int level) {
  Rounded<Extended> value;
  if (exact_case(y, x, value)) return value;
  replace_infinities(y, x);
  const ExtendedParts y_parts = extended_parts(y);
  const ExtendedParts x_parts = extended_parts(x);
  return evaluate_at_level(level, evaluation(y_parts, x_parts));
}

namespace {

// Both operands normal numbers whose quotient is no less than the normal
// range's least binade allows, so that no exact case applies. Told from the
// bits, which the evaluation takes apart anyway, rather than by the
// processor's comparisons. The arguments of the arcs always are.
bool both_normal(const Extended& y, const Extended& x) {
  const ExtendedBits y_bits = bits_of_extended(y);
  const ExtendedBits x_bits = bits_of_extended(x);
  constexpr int kLeastExponentGap = -16380;
  return x87::is_normal(y_bits.sign_and_exponent, y_bits.significand) &&
         x87::is_normal(x_bits.sign_and_exponent, x_bits.significand) &&
         (y_bits.sign_and_exponent & 0x7fff) - (x_bits.sign_and_exponent & 0x7fff) >=
             kLeastExponentGap;
}

}  // namespace

Extended arctangent2_from_level(Extended y, Extended x, int first_level) {
  Rounded<Extended> value;
  if (!both_normal(y, x)) {
    if (exact_case(y, x, value)) return value.value;
    replace_infinities(y, x);
  }
  if (first_level == 0) {
    const arctangent_levels::FirstLevelBits first =
        arctangent_levels::evaluate_first_level_of_bits(bits_of_extended(y), bits_of_extended(x));
    if (first.decided) {
      return extended_from_bits_by_arithmetic(
          {static_cast<std::uint16_t>(first.sign_and_exponent), first.significand});
    }
    first_level = 1;
  }
  const ExtendedParts y_parts = extended_parts(y);
  const ExtendedParts x_parts = extended_parts(x);
  return first_decided(first_level, evaluation(y_parts, x_parts)).value;
}

Extended arctangent2(Extended y, Extended x) { return arctangent2_from_level(y, x, 0); }

}  // namespace torvex
