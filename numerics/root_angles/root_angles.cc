#include "numerics/root_angles/root_angles.h"

#include <cstdint>

namespace torvex {

RootAngles::RootAngles(float phi, int n) : phi_(phi), by_n_(static_cast<Extended>(n)) {
  const auto phi_bits = bit_cast<std::uint32_t>(phi);
  const int biased = static_cast<int>(phi_bits >> 23 & 0xff);
  // phi = m 2^(biased - 150) for its 24-bit m: whole units of 2^-50 from
  // biased 100 on, and below 2^52 of them for |phi| < 4, as every argument is.
  const bool zero = (phi_bits & 0x7fffffff) == 0;
  if (n < 1 || !(zero || (biased >= 100 && biased <= 128))) return;
  by_integers_ = true;
  phi_negative_ = (phi_bits >> 31) != 0;
  if (!zero)
    phi_units_ = UnsignedWide{std::uint64_t{(phi_bits & 0x7fffff) | 0x800000}} << (biased - 100);
  n_bits_ = 32 - std::countl_zero(static_cast<std::uint32_t>(n));
  reciprocal_ = static_cast<std::uint64_t>(((UnsignedWide{1} << (63 + n_bits_)) - 1) /
                                           static_cast<std::uint64_t>(n));
}

float RootAngles::angle_by_operations(std::int64_t k) const {
  // 2k leaves the int range once k reaches 2^30, not the 64-bit one, and
  // Extended holds it exactly.
  const Extended two_k = static_cast<Extended>(2 * k);
  return static_cast<float>(by_n_.divide(Extended{phi_} + Extended{kPi} * two_k));
}

}  // namespace torvex
