// TORVEX's own extended type against the x87 itself, bit for bit: two operands
// from the input's bytes, in the encodings the x87 accepts (the integer bit set
// exactly when the exponent is not zero), through every operation, comparison
// and conversion. Built where long double is the x87 format.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "numerics/extended/software_extended.h"

static_assert(__LDBL_MANT_DIG__ == 64, "the x87's long double to compare with");

namespace {

using torvex::SoftwareExtended;

struct Operand {
  long double hardware;
  SoftwareExtended software;
};

Operand operand(const std::uint8_t* bytes) {
  std::uint16_t sign_and_exponent;
  std::uint64_t significand;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_and_exponent, bytes + 8, 2);
  if ((sign_and_exponent & 0x7fff) == 0) {
    significand &= ~(std::uint64_t{1} << 63);
  } else {
    significand |= std::uint64_t{1} << 63;
  }
  long double x = 0;
  std::memcpy(&x, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &sign_and_exponent, 2);
  return {x, SoftwareExtended::from_bits(sign_and_exponent, significand)};
}

void expect_same(long double expected, SoftwareExtended actual) {
  std::uint16_t sign_and_exponent;
  std::uint64_t significand;
  std::memcpy(&significand, &expected, 8);
  std::memcpy(&sign_and_exponent, reinterpret_cast<const unsigned char*>(&expected) + 8, 2);
  if (sign_and_exponent != actual.sign_and_exponent() || significand != actual.significand()) {
    std::abort();
  }
}

template <class T>
void expect_same_bits(T expected, T actual) {
  if (std::memcmp(&expected, &actual, sizeof(T)) != 0) std::abort();
}

// The x87's own conversions by truncation, whose "integer indefinite" for what
// does not fit C++ leaves undefined.
long long truncated_64(long double x) {
  long long result;
  asm("fisttpll %0" : "=m"(result) : "t"(x) : "st");
  return result;
}

int truncated_32(long double x) {
  int result;
  asm("fisttpl %0" : "=m"(result) : "t"(x) : "st");
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 20) return 0;
  const Operand a = operand(data);
  const Operand b = operand(data + 10);
  expect_same(a.hardware + b.hardware, a.software + b.software);
  expect_same(a.hardware - b.hardware, a.software - b.software);
  expect_same(a.hardware * b.hardware, a.software * b.software);
  expect_same(a.hardware / b.hardware, a.software / b.software);
  expect_same(__builtin_sqrtl(a.hardware), sqrt(a.software));
  if ((a.hardware == b.hardware) != (a.software == b.software)) std::abort();
  if ((a.hardware < b.hardware) != (a.software < b.software)) std::abort();
  expect_same_bits(static_cast<float>(a.hardware), static_cast<float>(a.software));
  expect_same_bits(static_cast<double>(a.hardware), static_cast<double>(a.software));
  if (truncated_64(a.hardware) != static_cast<long long>(a.software)) std::abort();
  if (truncated_32(a.hardware) != static_cast<int>(a.software)) std::abort();
  // Widening: from a float, a double and a whole number of the same bytes.
  float f;
  double d;
  long long whole;
  std::memcpy(&f, data, 4);
  std::memcpy(&d, data + 4, 8);
  std::memcpy(&whole, data + 12, 8);
  expect_same(f, SoftwareExtended(f));
  expect_same(d, SoftwareExtended(d));
  expect_same(static_cast<long double>(whole), SoftwareExtended(whole));
  expect_same(static_cast<long double>(static_cast<unsigned long long>(whole)),
              SoftwareExtended(static_cast<unsigned long long>(whole)));
  return 0;
}
