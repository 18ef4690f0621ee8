#pragma once
// The program's console: standard input and output, and the real clock. The
// page's console (web_console.h) is the only other that reads, writes or
// waits for real.

#include <cstddef>

#include "console/console.h"
#include "text/text_output.h"

namespace torvex {

// Thrown when standard output can no longer be written (a full disk, a closed
// pipe when SIGPIPE is ignored); carries the errno of the first failed write,
// or 0 when the system gave none.
struct OutputFailed {
  int error;
};

// Thrown when standard input cannot be read (closed, a directory, an I/O
// error), which is not its end; carries the errno of the failed read.
struct InputFailed {
  int error;
};

// Standard output, unbuffered by stdio: the text's block is the only buffer.
// A stream left non-blocking by another program is waited on until it takes
// more, never given up.
class StandardOutput : public OutputDevice {
 public:
  StandardOutput();
  bool write(const char* bytes, std::size_t size) override;
};

// Standard input a byte at a time, read in blocks; waits on a non-blocking
// stream as on any other. Throws InputFailed when a read fails.
class StandardInput {
 public:
  // A byte, or kEndOfInput at the end.
  int next();

 private:
#ifndef _WIN32
  char block_[1 << 16];
  std::size_t next_ = 0;
  std::size_t end_ = 0;
#endif
};

// Hands the text on to a device, which fails as fwrite and fflush do, with
// errno telling why, and remembers the reason of its first failure: by the
// time the dialogue next flushes, errno has long been overwritten.
class DeviceWithReason : public OutputDevice {
 public:
  explicit DeviceWithReason(OutputDevice& device) : device_(device) {}
  bool write(const char* bytes, std::size_t size) override;
  int error() const { return error_; }

 private:
  OutputDevice& device_;
  int error_ = 0;
};

class StdioConsole : public Console {
 public:
  // Writes to standard output, or to the device given.
  StdioConsole();
  explicit StdioConsole(OutputDevice& device);

  TextOutput& out() override { return out_; }
  // Throws OutputFailed when some output could not be written.
  void flush() override;
  // Throws InputFailed when standard input could not be read.
  int read_char() override;
  void pause(std::chrono::milliseconds duration) override;

 private:
  StandardInput standard_input_;
  StandardOutput standard_output_;
  DeviceWithReason device_;
  TextOutput out_{device_};
};

}  // namespace torvex
