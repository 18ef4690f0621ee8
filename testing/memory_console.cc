/*
 * Hands out the input byte by byte and refuses a read until flush() or pause() has moved
 * `visible_` to the output's end.
 */
#include "testing/memory_console.h"

namespace torvex {

std::string_view MemoryConsole::transcript_view() const {
  output_.flush();
  return device_.text();
}

void MemoryConsole::flush() {
  const std::size_t now = written();
  if (now == visible_) return;
  flushes_.push_back(now);
  visible_ = now;
}

int MemoryConsole::read_char() {
  if (written() != visible_) {
    const std::string unseen = transcript().substr(visible_);
    throw UnflushedOutput("input read while this output is unflushed: \"" + unseen + "\"");
  }
  if (next_ == input_.size()) return kEndOfInput;
  // A byte such as 0xff comes back as 255, not as a negative number.
  return static_cast<unsigned char>(input_[next_++]);
}

void MemoryConsole::pause(std::chrono::milliseconds duration) {
  output_ << '<' << std::to_string(duration.count()) << "ms>";
  // The pause shows everything before it, so a read may follow without flush().
  visible_ = written();
}

std::string MemoryConsole::transcript_with_flushes() const {
  const std::string text = transcript();
  std::string marked;
  std::size_t from = 0;
  for (const std::size_t at : flushes_) {
    // Offsets count unmarked text: "abcd" flushed at 2 gives "ab<flush>cd".
    marked.append(text, from, at - from).append("<flush>");
    from = at;
  }
  return marked.append(text, from);
}

}  // namespace torvex
