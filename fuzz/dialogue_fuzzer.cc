// Arbitrary bytes as the whole input of a session on the memory console, whose
// pauses do not wait. A crash, a sanitizer report, a hang or output out of all
// proportion to the input is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/memory_console.h"
#include "console/number_parsing.h"
#include "dialogue/session.h"

namespace {

// Exponents and degrees beyond this make one input slow for reasons that are
// not faults (a power of 2^31 steps, a list of 2^31 roots); such inputs are
// left out rather than reported as hangs.
constexpr std::int32_t kLargestCount = 64;

// The dialogue reads only whitespace-separated words, so an input whose every
// integer word is small keeps every n small.
bool every_integer_is_small(const std::string& input) {
  std::size_t start = 0;
  while (start < input.size()) {
    const std::size_t end = input.find_first_of(" \t\n\v\f\r", start);
    const std::size_t length = (end == std::string::npos ? input.size() : end) - start;
    if (const auto value = torvex::parse_integer(input.substr(start, length))) {
      if (*value > kLargestCount || *value < -kLargestCount) return false;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

// The welcome screen, then no more than a menu pass with its largest list of
// roots for each byte of input.
constexpr std::size_t kOutputAllowance = 1024;
constexpr std::size_t kOutputPerInputByte = 8 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (!every_integer_is_small(input)) return 0;
  torvex::MemoryConsole console(input);
  torvex::run_session(console);
  if (console.transcript().size() > kOutputAllowance + kOutputPerInputByte * size) std::abort();
  return 0;
}
