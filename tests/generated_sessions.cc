#include "tests/generated_sessions.h"

#include <bit>
#include <cstdio>
#include <random>

namespace torvex::testing {
namespace {

class SessionWriter {
 public:
  explicit SessionWriter(std::uint64_t seed) : random_(seed) {}

  std::string session() {
    // Past the welcome screen, into the operations menu.
    text_ = "\n1\n";
    number();
    const int operations = 4 + below(8);
    for (int operation = 0; operation < operations; ++operation) this->operation();
    return text_;
  }

 private:
  int below(int bound) { return static_cast<int>(random_() % static_cast<std::uint64_t>(bound)); }

  // Every finite float is as likely as every other, or an ordinary value of
  // modest size, each half of the time.
  float value() {
    if (below(2) == 0) {
      for (;;) {
        const float x = std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
        if (x - x == 0.0f) return x;
      }
    }
    const std::uint32_t mantissa = static_cast<std::uint32_t>(random_()) & 0x7fffff;
    const std::uint32_t exponent = static_cast<std::uint32_t>(127 - 12 + below(24));
    const std::uint32_t sign = below(2) == 0 ? 0 : 0x80000000u;
    return std::bit_cast<float>(sign | exponent << 23 | mantissa);
  }

  // Nine significant digits: the float read back is the float written.
  void word(float x) {
    char text[32];
    std::snprintf(text, sizeof text, " %.9g", static_cast<double>(x));
    text_ += text;
  }

  void word(int n) { (text_ += ' ') += std::to_string(n); }

  void end_line() { text_ += '\n'; }

  void number() {
    const int form = 1 + below(3);
    word(form);
    word(value());
    if (form == 1) {
      word(value());
    } else {
      const int multiple_of_pi = below(2);
      word(multiple_of_pi);
      word(value());
    }
    end_line();
  }

  void operation() {
    const int choice = below(17);
    word(choice);
    if (choice == 0 || (choice >= 10 && choice <= 13)) {
      end_line();
      number();
    } else if (choice == 14) {
      word(value());
      end_line();
    } else if (choice == 15) {
      word(1 + below(40));
      end_line();
    } else if (choice == 16) {
      word(1 + below(12));
      end_line();
    } else {
      end_line();
    }
  }

  std::mt19937_64 random_;
  std::string text_;
};

}  // namespace

std::string generated_session(std::uint64_t seed) { return SessionWriter(seed).session(); }

}  // namespace torvex::testing
