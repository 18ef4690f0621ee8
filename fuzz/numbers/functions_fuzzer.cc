// TORVEX's correctly rounded functions against MPFR: the sine and cosine of
// the float in the first bytes, atan2 of two Extended values in the encodings
// every platform's type holds, and the root power of a float base to the power
// 1/n. Every result must be MPFR's, rounded to nearest the same way.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "numerics/arctangent/arctangent.h"
#include "numerics/base/bit_cast.h"
#include "numerics/power/power_function.h"
#include "numerics/sine_cosine/sine_cosine.h"
#include "numerics/testing/mpfr_reference.h"

namespace {

using torvex::Extended;

// A finite, normal or zero Extended from ten bytes: the exponent kept within
// the range the functions' arguments take.
Extended finite_extended(const std::uint8_t* bytes) {
  std::uint16_t sign_and_exponent;
  std::uint64_t significand;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_and_exponent, bytes + 8, 2);
  const int exponent = (sign_and_exponent & 0x7fff) % 0x7ffe;
  if (exponent == 0) return Extended{0};
  return torvex::extended_from_bits(
      {static_cast<std::uint16_t>((sign_and_exponent & 0x8000) | exponent),
       significand | std::uint64_t{1} << 63});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 4) {
    float angle;
    std::memcpy(&angle, data, 4);
    if (std::isfinite(angle)) {
      const torvex::SineAndCosine ours = torvex::sine_and_cosine(angle);
      if (!torvex::same_bits(ours.sine, torvex::testing::reference_sine(angle))) std::abort();
      if (!torvex::same_bits(ours.cosine, torvex::testing::reference_cosine(angle))) std::abort();
    }
  }
  if (size >= 20) {
    const Extended y = finite_extended(data);
    const Extended x = finite_extended(data + 10);
    if (!torvex::same_bits(torvex::arctangent2(y, x),
                           torvex::testing::reference_arctangent2(y, x))) {
      std::abort();
    }
  }
  if (size >= 8) {
    float base;
    std::uint32_t n;
    std::memcpy(&base, data, 4);
    std::memcpy(&n, data + 4, 4);
    base = std::fabs(base);
    const double exponent = 1.0 / static_cast<double>(n % 2147483647u + 1);
    if (std::isfinite(base) &&
        torvex::bit_cast<std::uint64_t>(torvex::root_power(base, exponent)) !=
            torvex::bit_cast<std::uint64_t>(torvex::testing::reference_power(base, exponent))) {
      std::abort();
    }
  }
  return 0;
}
