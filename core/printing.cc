#include "core/printing.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace torvex {
namespace {

// The float nearest 1e-6, compared in double.
constexpr double kWholeTolerance = 1e-6f;

// Enough for "%f" of any double (309 digits before the point) and for two parts
// with their signs and units.
constexpr std::size_t kNumberTextCapacity = 660;

// Collects one printed number so that it reaches the stream in a single write.
class NumberText {
 public:
  NumberText& real(double value) {
    end_ = std::to_chars(end_, buffer_ + sizeof buffer_, value, std::chars_format::fixed, 6).ptr;
    return *this;
  }
  NumberText& integer(long long value) {
    end_ = std::to_chars(end_, buffer_ + sizeof buffer_, value).ptr;
    return *this;
  }
  NumberText& text(std::string_view s) {
    for (char c : s) *end_++ = c;
    return *this;
  }
  void write_to(std::ostream& out) const { out.write(buffer_, end_ - buffer_); }

 private:
  char buffer_[kNumberTextCapacity];
  char* end_ = buffer_;
};

// x rounded half away from zero, when that fits a 32-bit integer. The half is
// added in double: in float, 8388609 + 0.5 would round up to 8388610.
std::optional<std::int32_t> nearest_integer(float x) {
  const double shifted = x >= 0.0f ? double{x} + 0.5 : double{x} - 0.5;
  const double truncated = std::trunc(shifted);
  // Range test before the conversion, which is undefined outside it; NaN fails it.
  if (!(truncated >= INT32_MIN && truncated <= INT32_MAX)) return std::nullopt;
  return static_cast<std::int32_t>(truncated);
}

// The nearest integer of x when x is whole, else nothing.
std::optional<std::int32_t> whole_value(float x) {
  const std::optional<std::int32_t> nearest = nearest_integer(x);
  if (nearest && std::fabs(double{x} - *nearest) < kWholeTolerance) return nearest;
  return std::nullopt;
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
    t.real(i).text("_i");
  } else if (i > 0.0f) {
    t.integer(nr).text("+").real(i).text("_i");
  } else if (i < 0.0f) {
    t.integer(nr).real(i).text("_i");
  }
}

void only_imaginary_part_whole(NumberText& t, float r, float i, std::int32_t ni) {
  t.real(r);
  if (ni != 0) whole_imaginary_after_real(t, i, ni);
}

void neither_part_whole(NumberText& t, float r, float i) {
  if (i > 0.0f) {
    t.real(r).text("+").real(i).text("_i");
  } else if (i < 0.0f) {
    t.real(r).real(i).text("_i");
  }
}

void print_modulus_then(std::ostream& out, ComplexNumber z, std::string_view head) {
  NumberText t;
  t.real(modulus(z)).text(head).write_to(out);
}

}  // namespace

bool is_near_integer(float x) { return whole_value(x).has_value(); }

void print_algebraic(std::ostream& out, ComplexNumber z) {
  const float r = z.real;
  const float i = z.imag;
  NumberText t;
  if (is_zero(z)) {
    t.text("0");
  } else {
    const std::optional<std::int32_t> nr = whole_value(r);
    const std::optional<std::int32_t> ni = whole_value(i);
    if (nr && ni) {
      both_parts_whole(t, *nr, i, *ni);
    } else if (nr) {
      only_real_part_whole(t, r, *nr, i);
    } else if (ni) {
      only_imaginary_part_whole(t, r, i, *ni);
    } else {
      neither_part_whole(t, r, i);
    }
  }
  t.write_to(out);
}

void print_trigonometric(std::ostream& out, ComplexNumber z) {
  print_modulus_then(out, z, " (cos(");
  print_angle_pi(out, static_cast<float>(argument(z)));
  out << ")+isin(";
  print_angle_pi(out, static_cast<float>(argument(z)));
  out << "))";
}

void print_exponential(std::ostream& out, ComplexNumber z) {
  print_modulus_then(out, z, " exp(");
  print_angle_pi(out, static_cast<float>(argument(z)));
  out << "_i)";
}

void print_angle_pi(std::ostream& out, float angle) {
  NumberText t;
  t.real(double{angle} / kPi).text("_pi").write_to(out);
}

void new_line(std::ostream& out) { out.put('\n'); }

void print_real(std::ostream& out, double value) {
  NumberText t;
  t.real(value).write_to(out);
}

void print_integer(std::ostream& out, long long value) {
  NumberText t;
  t.integer(value).write_to(out);
}

}  // namespace torvex
