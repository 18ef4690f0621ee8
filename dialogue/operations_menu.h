#pragma once
// The work on one current number: the table of operations offered again and
// again.

#include "console/console.h"

namespace torvex {

// Types out the introduction, reads the current number, then runs one menu pass
// after another. It never returns; only the end of the input ends it.
[[noreturn]] void operations_menu(Console& console);

}  // namespace torvex
