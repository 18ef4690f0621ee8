#pragma once
// The console of the web page: the transcript and the input line in the
// browser tab. The program
// runs on the page's own thread, so it never blocks: a reading waits for the
// page's next line, and a pause sleeps, both by suspending the program while
// the page goes on (Emscripten's Asyncify). Output reaches the page in the
// same blocks, at the same flushes, as it reaches a real terminal.

#include <cstddef>

#include "console/console.h"
#include "text/text_output.h"

namespace torvex {

// The transcript of the page. A write hands the bytes over at once; after one
// that ends a long stretch of computing it waits for the page to draw a frame,
// so that a long list of roots never freezes the page.
class PageTranscript : public OutputDevice {
 public:
  bool write(const char* bytes, std::size_t size) override;

 private:
  bool at_line_start_ = true;
};

class WebConsole : public Console {
 public:
  TextOutput& out() override { return out_; }
  void flush() override { out_.flush(); }
  // Waits for the page's next line (or what Ctrl-D handed over) when the last
  // one is used up.
  int read_char() override;
  void pause(std::chrono::milliseconds duration) override;
  // Flushes, then tells the page that the session is over.
  void end_session();

 private:
  PageTranscript transcript_;
  TextOutput out_{transcript_};
  char line_[4096];
  int line_size_ = 0;
  int next_ = 0;
  bool ended_ = false;
};

}  // namespace torvex
