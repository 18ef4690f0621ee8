#include "testing/generated_sessions.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <span>

#include "dialogue/operations.h"
#include "numerics/base/bit_cast.h"
#include "numerics/sine_cosine/sine_cosine.h"

namespace torvex::testing {
namespace {

class SessionWriter {
 public:
  explicit SessionWriter(std::uint64_t seed) : random_(seed) {}

  std::string session() {
    // Past the welcome screen, into the operations menu.
    text_ = "\n1\n";
    if (below(4) == 0) {
      polar_number_near_a_midpoint();
    } else {
      number();
    }
    const int count = 4 + below(8);
    for (int done = 0; done < count; ++done) operation();
    return text_;
  }

 private:
  int below(int bound) { return static_cast<int>(random_() % static_cast<std::uint64_t>(bound)); }

  // Every finite float is as likely as every other, or an ordinary value of
  // modest size, each half of the time.
  float value() {
    if (below(2) == 0) {
      for (;;) {
        const float x = bit_cast<float>(static_cast<std::uint32_t>(random_()));
        if (x - x == 0.0f) return x;
      }
    }
    const std::uint32_t mantissa = static_cast<std::uint32_t>(random_()) & 0x7fffff;
    const std::uint32_t exponent = static_cast<std::uint32_t>(127 - 12 + below(24));
    const std::uint32_t sign = below(2) == 0 ? 0 : 0x80000000u;
    return bit_cast<float>(sign | exponent << 23 | mantissa);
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

  // A trigonometric entry whose r sin(angle) or r cos(angle), formed as
  // from_polar forms it, lies nearer a float rounding midpoint than any other
  // of 1024 neighbouring angles: where a last-bit difference in the sine or
  // cosine would change the printed digits.
  void polar_number_near_a_midpoint() {
    const float r = value();
    const bool use_sine = below(2) == 0;
    float angle = value();
    float best_angle = angle;
    std::uint64_t best_distance = ~std::uint64_t{0};
    for (int step = 0; step < 1024; ++step, angle = std::nextafter(angle, INFINITY)) {
      const SineAndCosine values = sine_and_cosine(angle);
      const Extended product =
          use_sine ? Extended{r} * values.sine : Extended{r} * static_cast<float>(values.cosine);
      // The 40 bits that rounding to float drops, against their half.
      const std::uint64_t dropped = extended_parts(product).significand & 0xffffffffff;
      const std::uint64_t half = std::uint64_t{1} << 39;
      const std::uint64_t distance = dropped > half ? dropped - half : half - dropped;
      if (distance < best_distance) {
        best_distance = distance;
        best_angle = angle;
      }
    }
    word(2);
    word(r);
    word(0);
    word(best_angle);
    end_line();
  }

  void operation() {
    const std::span<const Operation> table = operations();
    const int choice = below(static_cast<int>(table.size()));
    word(choice);
    switch (table[static_cast<std::size_t>(choice)].operand) {
      case Operand::kNothing:
        end_line();
        return;
      case Operand::kComplexNumber:
        end_line();
        number();
        return;
      case Operand::kRealFactor:
        word(value());
        end_line();
        return;
      case Operand::kPowerExponent:
        word(1 + below(40));
        end_line();
        return;
      case Operand::kRootDegree:
        word(1 + below(12));
        end_line();
        return;
    }
  }

  std::mt19937_64 random_;
  std::string text_;
};

}  // namespace

std::string generated_session(std::uint64_t seed) { return SessionWriter(seed).session(); }

}  // namespace torvex::testing
