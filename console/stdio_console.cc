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
  // The block is the only buffer: a second one in stdio would only copy it.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

bool StandardOutput::write(const char* bytes, std::size_t size) {
  return std::fwrite(bytes, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

StdoutBlock::StdoutBlock(OutputDevice& device) : device_(device) {
  setp(block_, block_ + sizeof block_);
}

bool StdoutBlock::write_out() {
  if (failed_) return false;
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  clear_reason();
  if (!device_.write(pbase(), size)) {
    failed_ = true;
    error_ = reason_of_failure();
    return false;
  }
  setp(block_, block_ + sizeof block_);
  return true;
}

StdoutBlock::int_type StdoutBlock::overflow(int_type c) {
  if (!write_out()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int StdoutBlock::sync() { return write_out() ? 0 : -1; }

StdioConsole::StdioConsole() : block_(standard_output_) {}

StdioConsole::StdioConsole(OutputDevice& device) : block_(device) {}

void StdioConsole::flush() {
  out_.flush();
  if (block_.failed() || !out_) throw OutputFailed{block_.error()};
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
