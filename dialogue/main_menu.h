#pragma once

#include "console/console.h"

namespace torvex {

// One pass of the main menu: shows it and reads the choice. Returns after any
// choice but 1, which enters the operations on numbers for good.
void main_menu(Console& console);

}  // namespace torvex
