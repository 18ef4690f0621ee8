#include "numerics/sine_cosine/sine_cosine.h"

#include <cstdint>

#include "numerics/base/levels.h"
#include "numerics/sine_cosine/sine_cosine_levels.h"

namespace torvex {
namespace {

auto evaluation(const BinaryParts& parts) {
  return first_level_then(
      [&parts] { return sine_cosine_levels::evaluate_first_level(parts); },
      [&parts](int limbs) { return sine_cosine_levels::evaluate(parts, limbs); });
}

bool exact_case(float angle, const BinaryParts& parts, SineAndCosineAtLevel& values) {
  constexpr std::uint64_t kFar = ~std::uint64_t{0};
  if (!parts.is_finite) {
    // Of an infinity, the default NaN; of a NaN, that NaN, quieted.
    const Extended not_a_number = parts.is_nan ? Extended{angle} : default_not_a_number();
    values = {{not_a_number, true, kFar}, {not_a_number, true, kFar}, true};
    return true;
  }
  if (angle == 0.0f) {
    // sin(+-0) = +-0 and cos 0 = 1 exactly: the only float whose sine or
    // cosine is a rational number, so that no other value lies on a midpoint.
    values = {{Extended{angle}, true, kFar}, {Extended{1}, true, kFar}, true};
    return true;
  }
  return false;
}

}  // namespace

SineAndCosineAtLevel sine_and_cosine_at_level(float angle, int level) {
  const BinaryParts parts = float_parts(angle);
  SineAndCosineAtLevel values;
  if (exact_case(angle, parts, values)) return values;
  return evaluate_at_level(level, evaluation(parts));
}

SineAndCosine sine_and_cosine_from_level(float angle, int first_level) {
  const BinaryParts parts = float_parts(angle);
  SineAndCosineAtLevel values;
  if (exact_case(angle, parts, values)) return {values.sine.value, values.cosine.value};
  if (first_level == 0) {
    SineAndCosine result;
    if (sine_cosine_levels::place_first_level(parts, result)) return result;
    first_level = 1;
  }
  values = first_decided(first_level, evaluation(parts));
  return {values.sine.value, values.cosine.value};
}

SineAndCosine sine_and_cosine(float angle) { return sine_and_cosine_from_level(angle, 0); }

}  // namespace torvex
