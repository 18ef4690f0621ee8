#pragma once
// What a thread's arithmetic depends on besides its operands. On x86-64 that
// is the x87's control word (the precision and rounding of Extended) and
// SSE's MXCSR (the rounding of floats and doubles, and whether subnormals are
// kept). A new thread need not start with the settings of the thread that
// made it: the x64 convention of Windows starts a thread with the x87
// rounding to 53 bits, where Extended needs all 64. A thread that computes
// for another takes that one's settings first, so that its every result is
// the other's.

#include <cstdint>

namespace torvex {

class ArithmeticSettings {
 public:
  static ArithmeticSettings of_this_thread() {
    ArithmeticSettings settings;
#if defined(__x86_64__)
    __asm__ volatile("fnstcw %0" : "=m"(settings.x87_control_));
    settings.sse_control_ = __builtin_ia32_stmxcsr();
#endif
    return settings;
  }

  void apply_to_this_thread() const {
#if defined(__x86_64__)
    __asm__ volatile("fldcw %0" : : "m"(x87_control_));
    __builtin_ia32_ldmxcsr(sse_control_);
#endif
  }

 private:
  std::uint16_t x87_control_ = 0;
  std::uint32_t sse_control_ = 0;
};

}  // namespace torvex
