#include "core/trigonometry.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "core/float_parts.h"

namespace torvex {
namespace {

// 2/pi = 0.a2f9836e4e44... in hexadecimal: its first 448 bits after the point.
constexpr std::uint64_t kTwoOverPi[] = {
    0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041, 0xfe5163abdebbc561,
    0xb7246e3a424dd2e0, 0x06492eea09d1921c, 0xfe1deb1cb129a73e,
};
constexpr int kTwoOverPiBits = 64 * static_cast<int>(std::size(kTwoOverPi));

// pi/2 rounded to the 64-bit significand.
constexpr Extended kHalfPi = 0xc90fdaa22168c235p-63L;

// Bit `index` of 2/pi, the first bit after the point being bit 1; 0 before it.
std::uint64_t two_over_pi_bit(int index) {
  if (index < 1 || index > kTwoOverPiBits) return 0;
  const int offset = index - 1;
  return (kTwoOverPi[offset / 64] >> (63 - offset % 64)) & 1;
}

// Bits first to first + 63 of 2/pi, the first as the highest.
std::uint64_t two_over_pi_bits(int first) {
  std::uint64_t bits = 0;
  for (int index = first; index < first + 64; ++index) bits = bits << 1 | two_over_pi_bit(index);
  return bits;
}

// A finite |angle| as m 2^e minus q pi/2, q the nearest whole number of quarter
// turns: q modulo 4 and the rest, within pi/4 of zero.
struct QuarterTurns {
  unsigned quadrant;
  Extended rest;
};

QuarterTurns reduce(float magnitude) {
  const FloatParts parts = float_parts(magnitude);
  const std::uint64_t m = parts.significand;
  const int e = parts.exponent;

  // m 2^e 2/pi modulo 4. Bits of 2/pi before bit e - 1 contribute multiples of
  // 4; the 194 bits from there on, times m, give two bits of whole quarter turns
  // and 192 bits of a fraction, wrong by less than 2^24 2^-192.
  const std::uint64_t window[4] = {two_over_pi_bits(e + 129), two_over_pi_bits(e + 65),
                                   two_over_pi_bits(e + 1),
                                   two_over_pi_bit(e - 1) << 1 | two_over_pi_bit(e)};
  // m has 24 bits: in 32-bit pieces, each product and its carry fit 64 bits.
  std::uint64_t product[4];
  std::uint64_t carry = 0;
  for (int limb = 0; limb < 4; ++limb) {
    const std::uint64_t low = (window[limb] & 0xffffffff) * m + carry;
    const std::uint64_t high = (window[limb] >> 32) * m + (low >> 32);
    product[limb] = high << 32 | (low & 0xffffffff);
    carry = high >> 32;
  }
  unsigned quadrant = static_cast<unsigned>(product[3] & 3);
  std::uint64_t fraction[3] = {product[0], product[1], product[2]};
  bool negative = false;
  // A fraction of a half or more belongs to the next quarter turn: the rest is
  // then negative, and its magnitude is 1 minus the fraction.
  if ((fraction[2] >> 63) != 0) {
    ++quadrant;
    negative = true;
    std::uint64_t borrow = 1;
    for (std::uint64_t& limb : fraction) {
      limb = ~limb + borrow;
      borrow = borrow != 0 && limb == 0 ? 1 : 0;
    }
  }
  // The highest 64 bits of the fraction from its leading one: exact to the
  // 64-bit significand, however close the angle lies to a quarter turn.
  int skipped = 0;
  while (skipped < 192 && (fraction[2 - skipped / 64] >> (63 - skipped % 64) & 1) == 0) ++skipped;
  if (skipped == 192) return {quadrant & 3, 0.0L};
  std::uint64_t leading = 0;
  for (int bit = skipped; bit < skipped + 64; ++bit) {
    const std::uint64_t value = bit < 192 ? fraction[2 - bit / 64] >> (63 - bit % 64) & 1 : 0;
    leading = leading << 1 | value;
  }
  const Extended turns = std::ldexp(static_cast<Extended>(leading), -(skipped + 64));
  const Extended rest = turns * kHalfPi;
  return {quadrant & 3, negative ? -rest : rest};
}

bool within_an_eighth_turn(float angle) { return std::fabs(Extended{angle}) <= kHalfPi / 2; }

// Of an infinity, the x87 default NaN, which has its sign bit set; of a NaN,
// that NaN. Not every C library's sinl and cosl give these.
Extended not_a_number_from(float angle) { return Extended{angle} - Extended{angle}; }

}  // namespace

Extended reduced_sine(float angle) {
  if (!std::isfinite(angle)) return not_a_number_from(angle);
  if (within_an_eighth_turn(angle)) return std::sin(Extended{angle});
  const QuarterTurns turns = reduce(std::fabs(angle));
  Extended value;
  switch (turns.quadrant) {
    case 0:
      value = std::sin(turns.rest);
      break;
    case 1:
      value = std::cos(turns.rest);
      break;
    case 2:
      value = -std::sin(turns.rest);
      break;
    default:
      value = -std::cos(turns.rest);
  }
  return std::signbit(angle) ? -value : value;
}

Extended reduced_cosine(float angle) {
  if (!std::isfinite(angle)) return not_a_number_from(angle);
  if (within_an_eighth_turn(angle)) return std::cos(Extended{angle});
  const QuarterTurns turns = reduce(std::fabs(angle));
  switch (turns.quadrant) {
    case 0:
      return std::cos(turns.rest);
    case 1:
      return -std::sin(turns.rest);
    case 2:
      return -std::cos(turns.rest);
    default:
      return std::sin(turns.rest);
  }
}

#ifdef _WIN32
Extended sine(float angle) { return reduced_sine(angle); }
Extended cosine(float angle) { return reduced_cosine(angle); }
#endif

}  // namespace torvex
