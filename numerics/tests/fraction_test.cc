// The fraction primitives against GMP's whole numbers: a fraction of n limbs
// is the whole number of its 64n bits over 2^64n. The operands are the edges
// of a limb (zero, one, the top bit, all ones) and a pattern, in every
// combination over three limbs, so that every carry, borrow and shift across a
// limb's edge is met: the three limbs of a short fraction, and the first,
// a middle and the last of one long enough to be held on the heap.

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

using F = Fraction;

class Whole {
 public:
  Whole() { mpz_init(value_); }
  explicit Whole(const F& a) : Whole() {
    mpz_import(value_, a.limbs(), 1, sizeof(std::uint64_t), 0, 0, a.data());
  }
  explicit Whole(std::uint64_t x) : Whole() { mpz_import(value_, 1, 1, sizeof x, 0, 0, &x); }
  ~Whole() { mpz_clear(value_); }
  Whole(const Whole&) = delete;
  Whole& operator=(const Whole&) = delete;
  mpz_ptr get() { return value_; }

  // The low 64n bits as a fraction of n limbs.
  F fraction(int n) const {
    Whole low;
    mpz_fdiv_r_2exp(low.value_, value_, 64 * n);
    std::vector<std::uint64_t> words(n);
    std::size_t count = 0;
    mpz_export(words.data(), &count, 1, sizeof(std::uint64_t), 0, 0, low.value_);
    F f(n);
    for (std::size_t i = 0; i < count; ++i)
      f[n - static_cast<int>(count) + static_cast<int>(i)] = words[i];
    return f;
  }

 private:
  mpz_t value_;
};

std::string text(const F& a) {
  std::string s;
  char part[20];
  for (int i = 0; i < a.limbs(); ++i) {
    const std::uint64_t limb = a[i];
    std::snprintf(part, sizeof part, "%016llx ", static_cast<unsigned long long>(limb));
    s += part;
  }
  return s;
}

// The limbs the edges are put in: every limb of three, and three of 20, the
// others of which hold a pattern.
constexpr int kLimbCounts[] = {3, 20};

std::vector<F> edges(int n) {
  const std::uint64_t limb_edges[] = {0, 1, std::uint64_t{1} << 63, ~std::uint64_t{0},
                                      0x0123456789abcdef};
  std::vector<F> values;
  for (const auto a : limb_edges) {
    for (const auto b : limb_edges) {
      for (const auto c : limb_edges) {
        F f(n);
        for (int i = 0; i < n; ++i) f[i] = 0xfedcba9876543210 * static_cast<std::uint64_t>(i);
        f[0] = a;
        f[n / 2] = b;
        f[n - 1] = c;
        values.push_back(f);
      }
    }
  }
  return values;
}

TEST(Fraction, SumsDifferencesAndProductsAtTheEdgesOfEachLimb) {
  for (const int n : kLimbCounts) {
    const std::vector<F> values = edges(n);
    for (const F& a : values) {
      for (const F& b : values) {
        SCOPED_TRACE(text(a) + "and " + text(b));
        Whole x(a), y(b), expected;
        // Modulo 2^64n, as the callers keep sums and differences within [0, 1).
        mpz_add(expected.get(), x.get(), y.get());
        ASSERT_EQ(text(expected.fraction(n)), text(a + b));
        mpz_sub(expected.get(), x.get(), y.get());
        mpz_fdiv_r_2exp(expected.get(), expected.get(), 64 * n);
        ASSERT_EQ(text(expected.fraction(n)), text(a - b));
        // The product, truncated: its high 64n bits.
        mpz_mul(expected.get(), x.get(), y.get());
        mpz_fdiv_q_2exp(expected.get(), expected.get(), 64 * n);
        ASSERT_EQ(text(expected.fraction(n)), text(a * b));
        ASSERT_EQ(mpz_cmp(x.get(), y.get()) < 0, less(a, b));
      }
    }
  }
}

TEST(Fraction, QuotientsShiftsAndLeadingZerosAtTheEdgesOfEachLimb) {
  const std::uint64_t divisors[] = {
      1, 2, 3, 25, 0xffffffff, std::uint64_t{1} << 63, ~std::uint64_t{0}};
  for (const int n : kLimbCounts) {
    for (const F& a : edges(n)) {
      SCOPED_TRACE(text(a));
      Whole x(a);
      for (const std::uint64_t d : divisors) {
        Whole divisor(d), expected;
        mpz_fdiv_q(expected.get(), x.get(), divisor.get());
        ASSERT_EQ(text(expected.fraction(n)), text(divided_by(a, d))) << d;
      }
      for (const int bits : {0, 1, 63, 64, 65, 127, 128, 129, 191, 192, 500, 1279, 1280, 1300}) {
        Whole expected;
        mpz_fdiv_q_2exp(expected.get(), x.get(), static_cast<mp_bitcnt_t>(bits));
        ASSERT_EQ(text(expected.fraction(n)), text(shifted_right(a, bits))) << bits;
        mpz_mul_2exp(expected.get(), x.get(), static_cast<mp_bitcnt_t>(bits));
        ASSERT_EQ(text(expected.fraction(n)), text(shifted_left(a, bits))) << bits;
      }
      const int size = mpz_sgn(x.get()) == 0 ? 0 : static_cast<int>(mpz_sizeinbase(x.get(), 2));
      ASSERT_EQ(64 * n - size, leading_zeros(a));
    }
  }
}

TEST(Fraction, RatiosOfWholeNumbersAtTheEdges) {
  const std::uint64_t numbers[] = {
      0, 1, 2, 3, 32, 1024, std::uint64_t{1} << 63, ~std::uint64_t{0} - 1, ~std::uint64_t{0}};
  for (const auto numerator : numbers) {
    for (const auto denominator : numbers) {
      if (!(numerator < denominator)) continue;
      Whole p(numerator), q(denominator), expected;
      mpz_mul_2exp(expected.get(), p.get(), 64 * 3);
      mpz_fdiv_q(expected.get(), expected.get(), q.get());
      EXPECT_EQ(text(expected.fraction(3)), text(ratio(3, numerator, denominator)))
          << numerator << "/" << denominator;
    }
  }
}

// pi/4 and 2/pi, which every reduction and table stands on, against MPFR's
// pi: pi/4 truncated in as many limbs as any level asks for, below the truth
// by under a unit, and every window of 2/pi as MPFR's truncated 2/pi has it,
// up to the bits the longest reductions read and past the stored constants.
TEST(Constants, QuarterPiAndTwoOverPiToTheirLastBits) {
  constexpr int kBits = 6000;
  testing::MpfrNumber pi(kBits), scaled(kBits), ours(kBits), difference(kBits), limb_value(64);
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  for (const int n : {2, 3, 4, 16, 17, 23, 24, 25, 40, 64}) {
    // floor(pi/4 2^64n) against ours: equal, or one unit above.
    mpfr_mul_2si(scaled.get(), pi.get(), 64 * n - 2, MPFR_RNDN);
    mpfr_floor(scaled.get(), scaled.get());
    mpfr_set_ui(ours.get(), 0, MPFR_RNDN);
    const Fraction& quarter = quarter_pi(n);
    ASSERT_EQ(n, quarter.limbs());
    for (int i = 0; i < n; ++i) {
      mpfr_mul_2si(ours.get(), ours.get(), 64, MPFR_RNDN);
      mpfr_set_uj(limb_value.get(), quarter[i], MPFR_RNDN);
      mpfr_add(ours.get(), ours.get(), limb_value.get(), MPFR_RNDN);
    }
    mpfr_sub(difference.get(), scaled.get(), ours.get(), MPFR_RNDN);
    EXPECT_GE(mpfr_cmp_ui(difference.get(), 0), 0) << n;
    EXPECT_LE(mpfr_cmp_ui(difference.get(), 1), 0) << n;
  }

  // 2/pi: bits first to first + 63 are floor(2/pi 2^(first + 63)) mod 2^64.
  testing::MpfrNumber two_over_pi(kBits), window(kBits);
  mpfr_ui_div(two_over_pi.get(), 2, pi.get(), MPFR_RNDN);
  for (int first = -70; first + 63 <= 5000; first += 37) {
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
