// The fraction primitives against GMP's whole numbers: a fraction of N limbs
// is the whole number of its 64N bits over 2^64N. The operands are the edges
// of each limb (zero, one, the top bit, all ones) and a pattern, in every
// combination over three limbs, so that every carry, borrow and shift across a
// limb's edge is met.

#include "numerics/base/fraction.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "numerics/base/constants.h"
#include "numerics/testing/mpfr_reference.h"

namespace torvex {
namespace {

constexpr int kN = 3;
using F = Fraction<kN>;

class Whole {
 public:
  Whole() { mpz_init(value_); }
  explicit Whole(const F& a) : Whole() {
    mpz_import(value_, kN, 1, sizeof(std::uint64_t), 0, 0, a.limb.data());
  }
  explicit Whole(std::uint64_t x) : Whole() { mpz_import(value_, 1, 1, sizeof x, 0, 0, &x); }
  ~Whole() { mpz_clear(value_); }
  Whole(const Whole&) = delete;
  Whole& operator=(const Whole&) = delete;
  mpz_ptr get() { return value_; }

  // The low 64N bits as a fraction.
  F fraction() const {
    Whole low;
    mpz_fdiv_r_2exp(low.value_, value_, 64 * kN);
    std::uint64_t words[kN] = {};
    std::size_t count = 0;
    mpz_export(words, &count, 1, sizeof(std::uint64_t), 0, 0, low.value_);
    F f;
    for (std::size_t i = 0; i < count; ++i) f.limb[kN - count + i] = words[i];
    return f;
  }

 private:
  mpz_t value_;
};

std::string text(const F& a) {
  std::string s;
  char part[20];
  for (const std::uint64_t limb : a.limb) {
    std::snprintf(part, sizeof part, "%016llx ", static_cast<unsigned long long>(limb));
    s += part;
  }
  return s;
}

std::vector<F> edges() {
  const std::uint64_t limb_edges[] = {0, 1, std::uint64_t{1} << 63, ~std::uint64_t{0},
                                      0x0123456789abcdef};
  std::vector<F> values;
  for (const auto a : limb_edges) {
    for (const auto b : limb_edges) {
      for (const auto c : limb_edges) values.push_back(F{{a, b, c}});
    }
  }
  return values;
}

TEST(Fraction, SumsDifferencesAndProductsAtTheEdgesOfEachLimb) {
  const std::vector<F> values = edges();
  for (const F& a : values) {
    for (const F& b : values) {
      SCOPED_TRACE(text(a) + "and " + text(b));
      Whole x(a), y(b), expected;
      // Modulo 2^64N, as the callers keep sums and differences within [0, 1).
      mpz_add(expected.get(), x.get(), y.get());
      ASSERT_EQ(text(expected.fraction()), text(a + b));
      mpz_sub(expected.get(), x.get(), y.get());
      mpz_fdiv_r_2exp(expected.get(), expected.get(), 64 * kN);
      ASSERT_EQ(text(expected.fraction()), text(a - b));
      // The product, truncated: its high 64N bits.
      mpz_mul(expected.get(), x.get(), y.get());
      mpz_fdiv_q_2exp(expected.get(), expected.get(), 64 * kN);
      ASSERT_EQ(text(expected.fraction()), text(a * b));
      ASSERT_EQ(mpz_cmp(x.get(), y.get()) < 0, less(a, b));
    }
  }
}

TEST(Fraction, QuotientsShiftsAndLeadingZerosAtTheEdgesOfEachLimb) {
  const std::uint64_t divisors[] = {
      1, 2, 3, 25, 0xffffffff, std::uint64_t{1} << 63, ~std::uint64_t{0}};
  for (const F& a : edges()) {
    SCOPED_TRACE(text(a));
    Whole x(a);
    for (const std::uint64_t d : divisors) {
      Whole divisor(d), expected;
      mpz_fdiv_q(expected.get(), x.get(), divisor.get());
      ASSERT_EQ(text(expected.fraction()), text(divided_by(a, d))) << d;
    }
    for (const int bits : {0, 1, 63, 64, 65, 127, 128, 129, 191, 192, 500}) {
      Whole expected;
      mpz_fdiv_q_2exp(expected.get(), x.get(), static_cast<mp_bitcnt_t>(bits));
      ASSERT_EQ(text(expected.fraction()), text(shifted_right(a, bits))) << bits;
      mpz_mul_2exp(expected.get(), x.get(), static_cast<mp_bitcnt_t>(bits));
      ASSERT_EQ(text(expected.fraction()), text(shifted_left(a, bits))) << bits;
    }
    const int size = mpz_sgn(x.get()) == 0 ? 0 : static_cast<int>(mpz_sizeinbase(x.get(), 2));
    ASSERT_EQ(64 * kN - size, leading_zeros(a));
  }
}

TEST(Fraction, RatiosOfWholeNumbersAtTheEdges) {
  const std::uint64_t numbers[] = {
      0, 1, 2, 3, 32, 1024, std::uint64_t{1} << 63, ~std::uint64_t{0} - 1, ~std::uint64_t{0}};
  for (const auto numerator : numbers) {
    for (const auto denominator : numbers) {
      if (!(numerator < denominator)) continue;
      Whole p(numerator), q(denominator), expected;
      mpz_mul_2exp(expected.get(), p.get(), 64 * kN);
      mpz_fdiv_q(expected.get(), expected.get(), q.get());
      EXPECT_EQ(text(expected.fraction()), text(ratio<kN>(numerator, denominator)))
          << numerator << "/" << denominator;
    }
  }
}

// pi/4 and 2/pi, which every reduction and table stands on, against MPFR's pi:
// each within the few units their comments allow, to the last bit any level
// reads.
TEST(Constants, QuarterPiAndTwoOverPiToTheirLastBits) {
  testing::MpfrNumber pi(2000), scaled(2000);
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  // pi/4 2^1536, truncated, against ours: below by at most 2^12 units.
  mpfr_mul_2si(scaled.get(), pi.get(), 64 * kConstantLimbs - 2, MPFR_RNDN);
  mpfr_floor(scaled.get(), scaled.get());
  testing::MpfrNumber ours(2000), difference(2000);
  mpfr_set_ui(ours.get(), 0, MPFR_RNDN);
  testing::MpfrNumber limb_value(64);
  for (const std::uint64_t limb : quarter_pi_in_full().limb) {
    mpfr_mul_2si(ours.get(), ours.get(), 64, MPFR_RNDN);
    mpfr_set_uj(limb_value.get(), limb, MPFR_RNDN);
    mpfr_add(ours.get(), ours.get(), limb_value.get(), MPFR_RNDN);
  }
  mpfr_sub(difference.get(), scaled.get(), ours.get(), MPFR_RNDN);
  EXPECT_GE(mpfr_cmp_ui(difference.get(), 0), 0);
  EXPECT_LE(mpfr_cmp_ui(difference.get(), 1 << 12), 0);

  // 2/pi: every 64-bit window up to bit 1500 as MPFR's truncated 2/pi has it.
  testing::MpfrNumber two_over_pi(2000), window(2000);
  mpfr_ui_div(two_over_pi.get(), 2, pi.get(), MPFR_RNDN);
  for (int first = -70; first + 63 <= 1500; first += 37) {
    // Bits first to first + 63: floor(2/pi 2^(first + 63)) mod 2^64.
    mpfr_mul_2si(window.get(), two_over_pi.get(), first + 63, MPFR_RNDN);
    mpfr_floor(window.get(), window.get());
    mpfr_div_2ui(window.get(), window.get(), 64, MPFR_RNDN);
    mpfr_frac(window.get(), window.get(), MPFR_RNDN);
    mpfr_mul_2ui(window.get(), window.get(), 64, MPFR_RNDN);
    ASSERT_EQ(mpfr_get_uj(window.get(), MPFR_RNDN), two_over_pi_bits(first)) << first;
  }
}

}  // namespace
}  // namespace torvex
