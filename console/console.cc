/*
 * Types text out byte by byte, relying on pause() to flush each one.
 */
#include "console/console.h"

namespace torvex {

void type_out(Console& console, std::string_view text) {
  for (const char c : text) {
    console.out().put(c);
    console.pause(std::chrono::milliseconds(30));
  }
}

}  // namespace torvex
