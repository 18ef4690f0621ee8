/*
 * Turns console bytes into values in layers: read_word gathers a word, read_word_as hands it to a
 * parser and drops the rest of the line on refusal, and read_value_with repeats that until a value
 * comes. An accepted word leaves its line's remainder unread, so "1 2" answers two readings in
 * turn.
 */
#include "console/readings.h"

#include <string>

#include "console/number_parsing.h"
#include "text/words.h"

namespace torvex {
namespace {

bool is_white_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

struct Word {
  std::string text;
  bool too_long = false;
  // The byte that ended the word was a line break, or the input ended.
  bool ended_line = false;
};

int next_char(Console& console) {
  const int c = console.read_char();
  if (c == Console::kEndOfInput) throw InputEnded{};
  return c;
}

Word read_word(Console& console) {
  console.flush();
  int c = next_char(console);
  while (is_white_space(c)) c = next_char(console);
  Word word;
  for (;;) {
    // Bytes past the limit are still consumed, so the next reading cannot start inside this word.
    if (word.text.size() < kLongestWord) {
      word.text.push_back(static_cast<char>(c));
    } else {
      word.too_long = true;
    }
    // Not next_char: a word cut off by the end of the input still counts, and InputEnded waits for
    // the next reading.
    c = console.read_char();
    if (c == Console::kEndOfInput || c == '\n') {
      word.ended_line = true;
      return word;
    }
    if (is_white_space(c)) return word;
  }
}

void discard_rest_of_line(Console& console, const Word& word) {
  // The line break is already consumed here; reading on would swallow the following line.
  if (word.ended_line) return;
  int c;
  do {
    c = console.read_char();
  } while (c != Console::kEndOfInput && c != '\n');
}

template <class Parse>
auto read_word_as(Console& console, Parse parse) -> decltype(parse(std::string_view{})) {
  const Word word = read_word(console);
  if (!word.too_long) {
    if (auto value = parse(word.text)) return value;
  }
  discard_rest_of_line(console, word);
  return std::nullopt;
}

template <class Parse>
auto read_value_with(Console& console, Parse parse) {
  for (;;) {
    if (auto value = read_word_as(console, parse)) return *value;
    // Becomes visible through the flush that opens the next read_word.
    console.out() << words::kRefusedNumber;
  }
}

}  // namespace

char read_raw_char(Console& console) {
  console.flush();
  return static_cast<char>(next_char(console));
}

std::optional<std::int32_t> read_choice(Console& console) {
  return read_word_as(console, parse_integer);
}

std::int32_t read_integer(Console& console) { return read_value_with(console, parse_integer); }

float read_real(Console& console) { return read_value_with(console, parse_real); }

}  // namespace torvex
