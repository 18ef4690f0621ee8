#include "numerics/power/power_function.h"

#include <cmath>
#include <cstdint>

#include "numerics/base/levels.h"
#include "numerics/extended/extended.h"
#include "numerics/power/power_function_levels.h"

namespace torvex {
namespace {

auto evaluation(float base, double exponent) {
  return first_level_then(
      [base, exponent] { return power_levels::evaluate_first_level(base, exponent); },
      [base, exponent](int limbs) { return power_levels::evaluate(base, exponent, limbs); });
}

// The x87 and SSE default NaN: quiet, sign set.
double default_not_a_double() { return static_cast<double>(default_not_a_number()); }

// The cases that need no evaluation; false when there are none.
bool special_case(float base, double exponent, double& value) {
  if (!(exponent > 0.0 && exponent <= 1.0)) {
    value = default_not_a_double();
    return true;
  }
  if (std::isnan(base) || exponent == 1.0 || base == 0.0f || base == 1.0f) {
    // pow keeps a NaN's payload, base^1 is the base and 1^y is 1; +-0 gives +0
    // unless the exponent is 1.
    value = base == 0.0f && exponent != 1.0 ? 0.0 : double{base};
    return true;
  }
  if (base < 0.0f) {
    value = std::isinf(base) ? INFINITY : default_not_a_double();
    return true;
  }
  if (std::isinf(base)) {
    value = INFINITY;
    return true;
  }
  return false;
}

}  // namespace

double square_root_power(double s) {
  if (s == 0.0) return 0.0;
  if (s == -INFINITY) return INFINITY;
  return std::sqrt(s);
}

Rounded<double> root_power_at_level(float base, double exponent, int level) {
  double value;
  if (special_case(base, exponent, value)) return {value, true, ~std::uint64_t{0}};
  return evaluate_at_level(level, evaluation(base, exponent));
}

double root_power_from_level(float base, double exponent, int first_level) {
  double value;
  if (special_case(base, exponent, value)) return value;
  return first_decided(first_level, evaluation(base, exponent)).value;
}

double root_power(float base, double exponent) { return root_power_from_level(base, exponent, 0); }

}  // namespace torvex
