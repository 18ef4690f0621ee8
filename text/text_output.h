#pragma once
// The text that the screens and printers write: held in one large block and
// handed to a device when the block is full or flushed, so that a long list
// of roots goes out in large writes. It is plain bytes, with no locale and no
// formatting of its own: the printers format every number themselves.

#include <cstddef>
#include <string_view>

namespace torvex {

// Where the text goes. write() hands on all `size` bytes, or returns false.
class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  virtual bool write(const char* bytes, std::size_t size) = 0;
};

class TextOutput {
 public:
  explicit TextOutput(OutputDevice& device) : device_(device) {}
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;

  TextOutput& operator<<(std::string_view text) {
    write(text.data(), text.size());
    return *this;
  }
  TextOutput& operator<<(char c) {
    put(c);
    return *this;
  }
  void put(char c) {
    if (next_ == end() && !write_out()) return;
    *next_++ = c;
  }
  void write(const char* bytes, std::size_t size);

  // Hands everything held to the device. False once a write has failed: from
  // then on the text is dropped, and the device is not asked again.
  bool flush() { return write_out(); }
  bool failed() const { return failed_; }
  // What is written and not yet handed on.
  std::string_view held() const { return {block_, static_cast<std::size_t>(next_ - block_)}; }

 private:
  static constexpr std::size_t kBlockSize = 1 << 16;
  const char* end() const { return block_ + kBlockSize; }
  bool write_out();

  OutputDevice& device_;
  char block_[kBlockSize];
  char* next_ = block_;
  bool failed_ = false;
};

}  // namespace torvex
