#include "core/printing.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace torvex {
namespace {

// The float nearest 1e-6, compared in double.
constexpr double kWholeTolerance = 1e-6f;

// Enough for "%f" of any double (309 digits before the point) and for two parts
// with their signs and units.
constexpr std::size_t kNumberTextCapacity = 660;

// "%f" of a float below 2^32 in magnitude, by integer arithmetic, or nothing
// for a larger one. Such a float is m 2^e with m below 2^24 and e at most 8, so
// m 10^6 2^e, rounded to an integer half to even as printf rounds, stays below
// 2^53. Much faster than the general conversion, which a long list of roots
// would otherwise spend most of its time in.
char* write_small_float_fixed(char* at, float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t biased_exponent = (bits >> 23) & 0xff;
  const std::uint64_t mantissa =
      biased_exponent == 0 ? bits & 0x7fffff : (bits & 0x7fffff) | 0x800000;
  const int exponent = biased_exponent == 0 ? -149 : static_cast<int>(biased_exponent) - 150;
  const std::uint64_t scaled = mantissa * 1'000'000;
  std::uint64_t millionths;
  if (exponent >= 0) {
    millionths = scaled << exponent;
  } else if (exponent > -64) {
    const int shift = -exponent;
    millionths = scaled >> shift;
    const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (remainder > half || (remainder == half && (millionths & 1) != 0)) ++millionths;
  } else {
    millionths = 0;  // below 2^-40: far less than half a millionth
  }
  // Written backwards from the last decimal, the point after six of them.
  char text[24];
  char* first = text + sizeof text;
  for (int decimals = 0; decimals < 6; ++decimals, millionths /= 10) {
    *--first = static_cast<char>('0' + millionths % 10);
  }
  *--first = '.';
  do {
    *--first = static_cast<char>('0' + millionths % 10);
    millionths /= 10;
  } while (millionths != 0);
  if ((bits >> 31) != 0) *--first = '-';
  return std::copy(first, text + sizeof text, at);
}

// Collects one printed number so that it reaches the stream in a single write.
class NumberText {
 public:
  NumberText& real(double value) {
    end_ = std::to_chars(end_, buffer_ + sizeof buffer_, value, std::chars_format::fixed, 6).ptr;
    return *this;
  }
  // The same text as real(value), sooner for the common values.
  NumberText& part(float value) {
    if (std::fabs(value) < 0x1p32f) {
      end_ = write_small_float_fixed(end_, value);
      return *this;
    }
    return real(value);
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
  void append_to(std::string& text) const {
    text.append(buffer_, static_cast<std::size_t>(end_ - buffer_));
  }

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

void print_modulus_then(std::ostream& out, ComplexNumber z, std::string_view head) {
  NumberText t;
  t.part(modulus(z)).text(head).write_to(out);
}

void algebraic_text(NumberText& t, ComplexNumber z) {
  const float r = z.real;
  const float i = z.imag;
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
}

}  // namespace

bool is_near_integer(float x) { return whole_value(x).has_value(); }

void print_algebraic(std::ostream& out, ComplexNumber z) {
  NumberText t;
  algebraic_text(t, z);
  t.write_to(out);
}

void append_algebraic(std::string& text, ComplexNumber z) {
  NumberText t;
  algebraic_text(t, z);
  t.append_to(text);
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
