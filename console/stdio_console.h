#pragma once
// The program's console: standard input and output, and the real clock. The only
// real input, output and sleep in the code base.

#include <cstddef>
#include <ostream>
#include <streambuf>

#include "console/console.h"

namespace torvex {

// Thrown when standard output can no longer be written (a full disk, a closed
// pipe when SIGPIPE is ignored); carries the errno of the first failed write,
// or 0 when the system gave none.
struct OutputFailed {
  int error;
};

// Where the output block goes. write() hands on all `size` bytes, or returns
// false with errno telling why, as fwrite and fflush do.
class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  virtual bool write(const char* bytes, std::size_t size) = 0;
};

// Standard output, unbuffered by stdio: the block is the only buffer.
class StandardOutput : public OutputDevice {
 public:
  StandardOutput();
  bool write(const char* bytes, std::size_t size) override;
};

// Holds output in one large block and hands it to the device when flushed or
// full, so that a long list of roots is written in large writes. Remembers why
// the first write failed: by the time the dialogue next flushes, errno has
// long been overwritten.
class StdoutBlock : public std::streambuf {
 public:
  explicit StdoutBlock(OutputDevice& device);
  bool failed() const { return failed_; }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool write_out();

  OutputDevice& device_;
  char block_[1 << 16];
  bool failed_ = false;
  int error_ = 0;
};

class StdioConsole : public Console {
 public:
  // Writes to standard output, or to the device given.
  StdioConsole();
  explicit StdioConsole(OutputDevice& device);

  std::ostream& out() override { return out_; }
  // Throws OutputFailed when some output could not be written.
  void flush() override;
  int read_char() override;
  void pause(std::chrono::milliseconds duration) override;

 private:
  StandardOutput standard_output_;
  StdoutBlock block_;
  std::ostream out_{&block_};
};

}  // namespace torvex
