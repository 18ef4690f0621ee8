#pragma once
// What the page needs to know of a write before it decodes any of it: how
// many lines it ends, and whether every line that begins in it begins with a
// printable ASCII character. The lines of a long list are then only counted:
// none of them is blank, so the screen reader counts each of them.

#include <cstddef>

namespace torvex {

struct LineStarts {
  std::size_t line_breaks = 0;
  // Every line that begins in the bytes begins with a byte from '!' to DEL:
  // no line is empty, none begins with a blank or a control character, and
  // none with a byte of a character beyond ASCII.
  bool all_printable = true;
};

// `at_line_start`: the byte before `bytes` ended a line, or there was none.
LineStarts scan_line_starts(const char* bytes, std::size_t size, bool at_line_start);

}  // namespace torvex
