#pragma once
// The angles of the n-th roots of a number whose argument is phi: root k's is
// (phi + 2 pi k) / n, computed as the operations of Extended compute it, each
// rounded, and the quotient rounded to float:
//
//   float((phi + pi * (2k)) / n),  pi the double nearest it, 2k and n exact.
//
// A list of roots forms one such angle for each root. The operations round
// three times in a chain, each a long call in TORVEX's own type; the
// same roundings done on integers, where the operands' forms are known, take a
// fraction of that. The angle they give is the chain's to the bit, and where
// they cannot decide the last rounding (a quotient within some 2^-62 of its
// own size of a point halfway between two floats) the chain itself gives it.

#include <bit>
#include <cstdint>

#include "numerics/base/bit_cast.h"
#include "numerics/base/nearest_even.h"
#include "numerics/base/wide.h"
#include "numerics/extended/extended.h"

namespace torvex {

class RootAngles {
 public:
  // For n >= 1; the angles of k = 0 to n - 1.
  RootAngles(float phi, int n);

  // By the integers where they are the quicker and phi lets them decide: in
  // TORVEX's own type. The x87 computes the chain in three instructions,
  // which the angles of a batch overlap, quicker than the integers (a list
  // of roots takes longer by them).
  float angle(std::int64_t k) const {
#if !TORVEX_EXTENDED_IS_LONG_DOUBLE
    if (by_integers_) return angle_by_integers(k);
#endif
    return angle_by_operations(k);
  }

  // Whether phi is zero or a whole number of units of 2^-50 below 4 (|phi| >=
  // 2^-27), as angle_by_integers needs.
  bool integers_decide() const { return by_integers_; }

  // The angle by the integers, for a phi that lets them decide.
  float angle_by_integers(std::int64_t k) const;

  // The chain of operations of Extended itself, for any phi, n and k.
  [[gnu::noinline]] float angle_by_operations(std::int64_t k) const;

 private:
  // pi = kPiSignificand 2^-51, and every value below is a whole number of
  // units of 2^-50: pi (2k) is k kPiSignificand of them.
  static constexpr std::uint64_t kPiSignificand =
      (bit_cast<std::uint64_t>(kPi) & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  static_assert(bit_cast<std::uint64_t>(kPi) >> 52 == 0x400, "pi lies in [2, 4)");

  // A nonzero whole number below 2^127 rounded to 64 significant bits:
  // significand 2^exponent, the significand's top bit set.
  struct Rounded {
    std::uint64_t significand;
    int exponent;
  };
  static Rounded rounded_to_64_bits(UnsignedWide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    const auto low = static_cast<std::uint64_t>(value);
    if (high == 0) {
      const int zeros = std::countl_zero(low);
      return {low << zeros, -zeros};
    }
    // 1 to 63 bits beyond the word, dropped whole into the rest's word.
    const int beyond = 64 - std::countl_zero(high);
    const std::uint64_t kept = high << (64 - beyond) | low >> beyond;
    const std::uint64_t rest = low << (64 - beyond);
    std::uint64_t significand = 0;
    const bool carry = __builtin_add_overflow(
        kept, std::uint64_t{word_rounds_up(rest, (kept & 1) != 0)}, &significand);
    // Carried out of the word: 2^64, one binade up.
    return carry ? Rounded{std::uint64_t{1} << 63, beyond + 1} : Rounded{significand, beyond};
  }

  float phi_;
  ExtendedDivisor by_n_;
  // integers_decide(); then phi's magnitude in units, and its sign.
  bool by_integers_ = false;
  UnsignedWide phi_units_ = 0;
  bool phi_negative_ = false;
  // floor((2^(63 + b) - 1) / n), for n of b bits: in [2^63, 2^64).
  std::uint64_t reciprocal_ = 0;
  int n_bits_ = 0;
};

inline float RootAngles::angle_by_integers(std::int64_t k) const {
  // pi (2k), exactly below 2^84 units, then rounded as the product rounds.
  const UnsignedWide product = wide_product(static_cast<std::uint64_t>(k), kPiSignificand);
  UnsignedWide sum_magnitude = phi_units_;
  if (k != 0) {
    // Below 2^64 the product is exact as it is.
    const Rounded turns = rounded_to_64_bits(product);
    const UnsignedWide rounded_product =
        turns.exponent <= 0 ? product : UnsignedWide{turns.significand} << turns.exponent;
    sum_magnitude = phi_negative_ ? rounded_product - phi_units_ : rounded_product + phi_units_;
  } else if (phi_units_ == 0) {
    return 0.0F;  // +0 + pi (+0) = +0, whatever zero phi is
  }
  const bool negative = k == 0 && phi_negative_;
  const Rounded sum = rounded_to_64_bits(sum_magnitude);
  // The quotient sum / n from the reciprocal, as q = significand
  // reciprocal_, which lies in [2^126, 2^128): the exact quotient scaled
  // alike, t = significand 2^(63 + b) / n for n of b bits, lies in
  // [q, q + 2^64), as 2^(63 + b) / n - reciprocal_ is in (0, 1].
  const UnsignedWide q = wide_product(sum.significand, reciprocal_);
  const auto q_high = static_cast<std::uint64_t>(q >> 64);
  const int top = (q_high >> 63) != 0 ? 127 : 126;
  // The float keeps q's bits from top down to top - 23; the rest below
  // them is compared with half a unit of the last kept bit.
  const int rest_bits = top - 23 - 64;  // of the rest in q's high word: 39 or 40
  const std::uint64_t rest_high = q_high & ((std::uint64_t{1} << rest_bits) - 1);
  const std::uint64_t half_high = std::uint64_t{1} << (rest_bits - 1);
  // The quotient rounds first to 64 bits, by at most 2^63 here, then to
  // float. Both roundings go the way q's does when t, anywhere in [q, q +
  // 2^64), and its rounding to 64 bits lie on one side of the halfway
  // point, not on it: so when q's rest is at least 2^65 from the halfway
  // point, as these two tests of its high word alone make sure. Nearer, the
  // chain decides: for some 2^-37 of the angles.
  const bool down = rest_high + 3 <= half_high;
  const bool up = rest_high >= half_high + 2;
  if (!down && !up) return angle_by_operations(k);
  const auto kept = static_cast<std::uint32_t>(q_high >> rest_bits);  // 24 bits, the top one set
  // sum / n = t 2^(exponent - 50 - 63 - b): its float exponent is top plus
  // that, and a carry of the rounding out of the 24 bits is one binade up.
  const int biased = top + sum.exponent - 113 - n_bits_ + 127;
  const std::uint32_t magnitude =
      (static_cast<std::uint32_t>(biased) << 23) + (kept & 0x7fffffU) + (up ? 1U : 0U);
  return bit_cast<float>((negative ? 0x80000000U : 0U) | magnitude);
}

}  // namespace torvex
