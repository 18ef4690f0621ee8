#include "core/printing.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "numerics/decimal/fixed_decimal.h"

namespace torvex {
namespace {

// The float nearest 1e-6, compared in double.
constexpr double kWholeTolerance = 1e-6f;

// Collects one printed number in a buffer of kLongestAlgebraicText characters,
// so that it reaches the stream in a single write.
class NumberText {
 public:
  explicit NumberText(char* buffer) : buffer_(buffer), end_(buffer) {}

  NumberText& real(double value) {
    end_ = write_fixed(end_, value);
    return *this;
  }
  // The same text as real(value).
  NumberText& part(float value) {
    end_ = write_fixed(end_, value);
    return *this;
  }
  NumberText& fixed(const FixedParts& parts) {
    end_ = write_fixed(end_, parts);
    return *this;
  }
  NumberText& integer(long long value) {
    end_ = std::to_chars(end_, buffer_ + kLongestAlgebraicText, value).ptr;
    return *this;
  }
  NumberText& text(std::string_view s) {
    for (char c : s) *end_++ = c;
    return *this;
  }
  char* end() const { return end_; }
  void write_to(TextOutput& out) const { out.write(buffer_, end_ - buffer_); }

 private:
  char* buffer_;
  char* end_;
};

// A NumberText with a buffer of its own.
class OwnNumberText : public NumberText {
 public:
  OwnNumberText() : NumberText(storage_) {}
  OwnNumberText(const OwnNumberText&) = delete;
  OwnNumberText& operator=(const OwnNumberText&) = delete;

 private:
  char storage_[kLongestAlgebraicText];
};

// Whether x is whole; if so, its nearest integer, x rounded half away from
// zero, is stored in `nearest`. The half is added in double: in float,
// 8388609 + 0.5 would round up to 8388610. (A flag and an out parameter rather
// than an optional: this runs for every part of every root of a long list.)
bool is_whole(float x, std::int32_t& nearest) {
  const double shifted = x >= 0.0f ? double{x} + 0.5 : double{x} - 0.5;
  // Range test before the conversion, which is undefined outside it; NaN fails
  // it. Inside it, the conversion truncates toward zero.
  if (!(shifted > INT32_MIN - 1.0 && shifted < INT32_MAX + 1.0)) return false;
  const std::int32_t candidate = static_cast<std::int32_t>(shifted);
  if (!(std::fabs(double{x} - candidate) < kWholeTolerance)) return false;
  nearest = candidate;
  return true;
}

// The "+i", "+4i", "-i" or "-4i" that follows a written real part. Here NI != 0,
// so |I| >= 0.5 and one of the two sign tests holds.
void whole_imaginary_after_real(NumberText& t, float i, std::int32_t ni) {
  if (i > 0.0f) {
    if (ni == 1) {
      t.text("+i");
    } else {
      t.text("+").integer(ni).text("i");
    }
  } else if (i < 0.0f) {
    if (ni == -1) {
      t.text("-i");
    } else {
      t.integer(ni).text("i");
    }
  }
}

void both_parts_whole(NumberText& t, std::int32_t nr, float i, std::int32_t ni) {
  if (nr != 0) {
    t.integer(nr);
    if (ni != 0) whole_imaginary_after_real(t, i, ni);
  } else if (ni == 1) {
    t.text("i");
  } else if (ni == -1) {
    t.text("-i");
  } else {
    // Also for NI = 0: both parts within the tolerance of zero, not both zero.
    t.integer(ni).text("i");
  }
}

void only_real_part_whole(NumberText& t, float r, std::int32_t nr, float i) {
  // R itself, not NR: a tiny nonzero R still shows its nearest integer, "0+2.500000_i".
  if (r == 0.0f) {
    t.part(i).text("_i");
  } else if (i > 0.0f) {
    t.integer(nr).text("+").part(i).text("_i");
  } else if (i < 0.0f) {
    t.integer(nr).part(i).text("_i");
  }
}

void only_imaginary_part_whole(NumberText& t, float r, float i, std::int32_t ni) {
  t.part(r);
  if (ni != 0) whole_imaginary_after_real(t, i, ni);
}

void neither_part_whole(NumberText& t, float r, float i) {
  if (i > 0.0f) {
    t.part(r).text("+").part(i).text("_i");
  } else if (i < 0.0f) {
    t.part(r).part(i).text("_i");
  }
}

void print_modulus_then(TextOutput& out, ComplexNumber z, std::string_view head) {
  OwnNumberText t;
  t.part(modulus(z)).text(head).write_to(out);
}

// Decimals from .000002 to .999998 are those of a fraction from 0.0000015 to
// 0.9999985: the value lies at least 1.5e-6 from every whole number, beyond
// the tolerance of 1e-6 within which a part is written as a whole number.
bool far_from_whole(const FixedParts& parts) { return parts.millionths - 2 <= 999'996; }

void algebraic_text(NumberText& t, ComplexNumber z) {
  const float r = z.real;
  const float i = z.imag;
  // Most numbers, and nearly every root of a long list: neither part whole,
  // told from the decimals that are then written, with no test of each part
  // against its nearest whole number.
  FixedParts real_parts;
  FixedParts imaginary_parts;
  if (fixed_parts(r, real_parts) && fixed_parts(i, imaginary_parts) && far_from_whole(real_parts) &&
      far_from_whole(imaginary_parts)) {
    t.fixed(real_parts);
    if (!imaginary_parts.negative) t.text("+");
    t.fixed(imaginary_parts).text("_i");
    return;
  }
  if (is_zero(z)) {
    t.text("0");
  } else {
    std::int32_t nr = 0;
    std::int32_t ni = 0;
    const bool real_whole = is_whole(r, nr);
    const bool imaginary_whole = is_whole(i, ni);
    if (real_whole && imaginary_whole) {
      both_parts_whole(t, nr, i, ni);
    } else if (real_whole) {
      only_real_part_whole(t, r, nr, i);
    } else if (imaginary_whole) {
      only_imaginary_part_whole(t, r, i, ni);
    } else {
      neither_part_whole(t, r, i);
    }
  }
}

}  // namespace

bool is_near_integer(float x) {
  std::int32_t nearest;
  return is_whole(x, nearest);
}

void print_algebraic(TextOutput& out, ComplexNumber z) {
  OwnNumberText t;
  algebraic_text(t, z);
  t.write_to(out);
}

char* write_algebraic(char* at, ComplexNumber z) {
  NumberText t(at);
  algebraic_text(t, z);
  return t.end();
}

void print_trigonometric(TextOutput& out, ComplexNumber z) {
  const float angle = static_cast<float>(argument(z));
  print_modulus_then(out, z, " (cos(");
  print_angle_pi(out, angle);
  out << ")+isin(";
  print_angle_pi(out, angle);
  out << "))";
}

void print_exponential(TextOutput& out, ComplexNumber z) {
  print_modulus_then(out, z, " exp(");
  print_angle_pi(out, static_cast<float>(argument(z)));
  out << "_i)";
}

void print_angle_pi(TextOutput& out, float angle) {
  OwnNumberText t;
  t.real(double{angle} / kPi).text("_pi").write_to(out);
}

void new_line(TextOutput& out) { out.put('\n'); }

void print_real(TextOutput& out, double value) {
  OwnNumberText t;
  t.real(value).write_to(out);
}

void print_integer(TextOutput& out, long long value) {
  OwnNumberText t;
  t.integer(value).write_to(out);
}

}  // namespace torvex
