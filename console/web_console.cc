#include "console/web_console.h"

#include <emscripten.h>

namespace torvex {
namespace {

// The page's side of the console is the object `torvexPage` that it hands to
// the module: write(bytes) shows the bytes at once and answers whether the
// program has held the page long enough that it should let it draw a frame;
// yield() is the promise of that frame; pause(milliseconds) the promise of
// the end of a pause, timed by the page; read(capacity) the promise of the next
// line's bytes, null once the input has ended; ended() hears that the session
// is over. Only the waits suspend the program, so a write costs no unwinding.

// clang-format off
EM_JS(int, page_write, (const char* bytes, int size), {
  return Module["torvexPage"].write(HEAPU8.subarray(bytes, bytes + size)) ? 1 : 0;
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
  if (page_write(bytes, static_cast<int>(size)) != 0) page_yield();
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
