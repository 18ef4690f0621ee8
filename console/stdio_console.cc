#include "console/stdio_console.h"

#include <cerrno>
#include <cstdio>
#include <thread>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace torvex {
namespace {

#ifdef _WIN32
// The Windows C library reports a write to a pipe whose reader has gone, and
// one to a full disk, as EINVAL; the system's own error says which it was.
void clear_reason() {
  errno = 0;
  SetLastError(0);
}
int reason_of_failure() {
  if (errno != EINVAL) return errno;
  switch (GetLastError()) {
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_SUCCESS:
      // The system wrote part of the text and said nothing: the C library
      // takes the short write for a failure. To a file, only a disk that
      // filled cuts a write short.
      return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_DISK ? ENOSPC : errno;
    default:
      return errno;
  }
}
#else
void clear_reason() { errno = 0; }
int reason_of_failure() { return errno; }

// Waits until `fd` is ready for `events`; false, with errno set, when it
// cannot wait.
bool wait_until_ready(int fd, short events) {
  pollfd ready{fd, events, 0};
  for (;;) {
    if (poll(&ready, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

bool would_block(int error) { return error == EAGAIN || error == EWOULDBLOCK; }
#endif

}  // namespace

StandardOutput::StandardOutput() {
  // The text's block is the only buffer: a second one in stdio would only copy it.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

#ifdef _WIN32
bool StandardOutput::write(const char* bytes, std::size_t size) {
  // Through the C library, whose text mode writes each line break as CRLF.
  return std::fwrite(bytes, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

int StandardInput::next() {
  // Through the C library, whose text mode ends the input at Ctrl+Z (0x1A),
  // as Windows programs do, and reads CRLF as one line break.
  const int c = std::getchar();
  if (c != EOF) return c;
  if (std::ferror(stdin)) throw InputFailed{errno};
  return Console::kEndOfInput;
}
#else
bool StandardOutput::write(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, size);
    if (written >= 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
    } else if (would_block(errno)) {
      if (!wait_until_ready(STDOUT_FILENO, POLLOUT)) return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

int StandardInput::next() {
  while (next_ == end_) {
    const ssize_t got = ::read(STDIN_FILENO, block_, sizeof block_);
    if (got > 0) {
      next_ = 0;
      end_ = static_cast<std::size_t>(got);
    } else if (got == 0) {
      return Console::kEndOfInput;
    } else if (would_block(errno)) {
      if (!wait_until_ready(STDIN_FILENO, POLLIN)) throw InputFailed{errno};
    } else if (errno != EINTR) {
      throw InputFailed{errno};
    }
  }
  return static_cast<unsigned char>(block_[next_++]);
}
#endif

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

int StdioConsole::read_char() { return standard_input_.next(); }

void StdioConsole::pause(std::chrono::milliseconds duration) {
  flush();
  std::this_thread::sleep_for(duration);
}

}  // namespace torvex
