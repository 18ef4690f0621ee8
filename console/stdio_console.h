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

// Standard output, unbuffered by stdio: the text's block is the only buffer.
class StandardOutput : public OutputDevice {
 public:
  StandardOutput();
  bool write(const char* bytes, std::size_t size) override;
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
  int read_char() override;
  void pause(std::chrono::milliseconds duration) override;

 private:
  StandardOutput standard_output_;
  DeviceWithReason device_;
  TextOutput out_{device_};
};

}  // namespace torvex
