#include "numerics/extended/software_extended.h"

#include <bit>

#include "numerics/base/binary_parts.h"
#include "numerics/base/bit_cast.h"
#include "numerics/base/nearest_even.h"
#include "numerics/base/wide.h"
#include "numerics/extended/x87_format.h"

namespace torvex {
namespace {

using x87::kBias;
using x87::kIntegerBit;
using x87::kMaximumExponent;
using x87::kQuietBit;

using Wide = UnsignedWide;

bool negative_of(SoftwareExtended x) { return (x.sign_and_exponent() & 0x8000) != 0; }
int biased_exponent_of(SoftwareExtended x) { return x.sign_and_exponent() & 0x7fff; }

SoftwareExtended make(bool negative, int biased_exponent, std::uint64_t significand) {
  return SoftwareExtended::from_bits(
      static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased_exponent), significand);
}

SoftwareExtended infinity(bool negative) { return make(negative, kMaximumExponent, kIntegerBit); }
SoftwareExtended zero(bool negative) { return make(negative, 0, 0); }
// What an invalid operation gives.
SoftwareExtended default_not_a_number() {
  return SoftwareExtended::from_bits(x87::kDefaultNanSignAndExponent, x87::kDefaultNanSignificand);
}

bool is_infinite(SoftwareExtended x) {
  return biased_exponent_of(x) == kMaximumExponent && (x.significand() << 1) == 0;
}
bool is_zero(SoftwareExtended x) { return biased_exponent_of(x) == 0 && x.significand() == 0; }

SoftwareExtended quieted(SoftwareExtended x) {
  return SoftwareExtended::from_bits(x.sign_and_exponent(), x.significand() | kQuietBit);
}

// A NaN operand comes out quieted, chosen of two as the x87 chooses.
SoftwareExtended propagated(SoftwareExtended a, SoftwareExtended b) {
  return quieted(x87::first_nan_prevails(a.sign_and_exponent(), a.significand(),
                                         b.sign_and_exponent(), b.significand())
                     ? a
                     : b);
}

// A finite value as significand 2^exponent, the significand's first bit set
// (zero stays zero).
struct Unpacked {
  bool negative;
  std::uint64_t significand;
  int exponent;
};

Unpacked unpack(SoftwareExtended x) {
  const int biased = biased_exponent_of(x);
  std::uint64_t significand = x.significand();
  int exponent = (biased == 0 ? 1 : biased) - kBias - 63;
  // Only subnormal values (and pseudo-denormals) lack the integer bit.
  if (significand != 0 && (significand & kIntegerBit) == 0) {
    const int zeros = std::countl_zero(significand);
    significand <<= zeros;
    exponent -= zeros;
  }
  return {negative_of(x), significand, exponent};
}

// (high:low, and a lost-bits flag) 2^exponent rounded once to the format: to
// nearest, ties to even, gradually below the normal range, to infinity above.
SoftwareExtended round_and_pack(bool negative, Wide value, bool sticky, int exponent) {
  if (value == 0) return zero(negative);
  const auto high = static_cast<std::uint64_t>(value >> 64);
  const int zeros =
      high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
  value <<= zeros;
  exponent -= zeros;
  // value now has its first bit at 127: the leading bit weighs 2^(exponent + 127).
  int biased = exponent + 127 + kBias;
  std::uint64_t kept;
  // Whether to round up, as a number: the direction of a rounding depends on
  // the data alone, so a branch on it would be mispredicted half the time.
  std::uint64_t up;
  if (biased >= 1) {
    // A normal result, the common case: the high half is kept, the low half
    // decides the rounding.
    kept = static_cast<std::uint64_t>(value >> 64);
    const auto rest = static_cast<std::uint64_t>(value);
    up = rounds_up(rest, kIntegerBit, sticky, (kept & 1) != 0);
  } else {
    const int drop = 64 + 1 - biased;  // bits below the significand
    biased = 0;
    if (drop >= 128) {
      // At most half the smallest step: only more than half rounds up.
      kept = 0;
      up = drop == 128 && (value << 1 != 0 || sticky);
    } else {
      kept = static_cast<std::uint64_t>(value >> drop);
      up = rounds_up(value << (128 - drop), Wide{1} << 127, sticky, (kept & 1) != 0);
    }
  }
  kept += up;
  if (kept == 0 && up != 0) {  // carried out of 64 bits
    kept = kIntegerBit;
    ++biased;
  } else if (biased == 0 && kept == kIntegerBit) {
    biased = 1;  // rounded up into the normal range
  }
  if (biased >= kMaximumExponent) return infinity(negative);
  return make(negative, biased, kept);
}

// b's significand at bits 126..63, moved right to a's exponent; `sticky` says
// whether bits were lost.
Wide aligned(const Unpacked& b, int shift, bool& sticky) {
  Wide value = Wide{b.significand} << 63;
  sticky = false;
  if (shift >= 127) {
    sticky = value != 0;
    return 0;
  }
  if (shift > 0) {
    sticky = (value << (128 - shift)) != 0;
    value >>= shift;
  }
  return value;
}

SoftwareExtended add_magnitudes(const Unpacked& a, const Unpacked& b, bool negative) {
  // a has the larger exponent; the significands at bits 126..63 leave a bit
  // of room for the carry.
  bool sticky;
  const Wide b_value = aligned(b, a.exponent - b.exponent, sticky);
  return round_and_pack(negative, (Wide{a.significand} << 63) + b_value, sticky, a.exponent - 63);
}

SoftwareExtended subtract_magnitudes(const Unpacked& a, const Unpacked& b, bool negative) {
  // |a| >= |b|; the result has a's sign. A lost part of b makes the
  // difference a little smaller: take one unit more and keep the sticky bit,
  // so that the rounding sees the rest below.
  bool sticky;
  const Wide b_value = aligned(b, a.exponent - b.exponent, sticky);
  const Wide difference = (Wide{a.significand} << 63) - b_value - (sticky ? 1 : 0);
  return round_and_pack(negative, difference, sticky, a.exponent - 63);
}

bool magnitude_below(const Unpacked& a, const Unpacked& b) {
  if (a.significand == 0) return b.significand != 0;
  if (b.significand == 0) return false;
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

SoftwareExtended add(SoftwareExtended x, SoftwareExtended y, bool subtract) {
  if (x.is_nan() || y.is_nan()) return propagated(x, y);
  const bool y_negative = negative_of(y) != subtract;
  if (is_infinite(x) || is_infinite(y)) {
    if (is_infinite(x) && is_infinite(y) && negative_of(x) != y_negative) {
      return default_not_a_number();
    }
    return is_infinite(x) ? x : infinity(y_negative);
  }
  Unpacked a = unpack(x);
  Unpacked b = unpack(y);
  b.negative = y_negative;
  if (a.significand == 0 && b.significand == 0) return zero(a.negative && b.negative);
  if (a.significand == 0) return round_and_pack(b.negative, Wide{b.significand}, false, b.exponent);
  if (b.significand == 0) return round_and_pack(a.negative, Wide{a.significand}, false, a.exponent);
  if (a.negative == b.negative) {
    return magnitude_below(a, b) ? add_magnitudes(b, a, a.negative)
                                 : add_magnitudes(a, b, a.negative);
  }
  if (a.exponent == b.exponent && a.significand == b.significand) return zero(false);
  return magnitude_below(a, b) ? subtract_magnitudes(b, a, b.negative)
                               : subtract_magnitudes(a, b, a.negative);
}

}  // namespace

namespace {

// A float or double widened, exactly: a NaN keeps its payload, quieted.
SoftwareExtended widened(const BinaryParts& parts, int fraction_bits) {
  if (!parts.is_finite) {
    return parts.is_nan ? make(parts.negative, kMaximumExponent,
                               kIntegerBit | kQuietBit | parts.fraction << (63 - fraction_bits))
                        : infinity(parts.negative);
  }
  if (parts.significand == 0) return zero(parts.negative);
  return round_and_pack(parts.negative, Wide{parts.significand}, false, parts.exponent);
}

}  // namespace

SoftwareExtended SoftwareExtended::any_widened(float x) { return widened(float_parts(x), 23); }
SoftwareExtended SoftwareExtended::any_widened(double x) { return widened(double_parts(x), 52); }

bool SoftwareExtended::is_nan() const {
  return biased_exponent_of(*this) == kMaximumExponent && (significand_ << 1) != 0;
}

namespace {

// Rounds to a format of `bits` significand bits and the exponent range
// [minimum, maximum] of its normal numbers' leading bits; returns the
// significand (with its leading bit for normal values) and the biased
// exponent, or an overflow.
struct Narrowed {
  std::uint64_t significand;
  int biased;
  bool overflow;
};

Narrowed narrow(const Unpacked& u, int bits, int minimum, int maximum, int bias) {
  // u = significand 2^exponent, leading bit at 2^(exponent + 63).
  int leading = u.exponent + 63;
  int drop = 64 - bits;
  int biased = leading + bias;
  if (leading < minimum) {
    drop += minimum - leading;
    biased = 0;
  }
  std::uint64_t kept = 0;
  bool up = false;
  if (drop < 64) {
    kept = u.significand >> drop;
    const std::uint64_t rest = drop == 0 ? 0 : u.significand << (64 - drop);
    up = word_rounds_up(rest, (kept & 1) != 0);
  } else if (drop == 64) {
    up = u.significand > kIntegerBit;
  }
  if (up) {
    ++kept;
    if (kept == std::uint64_t{1} << bits) {
      kept >>= 1;
      ++biased;
    } else if (biased == 0 && kept == std::uint64_t{1} << (bits - 1)) {
      biased = 1;
    }
  }
  return {kept, biased, biased > maximum + bias};
}

}  // namespace

float SoftwareExtended::any_float() const {
  const bool negative = negative_of(*this);
  const std::uint32_t sign = negative ? 0x80000000u : 0;
  if (is_nan()) {
    return bit_cast<float>(sign | 0x7fc00000u |
                           static_cast<std::uint32_t>((significand_ << 1) >> 41));
  }
  if (is_infinite(*this)) return bit_cast<float>(sign | 0x7f800000u);
  const Unpacked u = unpack(*this);
  if (u.significand == 0) return bit_cast<float>(sign);
  const Narrowed n = narrow(u, 24, -126, 127, 127);
  if (n.overflow) return bit_cast<float>(sign | 0x7f800000u);
  return bit_cast<float>(sign | static_cast<std::uint32_t>(n.biased) << 23 |
                         (static_cast<std::uint32_t>(n.significand) & 0x7fffff));
}

SoftwareExtended::operator double() const {
  const bool negative = negative_of(*this);
  const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
  if (is_nan()) {
    return bit_cast<double>(sign | 0x7ff8000000000000 | (significand_ << 1) >> 12);
  }
  if (is_infinite(*this)) return bit_cast<double>(sign | 0x7ff0000000000000);
  const Unpacked u = unpack(*this);
  if (u.significand == 0) return bit_cast<double>(sign);
  const Narrowed n = narrow(u, 53, -1022, 1023, 1023);
  if (n.overflow) return bit_cast<double>(sign | 0x7ff0000000000000);
  return bit_cast<double>(sign | static_cast<std::uint64_t>(n.biased) << 52 |
                          (n.significand & 0xfffffffffffff));
}

SoftwareExtended::operator long long() const {
  constexpr auto kIndefinite = static_cast<long long>(std::uint64_t{1} << 63);
  if (is_nan() || is_infinite(*this)) return kIndefinite;
  const Unpacked u = unpack(*this);
  if (u.significand == 0 || u.exponent <= -64) return 0;
  if (u.exponent > 0) return kIndefinite;
  const std::uint64_t magnitude = u.exponent == 0 ? u.significand : u.significand >> -u.exponent;
  if (magnitude > (std::uint64_t{1} << 63) - (u.negative ? 0 : 1)) return kIndefinite;
  return u.negative ? static_cast<long long>(~magnitude + 1) : static_cast<long long>(magnitude);
}

SoftwareExtended::operator int() const {
  const long long whole = static_cast<long long>(*this);
  if (whole < -2147483648LL || whole > 2147483647LL) return static_cast<int>(0x80000000u);
  return static_cast<int>(whole);
}

SoftwareExtended SoftwareExtended::any_sum(SoftwareExtended a, SoftwareExtended b,
                                           std::uint16_t flip) {
  return add(a, b, flip != 0);
}

SoftwareExtended SoftwareExtended::any_product(SoftwareExtended a, SoftwareExtended b) {
  if (a.is_nan() || b.is_nan()) return propagated(a, b);
  const bool negative = negative_of(a) != negative_of(b);
  if (is_infinite(a) || is_infinite(b)) {
    if (is_zero(a) || is_zero(b)) return default_not_a_number();
    return infinity(negative);
  }
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  if (x.significand == 0 || y.significand == 0) return zero(negative);
  return round_and_pack(negative, wide_product(x.significand, y.significand), false,
                        x.exponent + y.exponent);
}

// By the full operations alone, which give every case: this is the rare
// path, and the inline ones would only add their code again.
SoftwareExtended::Pair SoftwareExtended::any_multiply_pair(SoftwareExtended a, SoftwareExtended b,
                                                           SoftwareExtended x, SoftwareExtended y) {
  return {any_sum(any_product(a, x), any_product(b, y), 0x8000),
          any_sum(any_product(a, y), any_product(b, x), 0)};
}

SoftwareExtended SoftwareExtended::any_quotient(SoftwareExtended a, SoftwareExtended b) {
  if (a.is_nan() || b.is_nan()) return propagated(a, b);
  const bool negative = negative_of(a) != negative_of(b);
  if (is_infinite(a)) return is_infinite(b) ? default_not_a_number() : infinity(negative);
  if (is_infinite(b)) return zero(negative);
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  if (y.significand == 0) return x.significand == 0 ? default_not_a_number() : infinity(negative);
  if (x.significand == 0) return zero(negative);
  // 128 bits of the quotient of x 2^63 by y, in two long divisions of a word
  // each: both significands have their top bit set, so each quotient fits.
  const WordQuotient high = divide_by_word(x.significand >> 1, x.significand << 63, y.significand);
  const WordQuotient low = divide_by_word(high.remainder, 0, y.significand);
  return round_and_pack(negative, from_halves(high.quotient, low.quotient), low.remainder != 0,
                        x.exponent - y.exponent - 63 - 64);
}

SoftwareExtended sqrt(SoftwareExtended a) {
  if (a.is_nan()) return quieted(a);
  if (is_zero(a)) return a;
  if (negative_of(a)) return default_not_a_number();
  if (is_infinite(a)) return a;
  const Unpacked x = unpack(a);
  // x = s 2^e with e even: s = significand 2^64 or 2^63, a 128-bit whole
  // number whose root has 64 bits.
  const bool odd = (x.exponent & 1) != 0;
  const Wide s = Wide{x.significand} << (odd ? 63 : 64);
  const int e = x.exponent - (odd ? 63 : 64);
  // The whole square root, bit by bit.
  Wide remainder = s;
  Wide root = 0;
  Wide bit = Wide{1} << 126;
  while (bit != 0) {
    if (remainder >= root + bit) {
      remainder -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  // The exact root lies beyond r + 1/2 when the remainder exceeds r, and never
  // on it; a remainder of 0 means exact.
  const Wide doubled = root << 1 | (remainder > root ? 1 : 0);
  return round_and_pack(false, doubled, remainder != 0, e / 2 - 1);
}

bool operator==(SoftwareExtended a, SoftwareExtended b) {
  if (a.is_nan() || b.is_nan()) return false;
  if (is_zero(a) && is_zero(b)) return true;
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  return x.negative == y.negative && x.significand == y.significand && x.exponent == y.exponent;
}

bool operator<(SoftwareExtended a, SoftwareExtended b) {
  if (a.is_nan() || b.is_nan()) return false;
  if (is_zero(a) && is_zero(b)) return false;
  const bool a_negative = negative_of(a) && !is_zero(a);
  const bool b_negative = negative_of(b) && !is_zero(b);
  if (a_negative != b_negative) return a_negative;
  if (is_infinite(a) || is_infinite(b)) {
    if (is_infinite(a) && is_infinite(b)) return false;
    return a_negative ? is_infinite(a) : is_infinite(b);
  }
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  const bool magnitude_less = magnitude_below(x, y);
  const bool magnitude_more = magnitude_below(y, x);
  return a_negative ? magnitude_more : magnitude_less;
}

}  // namespace torvex
