#include "testing/bounded_console.h"

#include <string_view>

#include "console/number_parsing.h"
#include "console/readings.h"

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
  static const std::string power_question = typed_out("calkowite i wieksze od 0.\n");
  static const std::string roots_question = typed_out("calkowite i wieksze od 1.\n");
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
  if (ends_with(asked, power_question)) return kLargestFuzzedPower;
  if (ends_with(asked, roots_question)) return kLargestFuzzedListOfRoots;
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
