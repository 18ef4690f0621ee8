#pragma once

#include "console/console.h"

namespace torvex {

// The greeting, the three sentences about complex numbers and decimal points,
// the loading line with its ten dots half a second apart, and the prompt; returns
// once one character of input has been read.
void show_welcome(Console& console);

}  // namespace torvex
