#pragma once
// How the screens insist on an acceptable answer.

#include <chrono>
#include <string_view>

#include "console/console.h"

namespace torvex {

// Calls `ask`, which writes its question and returns an answer or nothing,
// until it returns an answer. Each time it returns nothing, `refusal` is written
// and half a second passes before the question comes again.
template <class Ask>
auto ask_until_answered(Console& console, std::string_view refusal, Ask ask) {
  for (;;) {
    if (auto answer = ask()) return *answer;
    console.out() << refusal;
    console.pause(std::chrono::milliseconds(500));
  }
}

}  // namespace torvex
