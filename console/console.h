#pragma once
// The seam between the dialogue and the outside world: every text, every reading
// and every pause goes through one Console. The program's console is the
// terminal and the real clock; the tests' console is a string in and a
// transcript out.

#include <chrono>
#include <string_view>

#include "text/text_output.h"

namespace torvex {

class Console {
 public:
  static constexpr int kEndOfInput = -1;

  virtual ~Console() = default;

  // Where all dialogue text goes. It may be held back until the next flush().
  virtual TextOutput& out() = 0;
  // Makes everything written so far visible.
  virtual void flush() = 0;
  // The next byte of input as an unsigned char value, or kEndOfInput.
  virtual int read_char() = 0;
  // Makes everything written so far visible, then waits.
  virtual void pause(std::chrono::milliseconds duration) = 0;
};

// Thrown by the readings when the input has ended; it unwinds the dialogue to
// the session, which is over.
struct InputEnded {};

// Writes the text one character at a time, each visible and followed by a
// 30 ms pause, the last one included.
void type_out(Console& console, std::string_view text);

}  // namespace torvex
