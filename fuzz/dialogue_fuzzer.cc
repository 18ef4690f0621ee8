// Arbitrary bytes as the whole input of a session on the memory console, whose
// pauses do not wait. A crash, a sanitizer report, a read behind unflushed
// output, a hang or output out of all proportion to the input is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/memory_console.h"
#include "console/number_parsing.h"
#include "dialogue/session.h"

namespace {

// A power takes n - 1 steps and a list of roots writes n of them: beyond these
// n one input is slow for reasons that are not faults. Every other value, and
// every n up to these, reaches the dialogue.
constexpr std::int32_t kLargestPower = 1 << 16;
constexpr std::int32_t kLargestListOfRoots = 256;

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// What the memory console records for a typed-out text.
std::string typed(std::string_view text) {
  std::string marks;
  for (const char c : text) (marks += c) += "<30ms>";
  return marks;
}

// The memory console of a session that ends where it would read an n beyond
// the bounds: the dialogue asks for n right after the introduction of a power
// or of a list of roots, after "n must be above 0" and after a refused word.
class BoundedConsole : public torvex::MemoryConsole {
 public:
  explicit BoundedConsole(std::string input) : MemoryConsole(input), input_(std::move(input)) {}

  int read_char() override {
    const std::size_t written = transcript_view().size();
    if (written != checked_at_) {
      checked_at_ = written;
      if (const std::int32_t bound = bound_on_next_word(); bound && next_word_exceeds(bound)) {
        return kEndOfInput;
      }
    }
    return MemoryConsole::read_char();
  }

 private:
  // The largest n that the reading now starting may take, or 0 when it reads
  // no n.
  std::int32_t bound_on_next_word() const {
    static const std::string power_question = typed("calkowite i wieksze od 0.\n");
    static const std::string roots_question = typed("calkowite i wieksze od 1.\n");
    static const std::string refused_n = "Musisz podac n wieksze od 0.\n<500ms>";
    static const std::string refused_word = "Niepoprawna liczba. Wpisz ja ponownie.\n";
    std::string_view asked = transcript_view();
    for (;;) {
      if (ends_with(asked, refused_word)) {
        asked.remove_suffix(refused_word.size());
      } else if (ends_with(asked, refused_n)) {
        asked.remove_suffix(refused_n.size());
      } else {
        break;
      }
    }
    if (ends_with(asked, power_question)) return kLargestPower;
    if (ends_with(asked, roots_question)) return kLargestListOfRoots;
    return 0;
  }

  bool next_word_exceeds(std::int32_t bound) const {
    std::size_t start = input_.find_first_not_of(" \t\n\v\f\r", consumed());
    if (start == std::string::npos) return false;
    const std::size_t end = input_.find_first_of(" \t\n\v\f\r", start);
    const std::string_view word = std::string_view(input_).substr(start, end - start);
    const auto n = torvex::parse_integer(word);
    return n && *n > bound;
  }

  std::string input_;
  std::size_t checked_at_ = static_cast<std::size_t>(-1);
};

// The welcome screen, then no more than a menu pass with its largest list of
// roots for each byte of input.
constexpr std::size_t kOutputAllowance = 1024;
constexpr std::size_t kOutputPerInputByte = 8 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  BoundedConsole console(std::string(reinterpret_cast<const char*>(data), size));
  torvex::run_session(console);
  if (console.transcript_view().size() > kOutputAllowance + kOutputPerInputByte * size)
    std::abort();
  return 0;
}
