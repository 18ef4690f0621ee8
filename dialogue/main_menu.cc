/*
 * Prints the menu, reads one choice and passes the same console on to the dialogue chosen; showing
 * the menu again is left to the caller.
 */
#include "dialogue/main_menu.h"


#include "console/readings.h"
#include "core/printing.h"
#include "dialogue/operations_menu.h"
#include "dialogue/quadratic_solver.h"

namespace torvex {

void main_menu(Console& console) {
  TextOutput& out = console.out();
  new_line(out);
  new_line(out);
  out << "MENU GLOWNE\n\n"
         "Wpisz odpowiednia liczbe i zatwierdz enterem, by skorzystac z funkcji.\n"
         "Program oferuje nastepujace funkcje:\n"
         "1 - operacje na liczbach;\n"
         "2 - rozwiazywanie rownania kwadratowego.\n";
  // Unknown and unreadable choices alike show the menu again at once.
  switch (read_choice(console).value_or(0)) {
    case 1:
      operations_menu(console);
      return;
    case 2:
      new_line(out);
      solve_quadratic(console);
      // Gives two and a half seconds to read the solutions before the caller regains control.
      console.pause(std::chrono::milliseconds(2500));
      return;
    default:
      return;
  }
}

}  // namespace torvex
