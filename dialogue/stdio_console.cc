#include "dialogue/stdio_console.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <thread>

namespace torvex {

StdioConsole::StdioConsole() {
  // Output is held back between flushes, terminal or not, so that a long list
  // of roots is written in large blocks; the dialogue flushes before every
  // reading, every pause and every long computation.
  static char output_buffer[1 << 16];
  std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
}

std::ostream& StdioConsole::out() { return std::cout; }

void StdioConsole::flush() {
  errno = 0;
  std::cout.flush();
  if (!std::cout || std::ferror(stdout)) throw OutputFailed{errno};
}

int StdioConsole::read_char() {
  const int c = std::getchar();
  return c == EOF ? kEndOfInput : c;
}

void StdioConsole::pause(std::chrono::milliseconds duration) {
  flush();
  std::this_thread::sleep_for(duration);
}

}  // namespace torvex
