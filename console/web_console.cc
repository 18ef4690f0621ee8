#include "console/web_console.h"

#include <emscripten.h>

#include "console/line_starts.h"

namespace torvex {
namespace {

// The page's side of the console is the object `torvexPage` that it hands to
// the module: write(bytes, lineBreaks, allPrintable) shows the bytes at once,
// told how many lines they end and whether each line begun in them begins
// with a printable character (scan_line_starts), and answers whether the
// program has held the page long enough that it should let it draw a frame;
// yield() is the promise of that frame; pause(milliseconds) the promise of
// the end of a pause, timed by the page; read(capacity) the promise of the next
// line's bytes, null once the input has ended; ended() hears that the session
// is over. Only the waits suspend the program, so a write costs no unwinding.

// clang-format off
EM_JS(int, page_write, (const char* bytes, int size, int line_breaks, int all_printable), {
  return Module["torvexPage"].write(HEAPU8.subarray(bytes, bytes + size), line_breaks,
                                    all_printable !== 0) ? 1 : 0;
});
EM_ASYNC_JS(void, page_yield, (), {
  await Module["torvexPage"].yield();
});
EM_ASYNC_JS(void, page_pause, (int milliseconds), {
  await Module["torvexPage"].pause(milliseconds);
});

// Copies up to `capacity` bytes of the next line (the rest stays for the next
// call); 0 once the input has ended.
EM_ASYNC_JS(int, page_read, (char* buffer, int capacity), {
  const bytes = await Module["torvexPage"].read(capacity);
  if (bytes === null) return 0;
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});
EM_JS(void, page_session_ended, (), {
  Module["torvexPage"].ended();
});
// clang-format on

}  // namespace

bool PageTranscript::write(const char* bytes, std::size_t size) {
  if (size == 0) return true;
  const LineStarts starts = scan_line_starts(bytes, size, at_line_start_);
  at_line_start_ = bytes[size - 1] == '\n';
  if (page_write(bytes, static_cast<int>(size), static_cast<int>(starts.line_breaks),
                 starts.all_printable ? 1 : 0) != 0) {
    page_yield();
  }
  return true;
}

int WebConsole::read_char() {
  if (next_ == line_size_ && !ended_) {
    line_size_ = page_read(line_, static_cast<int>(sizeof line_));
    next_ = 0;
    ended_ = line_size_ == 0;
  }
  if (ended_) return kEndOfInput;
  return static_cast<unsigned char>(line_[next_++]);
}

void WebConsole::pause(std::chrono::milliseconds duration) {
  flush();
  page_pause(static_cast<int>(duration.count()));
}

void WebConsole::end_session() {
  flush();
  page_session_ended();
}

}  // namespace torvex
