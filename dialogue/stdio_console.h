#pragma once
// The program's console: standard input and output, and the real clock. The only
// real input, output and sleep in the code base.

#include "dialogue/console.h"

namespace torvex {

// Thrown when standard output can no longer be written (a full disk, a closed
// pipe when SIGPIPE is ignored); carries the errno of the failure.
struct OutputFailed {
  int error;
};

class StdioConsole : public Console {
 public:
  StdioConsole();

  std::ostream& out() override;
  // Throws OutputFailed when the output could not be written.
  void flush() override;
  int read_char() override;
  void pause(std::chrono::milliseconds duration) override;
};

}  // namespace torvex
