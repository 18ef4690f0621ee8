#pragma once
// What a thread's arithmetic depends on besides its operands. On x86-64 that
// is the x87's control word (the precision and rounding of Extended) and
// SSE's MXCSR (the rounding of floats and doubles, and whether subnormals are
// kept). A new thread need not start with the settings of the thread that
// made it: the x64 convention of Windows starts a thread with the x87
// rounding to 53 bits, where Extended needs all 64. A thread that computes
// for another takes that one's settings first, so that its every result is
// the other's.

#include <cfenv>
#include <cstdint>

namespace torvex {

class ArithmeticSettings {
 public:
  static ArithmeticSettings of_this_thread() {
    ArithmeticSettings settings;
#if defined(__x86_64__)
    __asm__ volatile("fnstcw %0" : "=m"(settings.x87_control_));
    settings.sse_control_ = __builtin_ia32_stmxcsr();
#else
    settings.rounding_ = std::fegetround();
#endif
    return settings;
  }

  // Whether these are the settings that the numerics' error bounds assume:
  // every operation rounded to nearest, ties to even; on x86-64 the x87 at
  // its full 64-bit precision and SSE keeping subnormals. A thread with any
  // other would compute other bits.
  bool as_the_numerics_assume() const {
#if defined(__x86_64__)
    constexpr std::uint16_t kX87PrecisionAndRounding = 0x0f00;
    constexpr std::uint16_t kX87SixtyFourBitsToNearest = 0x0300;
    constexpr std::uint32_t kSseRoundingAndFlushes = 0xe040;  // RC, FZ and DAZ
    return (x87_control_ & kX87PrecisionAndRounding) == kX87SixtyFourBitsToNearest &&
           (sse_control_ & kSseRoundingAndFlushes) == 0;
#else
    return rounding_ == FE_TONEAREST;
#endif
  }

  void apply_to_this_thread() const {
#if defined(__x86_64__)
    __asm__ volatile("fldcw %0" : : "m"(x87_control_));
    __builtin_ia32_ldmxcsr(sse_control_);
#else
    std::fesetround(rounding_);
#endif
  }

 private:
#if defined(__x86_64__)
  std::uint16_t x87_control_ = 0;
  std::uint32_t sse_control_ = 0;
#else
  int rounding_ = FE_TONEAREST;
#endif
};

}  // namespace torvex
