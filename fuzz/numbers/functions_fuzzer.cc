// TORVEX's correctly rounded functions against MPFR over their whole declared
// domains: the sine and cosine of any float, atan2 of any two Extended
// values (the encodings that every platform's type holds: no unsupported
// x87 pattern), the root power of any float base to any exponent, 1/n among
// them, and the square root power of any double. Every result must be
// MPFR's, rounded to nearest the same way, or what the function's header
// says where the result is not a number.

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
using torvex::ExtendedBits;

// Any Extended from ten bytes, its integer bit as the exponent needs it.
Extended any_extended(const std::uint8_t* bytes) {
  std::uint16_t sign_and_exponent;
  std::uint64_t significand;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_and_exponent, bytes + 8, 2);
  constexpr std::uint64_t kIntegerBit = torvex::x87::kIntegerBit;
  significand =
      (sign_and_exponent & 0x7fff) == 0 ? significand & ~kIntegerBit : significand | kIntegerBit;
  return torvex::extended_from_bits({sign_and_exponent, significand});
}

bool same_double(double a, double b) {
  return torvex::bit_cast<std::uint64_t>(a) == torvex::bit_cast<std::uint64_t>(b);
}

void check_sine_and_cosine(float angle) {
  const torvex::SineAndCosine ours = torvex::sine_and_cosine(angle);
  if (std::isfinite(angle)) {
    if (!torvex::same_bits(ours.sine, torvex::testing::reference_sine(angle))) std::abort();
    if (!torvex::same_bits(ours.cosine, torvex::testing::reference_cosine(angle))) std::abort();
    return;
  }
  // An infinity gives the default NaN, a NaN itself, quieted.
  const Extended expected = std::isnan(angle) ? Extended{angle} : torvex::default_not_a_number();
  if (!torvex::same_bits(ours.sine, expected) || !torvex::same_bits(ours.cosine, expected)) {
    std::abort();
  }
}

void check_root_power(float base, double exponent) {
  const double ours = torvex::root_power(base, exponent);
  double expected;
  if (!(exponent > 0.0 && exponent <= 1.0)) {
    expected = static_cast<double>(torvex::default_not_a_number());
  } else if (std::isnan(base)) {
    expected = double{base};
  } else {
    expected = torvex::testing::reference_power(base, exponent);
    // A negative base to a power that is not whole: the default NaN.
    if (std::isnan(expected)) expected = static_cast<double>(torvex::default_not_a_number());
  }
  if (!same_double(ours, expected)) std::abort();
}

void check_square_root_power(double s) {
  const double ours = torvex::square_root_power(s);
  if (std::isnan(s) || s < 0.0) {
    // A NaN, or the square root's of a negative number, which pow gives for
    // -inf as +inf.
    if (s == -INFINITY ? ours != INFINITY : !std::isnan(ours)) std::abort();
    return;
  }
  // pow(-0, 0.5) is +0, where the square root keeps the sign.
  const double expected = s == 0.0 ? 0.0 : torvex::testing::reference_square_root(s);
  if (!same_double(ours, expected)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 4) {
    float angle;
    std::memcpy(&angle, data, 4);
    check_sine_and_cosine(angle);
  }
  if (size >= 20) {
    const Extended y = any_extended(data);
    const Extended x = any_extended(data + 10);
    if (!torvex::same_bits(torvex::arctangent2(y, x),
                           torvex::testing::reference_arctangent2_of_any(y, x))) {
      std::abort();
    }
  }
  if (size >= 8) {
    float base;
    std::uint32_t n;
    std::memcpy(&base, data, 4);
    std::memcpy(&n, data + 4, 4);
    // The powers 1/n that the roots take, and with a ninth byte any double.
    check_root_power(base, 1.0 / static_cast<double>(n % 2147483647u + 1));
    if (size >= 16) {
      double exponent;
      std::memcpy(&exponent, data + 8, 8);
      check_root_power(base, exponent);
    }
  }
  if (size >= 24) {
    double s;
    std::memcpy(&s, data + 16, 8);
    check_square_root_power(s);
  }
  return 0;
}
