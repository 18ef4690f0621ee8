#pragma once

#include "console/console.h"

namespace torvex {

// The whole program on a console: the welcome screen once, then the main menu
// again and again. Returns only when the input has ended, after ending the
// last line.
void run_session(Console& console);

}  // namespace torvex
