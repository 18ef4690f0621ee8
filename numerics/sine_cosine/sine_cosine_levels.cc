#include "numerics/sine_cosine/sine_cosine_levels.h"

#include <cstdint>
#include <vector>

#include "numerics/base/constants.h"
#include "numerics/base/made_once.h"
#include "numerics/base/series.h"
#include "numerics/extended/rounding.h"

namespace torvex::sine_cosine_levels {
namespace {

struct QuarterTurns {
  unsigned quadrant;
  // The rest is to be taken away from the quadrant's start, not added.
  bool negative;
};

// |x| = m 2^e as quarter turns and a fraction of `rest`'s limbs L, wrong by
// less than m 2^-64(L + 1).
QuarterTurns reduce(std::uint64_t m, int e, Fraction& rest) {
  // The bits of 2/pi from e + 1 on are the fraction of the window; bits e - 1
  // and e its two whole bits.
  const int window_limbs = rest.limbs() + 1;
  const Fraction window = two_over_pi_window(e + 1, window_limbs);
  std::vector<std::uint64_t> product(window_limbs);
  std::uint64_t carry = 0;
  for (int limb = window_limbs - 1; limb >= 0; --limb) {
    const UnsignedWide partial = wide_product(window[limb], m) + carry;
    product[limb] = static_cast<std::uint64_t>(partial);
    carry = static_cast<std::uint64_t>(partial >> 64);
  }
  const std::uint64_t whole = two_over_pi_bits(e - 1) >> 62;
  unsigned quadrant = static_cast<unsigned>((whole * m + carry) & 3);
  for (int limb = 0; limb < rest.limbs(); ++limb) rest[limb] = product[limb];
  bool negative = false;
  if ((rest[0] >> 63) != 0) {
    ++quadrant;
    negative = true;
    rest = Fraction(rest.limbs()) - rest;
  }
  return {quadrant & 3, negative};
}

// f = j/64 + g, j = round(64 f), |g| <= 1/128, for a fraction f <= 1/2.
struct TablePointAndRest {
  unsigned j;
  bool g_negative;
  Fraction g;  // |g|
};

TablePointAndRest split_at_table_point(const Fraction& f) {
  const auto j = static_cast<unsigned>(((f[0] >> 57) + 1) >> 1);
  const Fraction point(f.limbs(), std::uint64_t{j} << 58);
  const bool g_negative = less(f, point);
  return {j, g_negative, g_negative ? point - f : f - point};
}

// 1/(2k+1)! and 1/(2k)! for k = 0 to their count - 1, the first as almost
// one: b^(2k) < 2^-12.6k, and the factorials' logarithms counted from below.
struct TaylorCoefficients {
  Coefficients sine;
  Coefficients cosine;
};

TaylorCoefficients taylor_coefficients(int limbs) {
  const std::size_t count = terms_below(64 * limbs + 16, 12, 2);
  Fraction sine = almost_one(limbs);
  Fraction cosine = almost_one(limbs);
  return {coefficients(count,
                       [&sine](std::uint64_t k) {
                         if (k > 0) sine = divided_by(sine, (2 * k) * (2 * k + 1));
                         return sine;
                       }),
          coefficients(count, [&cosine](std::uint64_t k) {
            if (k > 0) cosine = divided_by(cosine, (2 * k - 1) * (2 * k));
            return cosine;
          })};
}

const TaylorCoefficients& taylor(int limbs) {
  static MadeOncePerLimbs<TaylorCoefficients> made;
  return made(limbs, taylor_coefficients);
}

// sin and cos of j pi/128, j = 0 to 32, with m limbs: the series summed until
// its terms vanish.
std::vector<TablePoint> make_table(int m) {
  std::vector<TablePoint> table;
  const Fraction step = divided_by(quarter_pi(m), 32);
  Fraction angle(m);
  for (int j = 0; j <= 32; ++j, angle = angle + step) {
    const Fraction square = angle * angle;
    Fraction sine_term = angle;
    Fraction cosine_term = almost_one(m);
    Fraction sine = sum_until_vanishing(angle, true, [&](std::uint64_t k) {
      return sine_term = divided_by(sine_term * square, (2 * k) * (2 * k + 1));
    });
    Fraction cosine = sum_until_vanishing(almost_one(m), true, [&](std::uint64_t k) {
      return cosine_term = divided_by(cosine_term * square, (2 * k - 1) * (2 * k));
    });
    table.push_back({std::move(sine), std::move(cosine)});
  }
  return table;
}

// sin and cos of theta = (j/64 + g) pi/2 >= 0, g negative when asked.
void sine_and_cosine_of_rest(unsigned j, const Scaled& b, bool b_negative, Scaled& sine,
                             Fraction& cosine) {
  const int limbs = b.significand.limbs();
  const Fraction u = is_zero(b.significand) ? Fraction(limbs) : as_fraction(b * b);
  const TaylorCoefficients& coefficients = taylor(limbs);
  const Fraction s = alternating_series(u, coefficients.sine);
  const Fraction c = alternating_series(u, coefficients.cosine);
  const Scaled sine_b = is_zero(b.significand) ? b : b * Scaled{s, 0};
  if (j == 0) {
    sine = sine_b;
    cosine = c;
    return;
  }
  const Fraction sb = as_fraction(sine_b);
  const Fraction sa = first_limbs(table(limbs)[j].sine, limbs);
  const Fraction ca = first_limbs(table(limbs)[j].cosine, limbs);
  if (b_negative) {
    sine = normalized(sa * c - ca * sb);
    cosine = ca * c + sa * sb;
  } else {
    sine = normalized(sa * c + ca * sb);
    cosine = ca * c - sa * sb;
  }
}

SineAndCosineAtLevel rounded(const Unrounded<Scaled>& values, std::uint64_t tolerance) {
  const Rounded<Extended> s = round_to_extended(values.sine, values.sine_negative, tolerance);
  const Rounded<Extended> c = round_to_extended(values.cosine, values.cosine_negative, tolerance);
  return {s, c, s.decided && c.decided};
}

}  // namespace

const std::vector<TablePoint>& table(int limbs) {
  static MadeOncePerLimbs<std::vector<TablePoint>> made;
  return made(limbs, [](int n) { return make_table(n + 1); });
}

Unrounded<Scaled> evaluate_unrounded(const BinaryParts& parts, int limbs) {
  unsigned quadrant = 0;
  bool theta_negative = false;
  unsigned j = 0;
  Scaled b{Fraction(limbs), 0};
  bool b_negative = false;
  if (parts.exponent + 24 <= -7) {
    // |angle| < 2^-7: no reduction; b is the angle itself.
    b = normalized(Fraction(limbs, parts.significand << 40), parts.exponent + 24);
  } else {
    const int reduction_limbs = limbs + 2;
    Fraction rest(reduction_limbs);
    const QuarterTurns turns = reduce(parts.significand, parts.exponent, rest);
    quadrant = turns.quadrant;
    theta_negative = turns.negative;
    const TablePointAndRest split = split_at_table_point(rest);
    j = split.j;
    b_negative = split.g_negative;
    const Fraction& g = split.g;
    const int zeros = leading_zeros(g);
    if (zeros < 64 * reduction_limbs) {
      const Scaled g_scaled{first_limbs(shifted_left(g, zeros), limbs), -zeros};
      b = g_scaled * Scaled{quarter_pi(limbs), 1};
    }
  }
  Scaled sine_theta;
  Fraction cosine_theta_fraction;
  sine_and_cosine_of_rest(j, b, b_negative, sine_theta, cosine_theta_fraction);
  return in_quadrant(quadrant, theta_negative, parts.negative, sine_theta,
                     normalized(cosine_theta_fraction));
}

SineAndCosineAtLevel evaluate(const BinaryParts& parts, int limbs) {
  return rounded(evaluate_unrounded(parts, limbs), kTolerance);
}

}  // namespace torvex::sine_cosine_levels
