#pragma once
// Two constants to far more bits than any evaluation here uses, worked out with
// whole-number arithmetic (pi by Machin's formula, then 2/pi by long division).

#include <cstdint>

#include "core/fraction.h"

namespace torvex {

// 2/pi = 0.a2f9836e... in hexadecimal: its first 832 bits after the point.
inline constexpr std::uint64_t kTwoOverPi[] = {
    0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041, 0xfe5163abdebbc561,
    0xb7246e3a424dd2e0, 0x06492eea09d1921c, 0xfe1deb1cb129a73e, 0xe88235f52ebb4484,
    0xe99c7026b45f7e41, 0x3991d639835339f4, 0x9c845f8bbdf9283b, 0x1ff897ffde05980f,
    0xef2f118b5a0a6d1f,
};

// pi/4 = 0.c90fdaa2... in hexadecimal, to 512 bits.
inline constexpr std::uint64_t kQuarterPi[] = {
    0xc90fdaa22168c234, 0xc4c6628b80dc1cd1, 0x29024e088a67cc74, 0x020bbea63b139b22,
    0x514a08798e3404dd, 0xef9519b3cd3a431b, 0x302b0a6df25f1437, 0x4fe1356d6d51c245,
};

template <int N>
constexpr Fraction<N> quarter_pi() {
  static_assert(N <= 8);
  Fraction<N> value;
  for (int i = 0; i < N; ++i) value.limb[i] = kQuarterPi[i];
  return value;
}

}  // namespace torvex
