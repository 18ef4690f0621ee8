#include "text/text_output.h"

#include <cstring>

namespace torvex {

void TextOutput::write(const char* bytes, std::size_t size) {
  if (failed_) return;
  const auto room = static_cast<std::size_t>(end() - next_);
  if (size > room) {
    if (!write_out()) return;
    // More than a block goes to the device as it is, not copied in pieces.
    if (size >= kBlockSize) {
      if (!device_.write(bytes, size)) failed_ = true;
      return;
    }
  }
  std::memcpy(next_, bytes, size);
  next_ += size;
}

bool TextOutput::write_out() {
  if (failed_) return false;
  const auto size = static_cast<std::size_t>(next_ - block_);
  next_ = block_;
  if (size > 0 && !device_.write(block_, size)) failed_ = true;
  return !failed_;
}

}  // namespace torvex
