/*
 * Runs the endless menu over one current number. The number is read once at the start, then every
 * pass shows the menu and the number, reads a choice and hands control to that row of the
 * operations table. The handler receives the number by reference, so a replacement made by choice
 * 0 is what the next pass displays and works on.
 */
#include "dialogue/operations_menu.h"

#include <string>

#include "console/readings.h"
#include "core/printing.h"
#include "dialogue/number_entry.h"
#include "dialogue/operations.h"
#include "text/words.h"

namespace torvex {
namespace {

// The menu as the table of operations gives it, made once.
const std::string& menu_text() {
  static const std::string text = [] {
    // The counter follows the table's order from 0, so the printed number equals the row's index
    // used for dispatch.
    std::string menu(words::kOperationsMenu);
    int choice = 0;
    for (const Operation& operation : operations()) {
      menu.append(operation.section)
          .append("      ")
          .append(std::to_string(choice++))
          .append(" - ")
          .append(operation.menu_line)
          .append("\n");
    }
    return menu;
  }();
  return text;
}

}  // namespace

void operations_menu(Console& console) {
  TextOutput& out = console.out();
  type_out(console, words::kEntryIntroduction);
  ComplexNumber current = read_complex_number(console);
  const std::span<const Operation> table = operations();
  for (;;) {
    new_line(out);
    new_line(out);
    out << menu_text() << words::kCurrentNumber;
    print_algebraic(out, current);
    out << ".\n";
    // An unreadable choice is an unknown one, and an unknown choice does
    // nothing but wait.
    const std::int32_t choice = read_choice(console).value_or(-1);
    new_line(out);
    // The sign is tested before the cast, which would turn the -1 of an unreadable choice into a
    // huge index. With 17 rows, 16 is the last choice that runs and 17 falls through to the pause.
    if (choice >= 0 && static_cast<std::size_t>(choice) < table.size()) {
      const Operation& operation = table[static_cast<std::size_t>(choice)];
      if (!operation.introduction.empty()) type_out(console, operation.introduction);
      operation.run(console, current);
    }
    console.pause(std::chrono::milliseconds(2500));
  }
}

}  // namespace torvex
