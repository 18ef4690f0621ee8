#include "console/stdio_console.h"

#include <cerrno>
#include <cstdio>
#include <thread>

namespace torvex {

StdoutBlock::StdoutBlock() {
  setp(block_, block_ + sizeof block_);
  // The block is the only buffer: a second one in stdio would only copy it.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

bool StdoutBlock::write_out() {
  if (failed_) return false;
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  errno = 0;
  if (std::fwrite(pbase(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
    failed_ = true;
    error_ = errno;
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

StdioConsole::StdioConsole() = default;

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
