#pragma once
// The evaluation of the sine and cosine at one level of N limbs, shared by
// trigonometry.cc, which instantiates the first two levels, and
// trigonometry_last_levels.cc, which instantiates the last two apart, compiled for
// size: they run for a handful of inputs.

#include <array>
#include <cstdint>

#include "numerics/base/binary_parts.h"
#include "numerics/base/constants.h"
#include "numerics/base/fraction.h"
#include "numerics/base/levels.h"
#include "numerics/base/series.h"
#include "numerics/base/wide_products.h"
#include "numerics/extended/rounding.h"
#include "numerics/sine_cosine/sine_cosine.h"

// How the sine and cosine of a float x are found, at a level of N limbs.
//
// 1. |x| = m 2^e exactly. For |x| >= 2^-7 the reduction multiplies m by the
//    bits of 2/pi from bit e - 1 on (the earlier ones give whole turns): two
//    bits of quarter turns q and a fraction f in N + 2 limbs, wrong by less
//    than m 2^-64(N + 3) < 2^-64(N + 2). A fraction past 1/2 counts as the
//    next quarter turn, less 1 - f, so that |x| = (4k + q + s f) pi/2 with
//    s = +1 or -1 and f <= 1/2. Over all floats from 2^-7 up the fraction has
//    at most 29 leading zeros (the floats 0x50a3e87f and 0x6f79be45 come
//    nearest a quarter turn), so f is known to more than 64N + 64 significant
//    bits.
// 2. f = j/64 + g, j = round(64 f) in 0..32, |g| <= 1/128, and b = g pi/2:
//    |b| <= pi/256 < 2^-6.3. sin b = b S(b^2) and cos b = C(b^2) by Horner's
//    rule, with enough terms that the first one left out is below 2^-(64N+16).
// 3. sin and cos of (j/64) pi/2 come from a table worked out once by their
//    series with N + 1 limbs; then sin(a +- b) and cos(a +- b).
//
// The error, in units u = 2^-64N. b: g normalized and cut to N limbs, 2u
// relative; pi/4 cut to N limbs, 1.3u; their product, whose significand is
// at least 0.39, cut once, 2.6u: b within 5.9u relative. w = b^2 < 2^-12.6
// within 1.1u absolute. S and C: each coefficient within 1.2u, and each
// Horner step adds under 1u for its product and 1u for w's error, damped by
// w at every later step: both within 3.2u absolute, and both lie in
// (0.99, 1]. sin b = b S, cut once: within 5.9 + 3.3 + 2 = 11.2u relative.
// For j = 0 (and for |x| < 2^-7, where b is x itself) the results are sin b
// and cos b. For j > 0 the table values are within 1.01u once cut, sin b as a
// fraction within 1.2u absolute, and each of sin a cos b +- cos a sin b and
// cos a cos b -+ sin a sin b within 3.2 + 1.01 + 1 + 1.2 + 0.02 + 1 < 7.5u
// absolute; the sine is then at least sin(pi/256) > 2^-6.35 and the cosine
// at least cos(pi/4 + pi/256) > 0.69. So every result is within
// kWorstError u relative, and a result is decided unless its bits beyond the
// 64th lie within kTolerance u of a half.

namespace torvex::sine_cosine_levels {

// 7.5u absolute on a sine of at least 2^-6.35, the largest relative error.
constexpr std::uint64_t kWorstError = 612;
// With room to spare: the fast level leaves 24 floats undecided with it.
constexpr std::uint64_t kTolerance = std::uint64_t{1} << 12;
static_assert(kTolerance >= kWorstError);

template <int N>
constexpr int kReductionLimbs = N + 2;

struct QuarterTurns {
  unsigned quadrant;
  // The rest is to be taken away from the quadrant's start, not added.
  bool negative;
};

// |x| = m 2^e as quarter turns and a fraction of L limbs, wrong by less than
// m 2^-64(L + 1).
template <int L>
QuarterTurns reduce(std::uint64_t m, int e, Fraction<L>& rest) {
  // The bits of 2/pi from e + 1 on are the fraction of the window; bits e - 1
  // and e its two whole bits.
  constexpr int kWindowLimbs = L + 1;
  const std::array<std::uint64_t, kWindowLimbs> window = two_over_pi_window<kWindowLimbs>(e + 1);
  std::uint64_t product[kWindowLimbs];
  std::uint64_t carry = 0;
  for (int limb = kWindowLimbs - 1; limb >= 0; --limb) {
    const UnsignedWide partial = wide_product(window[limb], m) + carry;
    product[limb] = static_cast<std::uint64_t>(partial);
    carry = static_cast<std::uint64_t>(partial >> 64);
  }
  const std::uint64_t whole = two_over_pi_bits(e - 1) >> 62;
  unsigned quadrant = static_cast<unsigned>((whole * m + carry) & 3);
  for (int limb = 0; limb < L; ++limb) rest.limb[limb] = product[limb];
  bool negative = false;
  if ((rest.limb[0] >> 63) != 0) {
    ++quadrant;
    negative = true;
    rest = Fraction<L>{} - rest;
  }
  return {quadrant & 3, negative};
}

// f = j/64 + g, j = round(64 f), |g| <= 1/128, for a fraction f <= 1/2.
template <int L>
struct TablePointAndRest {
  unsigned j;
  bool g_negative;
  Fraction<L> g;  // |g|
};

template <int L>
TablePointAndRest<L> split_at_table_point(const Fraction<L>& f) {
  const auto j = static_cast<unsigned>(((f.limb[0] >> 57) + 1) >> 1);
  Fraction<L> point;
  point.limb[0] = std::uint64_t{j} << 58;
  const bool g_negative = less(f, point);
  return {j, g_negative, g_negative ? point - f : f - point};
}

// 1/(2k+1)! and 1/(2k)! for k = 0 to kTerms - 1, the first as almost one:
// b^(2k) < 2^-12.6k, and the factorials' logarithms counted from below.
template <int N>
constexpr std::size_t kTerms = terms_below(64 * N + 16, 12, 2);

template <int N>
struct TaylorCoefficients {
  std::array<Fraction<N>, kTerms<N>> sine;
  std::array<Fraction<N>, kTerms<N>> cosine;
};

template <int N>
TaylorCoefficients<N> taylor_coefficients() {
  Fraction<N> sine = almost_one<N>();
  Fraction<N> cosine = almost_one<N>();
  return {coefficients<N, kTerms<N>>([&sine](std::uint64_t k) {
            if (k > 0) sine = divided_by(sine, (2 * k) * (2 * k + 1));
            return sine;
          }),
          coefficients<N, kTerms<N>>([&cosine](std::uint64_t k) {
            if (k > 0) cosine = divided_by(cosine, (2 * k - 1) * (2 * k));
            return cosine;
          })};
}

template <int N>
const TaylorCoefficients<N>& taylor() {
  static const TaylorCoefficients<N> c = taylor_coefficients<N>();
  return c;
}

// sin and cos of j pi/128, j = 0 to 32, with M limbs: the series summed until
// its terms vanish.
template <int M>
struct TablePoint {
  Fraction<M> sine;
  Fraction<M> cosine;
};

template <int M>
std::array<TablePoint<M>, 33> make_table() {
  std::array<TablePoint<M>, 33> table{};
  const Fraction<M> step = divided_by(quarter_pi<M>(), 32);
  Fraction<M> angle{};
  for (std::size_t j = 0; j < table.size(); ++j, angle = angle + step) {
    const Fraction<M> square = angle * angle;
    Fraction<M> sine_term = angle;
    Fraction<M> cosine_term = almost_one<M>();
    table[j] = {sum_until_vanishing(angle, true,
                                    [&](std::uint64_t k) {
                                      return sine_term = divided_by(sine_term * square,
                                                                    (2 * k) * (2 * k + 1));
                                    }),
                sum_until_vanishing(almost_one<M>(), true, [&](std::uint64_t k) {
                  return cosine_term = divided_by(cosine_term * square, (2 * k - 1) * (2 * k));
                })};
  }
  return table;
}

template <int N>
const std::array<TablePoint<N + 1>, 33>& table() {
  static const std::array<TablePoint<N + 1>, 33> points = make_table<N + 1>();
  return points;
}

// sin and cos of theta = (j/64 + g) pi/2 >= 0, g negative when asked.
template <int N>
void sine_and_cosine_of_rest(unsigned j, const Scaled<N>& b, bool b_negative, Scaled<N>& sine,
                             Fraction<N>& cosine) {
  const Fraction<N> u = is_zero(b.significand) ? Fraction<N>{} : as_fraction(b * b);
  const TaylorCoefficients<N>& coefficients = taylor<N>();
  const Fraction<N> s = alternating_series(u, coefficients.sine);
  const Fraction<N> c = alternating_series(u, coefficients.cosine);
  const Scaled<N> sine_b = is_zero(b.significand) ? b : b * Scaled<N>{s, 0};
  if (j == 0) {
    sine = sine_b;
    cosine = c;
    return;
  }
  const Fraction<N> sb = as_fraction(sine_b);
  const Fraction<N> sa = first_limbs<N>(table<N>()[j].sine);
  const Fraction<N> ca = first_limbs<N>(table<N>()[j].cosine);
  if (b_negative) {
    sine = normalized(sa * c - ca * sb);
    cosine = ca * c + sa * sb;
  } else {
    sine = normalized(sa * c + ca * sb);
    cosine = ca * c - sa * sb;
  }
}

// The two values before rounding, each a magnitude and a sign.
template <class Magnitude>
struct Unrounded {
  Magnitude sine;
  bool sine_negative;
  Magnitude cosine;
  bool cosine_negative;
};

// sin and cos of angle = sign (quadrant pi/2 + theta), from those of theta,
// which is taken away from the quadrant's start when asked: sin(q pi/2 + t)
// is sin t, cos t, -sin t, -cos t for q = 0 to 3, and cos(q pi/2 + t) is
// cos t, -sin t, -cos t, sin t.
template <class Magnitude>
Unrounded<Magnitude> in_quadrant(unsigned quadrant, bool theta_negative, bool angle_negative,
                                 const Magnitude& sine_theta, const Magnitude& cosine_theta) {
  const bool odd = quadrant % 2 != 0;
  const bool lower_half = quadrant >= 2;
  const bool sine_negative = ((!odd && theta_negative) != lower_half) != angle_negative;
  const bool cosine_negative = (odd && !theta_negative) != lower_half;
  return {odd ? cosine_theta : sine_theta, sine_negative, odd ? sine_theta : cosine_theta,
          cosine_negative};
}

// For a finite, nonzero angle.
template <int N>
Unrounded<Scaled<N>> evaluate_unrounded(const BinaryParts& parts) {
  unsigned quadrant = 0;
  bool theta_negative = false;
  unsigned j = 0;
  Scaled<N> b;
  bool b_negative = false;
  if (parts.exponent + 24 <= -7) {
    // |angle| < 2^-7: no reduction; b is the angle itself.
    b = normalized(Fraction<N>{{parts.significand << 40}}, parts.exponent + 24);
  } else {
    using Rest = Fraction<kReductionLimbs<N>>;
    Rest rest;
    const QuarterTurns turns = reduce(parts.significand, parts.exponent, rest);
    quadrant = turns.quadrant;
    theta_negative = turns.negative;
    const TablePointAndRest<kReductionLimbs<N>> split = split_at_table_point(rest);
    j = split.j;
    b_negative = split.g_negative;
    const Rest& g = split.g;
    const int zeros = leading_zeros(g);
    if (zeros < 64 * kReductionLimbs<N>) {
      const Scaled<N> g_scaled{first_limbs<N>(shifted_left(g, zeros)), -zeros};
      b = g_scaled * Scaled<N>{quarter_pi<N>(), 1};
    }
  }
  Scaled<N> sine_theta;
  Fraction<N> cosine_theta_fraction;
  sine_and_cosine_of_rest(j, b, b_negative, sine_theta, cosine_theta_fraction);
  return in_quadrant(quadrant, theta_negative, parts.negative, sine_theta,
                     normalized(cosine_theta_fraction));
}

template <int N>
SineAndCosineAtLevel rounded(const Unrounded<Scaled<N>>& values, std::uint64_t tolerance) {
  const Rounded<Extended> s = round_to_extended(values.sine, values.sine_negative, tolerance);
  const Rounded<Extended> c = round_to_extended(values.cosine, values.cosine_negative, tolerance);
  return {s, c, s.decided && c.decided};
}

template <int N>
SineAndCosineAtLevel evaluate(const BinaryParts& parts) {
  return rounded(evaluate_unrounded<N>(parts), kTolerance);
}

// The first level, in 128-bit fixed point (sine_cosine_first_level.cc), for
// a finite, nonzero angle: its bound and tolerance in units of 2^-128, its
// values before rounding, and its results.
constexpr std::uint64_t kFirstLevelWorstError = std::uint64_t{1} << 26;
constexpr std::uint64_t kFirstLevelTolerance = std::uint64_t{1} << 28;
static_assert(kFirstLevelTolerance >= kFirstLevelWorstError);
Unrounded<WideScaled> evaluate_first_level_unrounded(const BinaryParts& parts);
// The decided values placed straight from their bits, never through an x87
// register; false, with nothing placed, when undecided.
bool place_first_level(const BinaryParts& parts, SineAndCosine& values);
SineAndCosineAtLevel evaluate_first_level(const BinaryParts& parts);

extern template SineAndCosineAtLevel evaluate<8>(const BinaryParts& parts);
extern template SineAndCosineAtLevel evaluate<16>(const BinaryParts& parts);

}  // namespace torvex::sine_cosine_levels
