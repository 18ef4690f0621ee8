#include "numerics/base/fraction.h"

#include <cstdint>

namespace torvex {

void multiply_limbs(const std::uint64_t* a, const std::uint64_t* b, std::uint64_t* high, int n) {
  // The levels go up to 16 limbs; the whole product has twice as many.
  std::uint64_t product[64] = {};
  for (int i = n - 1; i >= 0; --i) {
    std::uint64_t carry = 0;
    for (int j = n - 1; j >= 0; --j) {
      const UnsignedWide partial = wide_product(a[i], b[j]) + product[i + j + 1] + carry;
      product[i + j + 1] = static_cast<std::uint64_t>(partial);
      carry = static_cast<std::uint64_t>(partial >> 64);
    }
    product[i] = carry;
  }
  for (int i = 0; i < n; ++i) high[i] = product[i];
}

}  // namespace torvex
