#pragma once
// A console in memory, for tests and fuzzing: the input is a string, the output
// is collected, and each pause is written into the output as a mark such as
// "<500ms>" at the point where it happens, without waiting. It also knows how
// much of the output has been made visible, so that a dialogue that would wait
// for input behind a question the user cannot yet see fails at once.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "testing/string_output.h"
#include "text/text_output.h"

namespace torvex {

// Thrown by MemoryConsole::read_char when output written before the reading has
// not been flushed: a terminal would be waiting with the question unseen.
struct UnflushedOutput : std::logic_error {
  using std::logic_error::logic_error;
};

class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(std::string input) : input_(std::move(input)) {}

  TextOutput& out() override { return output_; }
  void flush() override;
  // Throws UnflushedOutput when some output is not yet visible.
  int read_char() override;
  void pause(std::chrono::milliseconds duration) override;

  // Everything written so far, with the pause marks.
  std::string transcript() const { return std::string(transcript_view()); }
  std::string_view transcript_view() const;
  // The transcript with a "<flush>" mark wherever flush() made new output
  // visible.
  std::string transcript_with_flushes() const;
  // How many bytes of the input have been read, and what is left of it.
  std::size_t consumed() const { return next_; }
  std::string_view unread_input() const { return std::string_view(input_).substr(next_); }

 private:
  std::size_t written() const { return transcript_view().size(); }

  std::string input_;
  std::size_t next_ = 0;
  StringDevice device_;
  // Handed on whenever the transcript is looked at, which shows nothing to
  // the dialogue: what it has made visible is `visible_`.
  mutable TextOutput output_{device_};
  std::size_t visible_ = 0;
  std::vector<std::size_t> flushes_;
};

}  // namespace torvex
