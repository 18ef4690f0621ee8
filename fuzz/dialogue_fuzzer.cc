// Arbitrary bytes as the whole input of a session on the memory console, whose
// pauses do not wait. A crash, a sanitizer report, a read behind unflushed
// output, a hang or output out of all proportion to the input is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogue/session.h"
#include "testing/bounded_console.h"

namespace {

// The welcome screen, then no more than a menu pass with its largest list of
// roots for each byte of input.
constexpr std::size_t kOutputAllowance = 1024;
constexpr std::size_t kOutputPerInputByte = 8 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  torvex::BoundedConsole console(std::string(reinterpret_cast<const char*>(data), size));
  torvex::run_session(console);
  if (console.transcript_view().size() > kOutputAllowance + kOutputPerInputByte * size) {
    std::abort();
  }
  return 0;
}
