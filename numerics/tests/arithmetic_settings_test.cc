// The settings that the first levels' error bounds assume: the test
// process's, on every platform (Windows under Wine too), and a thread set
// otherwise told apart.

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>

#include "numerics/base/thread_arithmetic.h"

namespace torvex {
namespace {

TEST(ArithmeticSettings, AreTheOnesTheNumericsAssume) {
  EXPECT_TRUE(ArithmeticSettings::of_this_thread().as_the_numerics_assume());
}

TEST(ArithmeticSettings, AnotherRoundingOrPrecisionIsToldApart) {
  const ArithmeticSettings assumed = ArithmeticSettings::of_this_thread();
  std::fesetround(FE_UPWARD);
  EXPECT_FALSE(ArithmeticSettings::of_this_thread().as_the_numerics_assume());
  assumed.apply_to_this_thread();
#if defined(__x86_64__)
  // The x87 at 53 bits, as the x64 convention of Windows starts a thread.
  std::uint16_t control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  const std::uint16_t fifty_three_bits = (control & ~0x0300) | 0x0200;
  __asm__ volatile("fldcw %0" : : "m"(fifty_three_bits));
  EXPECT_FALSE(ArithmeticSettings::of_this_thread().as_the_numerics_assume());
  assumed.apply_to_this_thread();
#endif
  EXPECT_TRUE(ArithmeticSettings::of_this_thread().as_the_numerics_assume());
}

}  // namespace
}  // namespace torvex
