#include "testing/bounded_console.h"

#include <string_view>
#include <vector>

#include "console/number_parsing.h"
#include "console/readings.h"
#include "dialogue/operations.h"
#include "text/words.h"

namespace torvex {
namespace {

constexpr const char* kWhiteSpace = " \t\n\v\f\r";

// What the dialogue leaves on this console when it types the text out.
std::string typed_out(std::string_view text) {
  MemoryConsole console("");
  type_out(console, text);
  return console.transcript();
}

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The questions for an n, as the table of operations types them out, and
// the largest n of each that a quick run takes.
struct Bound {
  std::string question;
  std::int32_t largest;
};

const std::vector<Bound>& bounds() {
  static const std::vector<Bound> all = [] {
    std::vector<Bound> found;
    for (const Operation& operation : operations()) {
      if (operation.operand == Operand::kPowerExponent) {
        found.push_back({typed_out(operation.introduction), kLargestFuzzedPower});
      } else if (operation.operand == Operand::kRootDegree) {
        found.push_back({typed_out(operation.introduction), kLargestFuzzedListOfRoots});
      }
    }
    return found;
  }();
  return all;
}

}  // namespace

BoundedConsole::BoundedConsole(std::string input) : MemoryConsole(std::move(input)) {}

int BoundedConsole::read_char() {
  // A reading starts when output has been written since the last one: only
  // then can it be a question for n.
  if (cut_short_) return kEndOfInput;
  const std::size_t written = transcript_view().size();
  if (written != checked_at_) {
    checked_at_ = written;
    const std::int32_t bound = bound_on_next_word();
    if (bound != 0 && next_word_exceeds(bound)) {
      cut_short_ = true;
      return kEndOfInput;
    }
  }
  return MemoryConsole::read_char();
}

// The dialogue asks for n right after the introduction of a power or of a
// list of roots, and again after "n must be above 0" or a refused word.
std::int32_t BoundedConsole::bound_on_next_word() const {
  static const std::string refused_n = std::string(words::kWrongCount) + "<500ms>";
  static const std::string_view refused_word = words::kRefusedNumber;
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
  for (const Bound& bound : bounds()) {
    if (ends_with(asked, bound.question)) return bound.largest;
  }
  return 0;
}

bool BoundedConsole::next_word_exceeds(std::int32_t bound) const {
  const std::string_view unread = unread_input();
  const std::size_t start = unread.find_first_not_of(kWhiteSpace);
  if (start == std::string_view::npos) return false;
  const std::size_t end = unread.find_first_of(kWhiteSpace, start);
  const std::string_view word = unread.substr(start, end - start);
  // The dialogue refuses a longer word before it could be read as n.
  if (word.size() > kLongestWord) return false;
  const auto n = parse_integer(word);
  return n && *n > bound;
}

}  // namespace torvex
