#include "dialogue/main_menu.h"

#include "console/readings.h"
#include "core/printing.h"
#include "dialogue/operations_menu.h"
#include "dialogue/quadratic_solver.h"
#include "text/words.h"

namespace torvex {

void main_menu(Console& console) {
  TextOutput& out = console.out();
  new_line(out);
  new_line(out);
  out << words::kMainMenu;
  // Unknown and unreadable choices alike show the menu again at once.
  switch (read_choice(console).value_or(0)) {
    case 1:
      operations_menu(console);
      return;
    case 2:
      new_line(out);
      solve_quadratic(console);
      console.pause(std::chrono::milliseconds(2500));
      return;
    default:
      return;
  }
}

}  // namespace torvex
