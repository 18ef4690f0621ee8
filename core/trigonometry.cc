#include "core/trigonometry.h"

#include <array>
#include <cstdint>

#include "core/bit_cast.h"
#include "core/constants.h"
#include "core/float_parts.h"
#include "core/fraction.h"
#include "core/rounding.h"
#include "core/series.h"

// How the sine and cosine of a float x are found.
//
// 1. |x| = m 2^e exactly. For |x| >= 2^-7 the reduction multiplies m by the
//    bits of 2/pi from bit e - 1 on (the earlier ones give whole turns): two
//    bits of quarter turns q and a fraction f in 384 bits, wrong by less than
//    m 2^-448 < 2^-424. A fraction past 1/2 counts as the next quarter turn,
//    less 1 - f, so that |x| = (4k + q + s f) pi/2 with s = +1 or -1 and
//    f <= 1/2. Over all floats from 2^-7 up the fraction has at most 29
//    leading zeros (the floats 0x50a3e87f and 0x6f79be45 come nearest a
//    quarter turn), so f is known to more than 350 significant bits.
// 2. f = j/64 + g, j = round(64 f) in 0..32, |g| <= 1/128, and b = g pi/2:
//    |b| <= pi/256 < 2^-6.3. sin b = b S(b^2) and cos b = C(b^2) by Horner's
//    rule, with K terms: K = 8 at 128 bits, 15 at 256, enough that the first
//    term left out is below 2^-145 and 2^-270.
// 3. sin and cos of (j/64) pi/2 come from a table worked out once by their
//    series at 320 bits; then sin(a +- b) and cos(a +- b).
//
// The error, at 128 bits, in units u = 2^-128: b is wrong by 3u relative
// (g truncated to 128 bits, pi/4 to 128 bits, their product); each Horner step
// adds under 2u, so S and C by under 20u; sin b = b S under 24u relative. For
// j = 0 the results are sin b and cos b, within 24u relative. For j > 0 each
// table value is within 1u and each of the two products and their sum adds
// 1u, so a result in (2^-7, 1) is within 30u absolute, under 2^12 u relative
// once normalized. A result is therefore decided by the fast evaluation unless
// its bits beyond the 64th lie within 2^12 u of a half; then the 256-bit
// evaluation, within 2^-240 relative by the same count, decides it.

namespace torvex {
namespace {

constexpr int kReductionLimbs = 6;
using Rest = Fraction<kReductionLimbs>;

// Bits first to first + 63 of 2/pi, the first after the point being bit 1;
// zeros before it.
std::uint64_t two_over_pi_bits(int first) {
  const int offset = first - 1;
  if (offset <= -64) return 0;
  if (offset < 0) return kTwoOverPi[0] >> -offset;
  const int word = offset / 64;
  const int shift = offset % 64;
  const std::uint64_t high = kTwoOverPi[word] << shift;
  return shift == 0 ? high : high | kTwoOverPi[word + 1] >> (64 - shift);
}

struct QuarterTurns {
  unsigned quadrant;
  // The rest is to be taken away from the quadrant's start, not added.
  bool negative;
  Rest rest;
};

QuarterTurns reduce(std::uint64_t m, int e) {
  // The bits of 2/pi from e + 1 on are the fraction of the window; bits e - 1
  // and e its two whole bits.
  constexpr int kWindowLimbs = kReductionLimbs + 1;
  std::uint64_t product[kWindowLimbs];
  std::uint64_t carry = 0;
  for (int limb = kWindowLimbs - 1; limb >= 0; --limb) {
    const UnsignedWide partial = UnsignedWide{two_over_pi_bits(e + 1 + 64 * limb)} * m + carry;
    product[limb] = static_cast<std::uint64_t>(partial);
    carry = static_cast<std::uint64_t>(partial >> 64);
  }
  const std::uint64_t whole = two_over_pi_bits(e - 1) >> 62;
  unsigned quadrant = static_cast<unsigned>((whole * m + carry) & 3);
  Rest rest;
  for (int limb = 0; limb < kReductionLimbs; ++limb) rest.limb[limb] = product[limb];
  bool negative = false;
  if ((rest.limb[0] >> 63) != 0) {
    ++quadrant;
    negative = true;
    rest = Rest{} - rest;
  }
  return {quadrant & 3, negative, rest};
}

template <int N>
constexpr int kTerms = N == 2 ? 8 : 15;

// 1/(2k+1)! and 1/(2k)! for k = 0 to kTerms, the first as almost one.
template <int N>
struct TaylorCoefficients {
  std::array<Fraction<N>, kTerms<N> + 1> sine;
  std::array<Fraction<N>, kTerms<N> + 1> cosine;
};

template <int N>
constexpr TaylorCoefficients<N> taylor_coefficients() {
  TaylorCoefficients<N> c;
  c.sine[0] = c.cosine[0] = almost_one<N>();
  for (int k = 1; k <= kTerms<N>; ++k) {
    const auto two_k = static_cast<std::uint64_t>(2 * k);
    c.sine[k] = divided_by(c.sine[k - 1], two_k * (two_k + 1));
    c.cosine[k] = divided_by(c.cosine[k - 1], (two_k - 1) * two_k);
  }
  return c;
}

template <int N>
constexpr TaylorCoefficients<N> kTaylor = taylor_coefficients<N>();

// sin and cos of j pi/128, j = 0 to 32, to 320 bits: the series summed until
// its terms vanish.
constexpr int kTableLimbs = 5;
struct TablePoint {
  Fraction<kTableLimbs> sine;
  Fraction<kTableLimbs> cosine;
};

std::array<TablePoint, 33> make_table() {
  std::array<TablePoint, 33> table{};
  const Fraction<kTableLimbs> step = divided_by(quarter_pi<kTableLimbs>(), 32);
  Fraction<kTableLimbs> angle{};
  for (std::size_t j = 0; j < table.size(); ++j, angle = angle + step) {
    const Fraction<kTableLimbs> square = angle * angle;
    Fraction<kTableLimbs> sine = angle;
    Fraction<kTableLimbs> cosine = almost_one<kTableLimbs>();
    Fraction<kTableLimbs> sine_term = angle;
    Fraction<kTableLimbs> cosine_term = almost_one<kTableLimbs>();
    for (std::uint64_t k = 1; !is_zero(sine_term) || !is_zero(cosine_term); ++k) {
      sine_term = divided_by(sine_term * square, (2 * k) * (2 * k + 1));
      cosine_term = divided_by(cosine_term * square, (2 * k - 1) * (2 * k));
      if (k % 2 == 1) {
        sine = sine - sine_term;
        cosine = cosine - cosine_term;
      } else {
        sine = sine + sine_term;
        cosine = cosine + cosine_term;
      }
    }
    table[j] = {sine, cosine};
  }
  return table;
}

const std::array<TablePoint, 33>& table() {
  static const std::array<TablePoint, 33> points = make_table();
  return points;
}

// Sine and cosine magnitudes with their signs, before rounding.
template <int N>
struct Evaluated {
  Scaled<N> sine;
  bool sine_negative;
  Scaled<N> cosine;
  bool cosine_negative;
};

// sin and cos of theta = (j/64 + g) pi/2 >= 0, g negative when asked.
template <int N>
void sine_and_cosine_of_rest(unsigned j, const Scaled<N>& b, bool b_negative, Scaled<N>& sine,
                             Fraction<N>& cosine) {
  const Fraction<N> u = is_zero(b.significand) ? Fraction<N>{} : as_fraction(b * b);
  const Fraction<N> s = alternating_series(u, kTaylor<N>.sine);
  const Fraction<N> c = alternating_series(u, kTaylor<N>.cosine);
  const Scaled<N> sine_b = is_zero(b.significand) ? b : b * Scaled<N>{s, 0};
  if (j == 0) {
    sine = sine_b;
    cosine = c;
    return;
  }
  const Fraction<N> sb = as_fraction(sine_b);
  const Fraction<N> sa = first_limbs<N>(table()[j].sine);
  const Fraction<N> ca = first_limbs<N>(table()[j].cosine);
  if (b_negative) {
    sine = normalized(sa * c - ca * sb);
    cosine = ca * c + sa * sb;
  } else {
    sine = normalized(sa * c + ca * sb);
    cosine = ca * c - sa * sb;
  }
}

template <int N>
SineAndCosine evaluate(float angle) {
  const FloatParts parts = float_parts(angle);
  unsigned quadrant = 0;
  bool theta_negative = false;
  unsigned j = 0;
  Scaled<N> b;
  bool b_negative = false;
  if (parts.exponent + 24 <= -7) {
    // |angle| < 2^-7: no reduction; b is the angle itself.
    b = normalized(Fraction<N>{{parts.significand << 40}}, parts.exponent + 24);
  } else {
    const QuarterTurns turns = reduce(parts.significand, parts.exponent);
    quadrant = turns.quadrant;
    theta_negative = turns.negative;
    j = static_cast<unsigned>(((turns.rest.limb[0] >> 57) + 1) >> 1);
    Rest point;
    point.limb[0] = std::uint64_t{j} << 58;
    b_negative = less(turns.rest, point);
    const Rest g = b_negative ? point - turns.rest : turns.rest - point;
    const int zeros = leading_zeros(g);
    if (zeros < 64 * kReductionLimbs) {
      const Scaled<N> g_scaled{first_limbs<N>(shifted_left(g, zeros)), -zeros};
      b = g_scaled * Scaled<N>{quarter_pi<N>(), 1};
    }
  }
  Scaled<N> sine_theta;
  Fraction<N> cosine_theta_fraction;
  sine_and_cosine_of_rest(j, b, b_negative, sine_theta, cosine_theta_fraction);
  const Scaled<N> cosine_theta = normalized(cosine_theta_fraction);

  // angle = sign (quadrant pi/2 + theta), theta negative when asked.
  const bool sine_theta_negative = theta_negative;
  Scaled<N> sine = quadrant % 2 == 0 ? sine_theta : cosine_theta;
  bool sine_negative = quadrant % 2 == 0 ? sine_theta_negative : false;
  if (quadrant >= 2) sine_negative = !sine_negative;
  if (parts.negative) sine_negative = !sine_negative;
  Scaled<N> cosine = quadrant % 2 == 0 ? cosine_theta : sine_theta;
  bool cosine_negative = quadrant % 2 == 0 ? false : !sine_theta_negative;
  if (quadrant == 2 || quadrant == 3) cosine_negative = !cosine_negative;

  constexpr std::uint64_t kTolerance = std::uint64_t{1} << 12;
  const Rounded<Extended> s = round_to_extended(sine, sine_negative, kTolerance);
  const Rounded<Extended> c = round_to_extended(cosine, cosine_negative, kTolerance);
  return {s.value, c.value, s.decided && c.decided, s.margin, c.margin};
}

bool is_finite(float x) { return (bit_cast<std::uint32_t>(x) & 0x7f800000) != 0x7f800000; }

}  // namespace

SineAndCosine fast_sine_and_cosine(float angle) {
  if (!is_finite(angle)) {
    // Of an infinity, the x87 default NaN, which has its sign bit set; of a
    // NaN, that NaN.
    const Extended not_a_number = Extended{angle} - Extended{angle};
    return {not_a_number, not_a_number};
  }
  // sin(+-0) = +-0 exactly, cos 0 = 1.
  if (angle == 0.0f) return {Extended{angle}, Extended{1}};
  return evaluate<2>(angle);
}

SineAndCosine precise_sine_and_cosine(float angle) {
  if (!is_finite(angle) || angle == 0.0f) return fast_sine_and_cosine(angle);
  return evaluate<4>(angle);
}

SineAndCosine sine_and_cosine(float angle) {
  const SineAndCosine fast = fast_sine_and_cosine(angle);
  return fast.decided ? fast : precise_sine_and_cosine(angle);
}

}  // namespace torvex
