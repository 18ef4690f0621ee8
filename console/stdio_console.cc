#include "console/stdio_console.h"

#include <cerrno>
#include <cstdio>
#include <thread>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace torvex {
namespace {

#ifdef _WIN32
// The Windows C library reports a write to a pipe whose reader has gone as
// EINVAL; the system's own error says that it was the pipe.
void clear_reason() {
  errno = 0;
  SetLastError(0);
}
int reason_of_failure() {
  const DWORD system_error = GetLastError();
  const bool pipe_gone = system_error == ERROR_NO_DATA || system_error == ERROR_BROKEN_PIPE ||
                         system_error == ERROR_PIPE_NOT_CONNECTED;
  return errno == EINVAL && pipe_gone ? EPIPE : errno;
}
#else
void clear_reason() { errno = 0; }
int reason_of_failure() { return errno; }
#endif

}  // namespace

StandardOutput::StandardOutput() {
  // The text's block is the only buffer: a second one in stdio would only copy it.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

bool StandardOutput::write(const char* bytes, std::size_t size) {
  return std::fwrite(bytes, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

bool DeviceWithReason::write(const char* bytes, std::size_t size) {
  clear_reason();
  if (device_.write(bytes, size)) return true;
  error_ = reason_of_failure();
  return false;
}

StdioConsole::StdioConsole() : device_(standard_output_) {}

StdioConsole::StdioConsole(OutputDevice& device) : device_(device) {}

void StdioConsole::flush() {
  // Once a write has failed, the text writes no more: the first reason stays.
  if (!out_.flush()) throw OutputFailed{device_.error()};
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
