#include "numerics/arctangent/arctangent.h"

#include <cstdint>

#include "numerics/arctangent/arctangent_levels.h"
#include "numerics/base/levels.h"

namespace torvex {
namespace {

auto evaluation(const ExtendedParts& y, const ExtendedParts& x) {
  return first_level_then(
      [&y, &x] { return arctangent_levels::evaluate_first_level(y, x); },
      [&y, &x](auto limbs) { return arctangent_levels::evaluate<decltype(limbs)::value>(y, x); });
}

// The results that need no evaluation, which every level gives alike: a NaN
// operand is its own result, and atan2(+-0, x) for x >= +0 is y itself. No
// other atan2 of finite operands is rational (atan of a nonzero rational is
// not), so no other value lies on a midpoint.
bool exact_case(Extended y, Extended x, Rounded<Extended>& value) {
  constexpr std::uint64_t kFar = ~std::uint64_t{0};
  if (is_nan(y) || is_nan(x)) {
    value = {is_nan(y) ? y : x, true, kFar};
    return true;
  }
  if (y == Extended{0} && !extended_parts(x).negative) {
    value = {y, true, kFar};
    return true;
  }
  return false;
}

}  // namespace

Rounded<Extended> arctangent2_at_level(Extended y, Extended x, int level) {
  Rounded<Extended> value;
  if (exact_case(y, x, value)) return value;
  const ExtendedParts y_parts = extended_parts(y);
  const ExtendedParts x_parts = extended_parts(x);
  return evaluate_at_level(level, evaluation(y_parts, x_parts));
}

namespace {

// Both operands normal numbers: neither a NaN nor a zero, so that no exact
// case applies. Told from the bits, which the evaluation takes apart anyway,
// rather than by the processor's comparisons.
bool both_normal(const Extended& y, const Extended& x) {
  const auto normal = [](ExtendedBits bits) {
    return x87::is_normal(bits.sign_and_exponent, bits.significand);
  };
  return normal(bits_of_extended(y)) && normal(bits_of_extended(x));
}

}  // namespace

Extended arctangent2_from_level(Extended y, Extended x, int first_level) {
  Rounded<Extended> value;
  if (!both_normal(y, x) && exact_case(y, x, value)) return value.value;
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
