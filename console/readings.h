#pragma once
// The dialogue's readings, built on the console. Each one makes all output
// visible first, skips white space (line breaks included) and takes one word,
// leaving the rest of the line to the readings that follow. At the end of the
// input each throws InputEnded.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/console.h"

namespace torvex {

// No number is this long; a longer word is kept only as far as this and is
// unreadable, so that a huge line never has to be held.
inline constexpr std::size_t kLongestWord = 4096;

// One byte, white space included.
char read_raw_char(Console& console);

// A menu choice in the manner of "%i". A word that is no integer is no choice:
// the rest of its line is discarded and nothing is returned.
std::optional<std::int32_t> read_choice(Console& console);

// A value in the manner of "%i" or "%f". A word that is not one is refused with
// "Niepoprawna liczba. Wpisz ja ponownie.", the rest of its line is discarded,
// and the value is read again.
std::int32_t read_integer(Console& console);
float read_real(Console& console);

}  // namespace torvex
