// The list of two million roots of 3+4i, the page's longest figure, computed and written to a
// device that drops its text, timed with the steady clock: a program of its own, with no benchmark
// library, so that the same list is timed natively and in the browser's WebAssembly under node.
// Prints the median of five runs in milliseconds and the Extended type it ran with.

#include <algorithm>
#include <array>
#include <chrono>
#include <iostream>

#include "core/powers.h"
#include "numerics/extended/extended.h"
#include "text/text_output.h"

namespace {

// Takes every byte and keeps none, as /dev/null does, without a file system.
class DroppingDevice : public torvex::OutputDevice {
 public:
  bool write(const char*, std::size_t) override { return true; }
};

}  // namespace

int main() {
  constexpr int kRoots = 2'000'000;
  DroppingDevice dropping;
  torvex::TextOutput dropped(dropping);
  std::array<long long, 5> microseconds{};
  for (long long& run : microseconds) {
    const auto start = std::chrono::steady_clock::now();
    torvex::print_roots(dropped, {3, 4}, kRoots);
    const auto end = std::chrono::steady_clock::now();
    run = std::chrono::duration_cast<std::chrono::microseconds>(end - start).count();
  }
  std::sort(microseconds.begin(), microseconds.end());
  const long long median = microseconds[microseconds.size() / 2];
  std::cout << "print_roots of " << kRoots << " roots of 3+4i: median of " << microseconds.size()
            << " runs " << median / 1000 << '.' << (median % 1000) / 100 << " ms ("
            << (TORVEX_EXTENDED_IS_LONG_DOUBLE ? "x87" : "software") << " Extended)\n";
  return 0;
}
