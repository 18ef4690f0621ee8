#include "dialogue/welcome_screen.h"

#include "console/readings.h"
#include "core/printing.h"
#include "text/words.h"

namespace torvex {

void show_welcome(Console& console) {
  using std::chrono::milliseconds;
  TextOutput& out = console.out();
  out << words::kWelcome;
  console.pause(milliseconds(500));
  out << words::kBasics;
  for (int dot = 0; dot < 10; ++dot) {
    console.pause(milliseconds(500));
    out << '.';
  }
  new_line(out);
  out << words::kPressEnter;
  // One character only: the rest of the line is the main menu's input.
  read_raw_char(console);
}

}  // namespace torvex
