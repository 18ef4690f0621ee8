#pragma once
// Text gathered in a string: what the tests hand to the printers, and where
// the memory console keeps its transcript.

#include <string>

#include "text/text_output.h"

namespace torvex {

class StringDevice : public OutputDevice {
 public:
  bool write(const char* bytes, std::size_t size) override {
    text_.append(bytes, size);
    return true;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The device comes first among the bases, so that it exists before the text
// that writes to it.
class StringOutput : private StringDevice, public TextOutput {
 public:
  StringOutput() : TextOutput(static_cast<StringDevice&>(*this)) {}
  // Everything written so far.
  std::string str() {
    flush();
    return text();
  }
};

}  // namespace torvex
