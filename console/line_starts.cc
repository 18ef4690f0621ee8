#include "console/line_starts.h"

#include <cstdint>
#include <cstring>

namespace torvex {
namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kLowSeven = 0x7f7f7f7f7f7f7f7fu;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// The high bit of each byte of `word` that is zero, and of no other: adding
// 0x7f to the low seven bits carries into the high bit exactly when they are
// not all zero, so no borrow runs from one byte into the next.
std::uint64_t zero_bytes(std::uint64_t word) {
  return ~(((word & kLowSeven) + kLowSeven) | word | kLowSeven);
}

// The high bit of each byte of `word` from 0x00 to 0x20, or from 0x80 up:
// adding 0x5f to the low seven bits reaches the high bit from 0x21 on.
std::uint64_t not_printable_bytes(std::uint64_t word) {
  return (~(((word & kLowSeven) + kEveryByte * 0x5f) | word) | word) & kHighBits;
}

bool printable(unsigned char byte) { return byte > 0x20 && byte < 0x80; }

}  // namespace

LineStarts scan_line_starts(const char* bytes, std::size_t size, bool at_line_start) {
  LineStarts starts;
  if (size == 0) return starts;
  std::size_t line_breaks = 0;
  // The high bits of the bytes that begin a line and are not printable.
  std::uint64_t unprintable_starts = 0;
  // The high bit of the first byte when the last byte before it ended a line.
  std::uint64_t carried = at_line_start ? 0x80 : 0;
  std::size_t at = 0;
  // The bytes in words of eight, the first in the lowest byte, whatever the
  // machine's byte order.
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, sizeof word);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    const std::uint64_t breaks = zero_bytes(word ^ (kEveryByte * '\n'));
    line_breaks += static_cast<std::size_t>(__builtin_popcountll(breaks));
    unprintable_starts |= ((breaks << 8) | carried) & not_printable_bytes(word);
    carried = breaks >> 56;
  }
  bool line_start = carried != 0;
  bool all_printable = unprintable_starts == 0;
  for (; at < size; ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (line_start && !printable(byte)) all_printable = false;
    line_start = byte == '\n';
    line_breaks += line_start ? 1 : 0;
  }
  starts.line_breaks = line_breaks;
  starts.all_printable = all_printable;
  return starts;
}

}  // namespace torvex
