#pragma once
// The memory console of a fuzzed or replayed session: one whose input ends
// where the dialogue would read an n too large for a quick run. A power takes
// n - 1 steps and a list of roots writes n of them, so beyond these bounds one
// input is slow for reasons that are not faults. Every other value, and every
// n up to the bounds, reaches the dialogue.

#include <cstdint>
#include <string>

#include "testing/memory_console.h"

namespace torvex {

inline constexpr std::int32_t kLargestFuzzedPower = 1 << 16;
inline constexpr std::int32_t kLargestFuzzedListOfRoots = 256;

class BoundedConsole : public MemoryConsole {
 public:
  explicit BoundedConsole(std::string input);

  int read_char() override;
  // Whether the input was ended early, at an n beyond the bounds.
  bool cut_short() const { return cut_short_; }

 private:
  std::int32_t bound_on_next_word() const;
  bool next_word_exceeds(std::int32_t bound) const;

  std::size_t checked_at_ = static_cast<std::size_t>(-1);
  bool cut_short_ = false;
};

}  // namespace torvex
