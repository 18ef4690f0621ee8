#pragma once
// The table of operations: every choice of the operations menu, its line in
// the menu and its handler, in the menu's order. The menu, its dispatch and
// the tests' generated sessions and bounded console are all built from it,
// so an operation is added as one row, its handler and its tests.

#include <span>
#include <string_view>

#include "console/console.h"
#include "core/complex_number.h"

namespace torvex {

// What an operation reads after its choice, so that generated sessions can
// answer it and the bounded console can cut a slow one short.
enum class Operand {
  kNothing,
  kComplexNumber,
  kRealFactor,
  kPowerExponent,  // n, typed after the row's introduction
  kRootDegree,     // n, typed after the row's introduction
};

struct Operation {
  // Written above this row's line in the menu when not empty.
  std::string_view section;
  // The menu's line, after "      <choice> - ".
  std::string_view menu_line;
  Operand operand;
  // Typed out, a character at a time, before the operand is read; empty for
  // none.
  std::string_view introduction;
  // Reads the operand and writes the result; only the choice 0 changes
  // `current`.
  void (*run)(Console& console, ComplexNumber& current);
};

// Row i is the menu's choice i.
std::span<const Operation> operations();

}  // namespace torvex
