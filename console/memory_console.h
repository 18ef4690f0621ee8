#pragma once
// A console in memory, for tests and fuzzing: the input is a string, the output
// is collected, and each pause is written into the output as a mark such as
// "<500ms>" at the point where it happens, without waiting.

#include <sstream>
#include <string>

#include "dialogue/console.h"

namespace torvex {

class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(std::string input) : input_(std::move(input)) {}

  std::ostream& out() override { return output_; }
  void flush() override {}
  int read_char() override;
  void pause(std::chrono::milliseconds duration) override;

  // Everything written so far, with the pause marks.
  std::string transcript() const { return output_.str(); }
  // How many bytes of the input have been read.
  std::size_t consumed() const { return next_; }

 private:
  std::string input_;
  std::size_t next_ = 0;
  std::ostringstream output_;
};

}  // namespace torvex
