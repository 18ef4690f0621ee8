#pragma once
// The arithmetic type of every operation: parts are stored in float, but each
// intermediate result is kept with a 64-bit significand and rounded once at the end.

#include <cstdint>
#include <cstring>

#include "numerics/extended/x87_format.h"

// Where long double is the x87 80-bit format, the processor computes; anywhere
// else, or when the build asks for it, TORVEX's own type of the same format.
// The build decides, once, and says so in TORVEX_EXTENDED_IS_LONG_DOUBLE.
#ifndef TORVEX_EXTENDED_IS_LONG_DOUBLE
#error "TORVEX_EXTENDED_IS_LONG_DOUBLE comes from the build (torvex_build_flags)"
#endif
#if TORVEX_EXTENDED_IS_LONG_DOUBLE && defined(__SSE2__)
#include <emmintrin.h>
#endif
#if TORVEX_EXTENDED_IS_LONG_DOUBLE
static_assert(__LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384,
              "long double is not the x87 format here");
#else
#include "numerics/extended/software_extended.h"
#endif

namespace torvex {

#if TORVEX_EXTENDED_IS_LONG_DOUBLE
using Extended = long double;
#else
using Extended = SoftwareExtended;
#endif

// a / b for many a and one b, rounded exactly as a / b: TORVEX's own type
// finds what it needs of b once.
#if TORVEX_EXTENDED_IS_LONG_DOUBLE
class ExtendedDivisor {
 public:
  explicit ExtendedDivisor(Extended b) : b_(b) {}
  Extended divide(Extended a) const { return a / b_; }

 private:
  Extended b_;
};
#else
using ExtendedDivisor = SoftwareDivisor;
#endif

// (x, y) becomes (a x - b y, a y + b x), each product rounded and then each
// difference or sum. TORVEX's own type checks the operands once for all six.
#if TORVEX_EXTENDED_IS_LONG_DOUBLE
inline void multiply_pair(Extended a, Extended b, Extended& x, Extended& y) {
  const Extended next_x = a * x - b * y;
  y = a * y + b * x;
  x = next_x;
}
#endif

// Pi and 2 pi enter the arithmetic as these exact double values, not as long
// double approximations of pi.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

// The x87 format's two fields: the sign and 15-bit exponent, and the 64-bit
// significand with its integer bit.
struct ExtendedBits {
  std::uint16_t sign_and_exponent;
  std::uint64_t significand;
};

inline ExtendedBits bits_of_extended(const Extended& x) {
#if TORVEX_EXTENDED_IS_LONG_DOUBLE
  // The value is in the first 10 bytes; the rest of the object is padding.
  // The sign and exponent are loaded as their two bytes alone: left to
  // itself, the compiler loads 8 bytes from the ninth, past the 10 that the
  // x87 stored; a load that reaches past a store cannot take its data from
  // the store, and waits for the cache.
  ExtendedBits bits;
  std::memcpy(&bits.significand, &x, 8);
  using TwoBytes = unsigned char[2];
  const unsigned char* const ninth = reinterpret_cast<const unsigned char*>(&x) + 8;
  std::uint32_t sign_and_exponent;
  __asm__("movzwl %1, %0"
          : "=r"(sign_and_exponent)
          : "m"(*reinterpret_cast<const TwoBytes*>(ninth)));
  bits.sign_and_exponent = static_cast<std::uint16_t>(sign_and_exponent);
  return bits;
#else
  return {x.sign_and_exponent(), x.significand()};
#endif
}

// x takes the value of these bits, written in place: where Extended is the
// x87's long double, as one 16-byte store, and no x87 register is used. Some
// processors forward such a store to a 10-byte load that follows, where two
// smaller stores stall it until both reach the cache; two stores were never
// the quicker.
inline void place_bits(Extended& x, ExtendedBits bits) {
#if TORVEX_EXTENDED_IS_LONG_DOUBLE && defined(__SSE2__)
  static_assert(sizeof x == 16);
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(&x),
      _mm_set_epi64x(bits.sign_and_exponent, static_cast<long long>(bits.significand)));
#elif TORVEX_EXTENDED_IS_LONG_DOUBLE
  x = 0;
  std::memcpy(&x, &bits.significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &bits.sign_and_exponent, 2);
#else
  x = SoftwareExtended::from_bits(bits.sign_and_exponent, bits.significand);
#endif
}

inline Extended extended_from_bits(ExtendedBits bits) {
  Extended x;
  place_bits(x, bits);
  return x;
}

// The same where the value goes on in an x87 register, built by the x87's own
// exact arithmetic for a normal value within a double's scale: the
// significand loaded as an integer, from an 8-byte store as it was written,
// and scaled by a double's power of two. place_bits's 10-byte load waits for
// its 16-byte store, and the arcs would wait with it.
// Zeros, subnormals, infinities, NaNs and the far exponents take place_bits.
inline Extended extended_from_bits_by_arithmetic(ExtendedBits bits) {
#if TORVEX_EXTENDED_IS_LONG_DOUBLE
  // The exponent e of significand 2^e, and 2^e as a double's bits.
  const int e = (bits.sign_and_exponent & 0x7fff) - x87::kBias - 63;
  if (e >= -1022 && e <= 1023 && (bits.significand >> 63) != 0) {
    const std::uint64_t scale = static_cast<std::uint64_t>(bits.sign_and_exponent >> 15) << 63 |
                                static_cast<std::uint64_t>(e + 1023) << 52;
    double scale_value;
    std::memcpy(&scale_value, &scale, 8);
    // Read as signed, the significand is itself less 2^64; both steps are
    // exact in the x87's 64 bits.
    const Extended significand =
        static_cast<Extended>(static_cast<std::int64_t>(bits.significand)) + 0x1p64L;
    return significand * static_cast<Extended>(scale_value);
  }
#endif
  return extended_from_bits(bits);
}

// True when both hold the very same bits, so NaNs with equal payloads match and
// +0 differs from -0.
inline bool same_bits(Extended a, Extended b) {
  const ExtendedBits x = bits_of_extended(a);
  const ExtendedBits y = bits_of_extended(b);
  return x.sign_and_exponent == y.sign_and_exponent && x.significand == y.significand;
}

// A finite Extended taken apart exactly: |x| = significand 2^exponent, the
// significand's first bit set unless x is zero or subnormal.
struct ExtendedParts {
  bool negative;
  std::uint64_t significand;
  int exponent;
};

inline ExtendedParts extended_parts(ExtendedBits bits) {
  const int biased = bits.sign_and_exponent & x87::kMaximumExponent;
  return {(bits.sign_and_exponent >> 15) != 0, bits.significand,
          (biased == 0 ? 1 : biased) - x87::kBias - 63};
}
inline ExtendedParts extended_parts(const Extended& x) {
  return extended_parts(bits_of_extended(x));
}

// The NaN of an invalid operation; as a double, 0xfff8000000000000.
inline Extended default_not_a_number() {
  return extended_from_bits({x87::kDefaultNanSignAndExponent, x87::kDefaultNanSignificand});
}

inline bool is_nan(Extended x) { return x != x; }

inline Extended magnitude(Extended x) {
#if TORVEX_EXTENDED_IS_LONG_DOUBLE
  return __builtin_fabsl(x);
#else
  return abs(x);
#endif
}

inline Extended square_root(Extended x) {
#if TORVEX_EXTENDED_IS_LONG_DOUBLE
  return __builtin_sqrtl(x);
#else
  return sqrt(x);
#endif
}

}  // namespace torvex
