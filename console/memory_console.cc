/*
 * Replays a string as input and logs pauses in among the output.
 */
#include "dialogue/memory_console.h"

namespace torvex {

int MemoryConsole::read_char() {
  if (next_ == input_.size()) return kEndOfInput;
  // As an unsigned char, byte 0xFF reads as 255 and not as kEndOfInput.
  return static_cast<unsigned char>(input_[next_++]);
}

void MemoryConsole::pause(std::chrono::milliseconds duration) {
  output_ << '<' << duration.count() << "ms>";
}

}  // namespace torvex
