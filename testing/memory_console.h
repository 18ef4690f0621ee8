#pragma once
// A console in memory, for tests and fuzzing: the input is a string, the output
// is collected, and each pause is written into the output as a mark such as
// "<500ms>" at the point where it happens, without waiting. It also knows how
// much of the output has been made visible, so that a dialogue that would wait
// for input behind a question the user cannot yet see fails at once.

#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace torvex {

// Thrown by MemoryConsole::read_char when output written before the reading has
// not been flushed: a terminal would be waiting with the question unseen.
struct UnflushedOutput : std::logic_error {
  using std::logic_error::logic_error;
};

// Output gathered in a string, readable while it grows.
class TranscriptBuffer : public std::streambuf {
 public:
  const std::string& text() const { return text_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  std::string text_;
};

class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(std::string input) : input_(std::move(input)) {}

  std::ostream& out() override { return output_; }
  void flush() override;
  // Throws UnflushedOutput when some output is not yet visible.
  int read_char() override;
  void pause(std::chrono::milliseconds duration) override;

  // Everything written so far, with the pause marks.
  std::string transcript() const { return output_buffer_.text(); }
  std::string_view transcript_view() const { return output_buffer_.text(); }
  // The transcript with a "<flush>" mark wherever flush() made new output
  // visible.
  std::string transcript_with_flushes() const;
  // How many bytes of the input have been read, and what is left of it.
  std::size_t consumed() const { return next_; }
  std::string_view unread_input() const { return std::string_view(input_).substr(next_); }

 private:
  std::size_t written();

  std::string input_;
  std::size_t next_ = 0;
  TranscriptBuffer output_buffer_;
  std::ostream output_{&output_buffer_};
  std::size_t visible_ = 0;
  std::vector<std::size_t> flushes_;
};

}  // namespace torvex
