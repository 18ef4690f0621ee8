// A raw deflate stream (RFC 1951) inflated into a buffer, compiled to a
// WebAssembly module of its own: the page's program is inlined deflated, and
// the browser's own inflater, DecompressionStream, hands its bytes over only
// in a later task, after the whole page is parsed. This one runs at once, so
// that the program starts while the page is still being read.
//
// Every read and write is checked against its buffer: a stream that is cut
// short, refers before its start or would overflow the output fails.

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kFastBits = 10;  // codes of up to this many bits are found in one lookup
constexpr int kLongestCode = 15;
constexpr int kLiteralsAndLengths = 288;
constexpr int kDistances = 30;

struct BitReader {
  const std::uint8_t* in;
  std::size_t in_size;
  std::size_t in_at;
  std::uint64_t bits;  // the next bits of the stream, the first in bit 0
  int count;      // how many of them are held
};

// Holds at least 56 bits: eight bytes read at once, of which as many are
// kept as fit. Past the end, zero bits stand in; taking any of them is an
// overrun, which the caller checks at the end of each block and header (no
// loop runs longer for it: each is bounded by its counts or the output).
void refill(BitReader* r) {
  if (r->in_at + 8 <= r->in_size) {
    std::uint64_t word;
    __builtin_memcpy(&word, r->in + r->in_at, 8);  // little-endian, as WebAssembly is
    r->bits |= word << r->count;
    r->in_at += static_cast<std::size_t>(63 - r->count) >> 3;
    r->count |= 56;
    return;
  }
  while (r->count <= 56) {
    const std::uint64_t byte = r->in_at < r->in_size ? r->in[r->in_at] : 0;
    r->bits |= byte << r->count;
    r->in_at += 1;
    r->count += 8;
  }
}

int overrun(const BitReader* r) {
  return r->in_at > r->in_size && static_cast<std::size_t>(r->count) < (r->in_at - r->in_size) * 8;
}

std::uint32_t take(BitReader* r, int n) {
  if (r->count < n) refill(r);
  const auto value = static_cast<std::uint32_t>(r->bits & ((std::uint64_t{1} << n) - 1));
  r->bits >>= n;
  r->count -= n;
  return value;
}

// A canonical Huffman code: the number of codes of each length, the symbols
// in code order, and a table of the first kFastBits bits (read in stream
// order) giving the symbol and its length, or 0 for a longer code.
struct Code {
  std::uint16_t counts[kLongestCode + 1];
  std::uint16_t symbols[kLiteralsAndLengths];
  std::uint16_t fast[1 << kFastBits];
};

// Returns 0 for lengths that make no prefix code (over-subscribed); an
// incomplete code is allowed, as a stream with a single distance needs.
int build(Code* code, const std::uint8_t* lengths, int symbols) {
  for (int length = 0; length <= kLongestCode; ++length) code->counts[length] = 0;
  for (int s = 0; s < symbols; ++s) code->counts[lengths[s]] += 1;
  code->counts[0] = 0;
  int left = 1;
  for (int length = 1; length <= kLongestCode; ++length) {
    left = 2 * left - code->counts[length];
    if (left < 0) return 0;
  }
  std::uint16_t offsets[kLongestCode + 2];
  std::uint32_t next_code[kLongestCode + 1];
  offsets[1] = 0;
  next_code[0] = 0;
  std::uint32_t value = 0;
  for (int length = 1; length <= kLongestCode; ++length) {
    offsets[length + 1] = static_cast<std::uint16_t>(offsets[length] + code->counts[length]);
    value = (value + code->counts[length - 1]) << 1;
    next_code[length] = value;
  }
  for (int i = 0; i < (1 << kFastBits); ++i) code->fast[i] = 0;
  for (int s = 0; s < symbols; ++s) {
    const int length = lengths[s];
    if (length == 0) continue;
    code->symbols[offsets[length]++] = static_cast<std::uint16_t>(s);
    const std::uint32_t assigned = next_code[length]++;
    if (length > kFastBits) continue;
    // The stream holds a code's bits from its first, the highest, on.
    std::uint32_t reversed = 0;
    for (int b = 0; b < length; ++b) reversed |= ((assigned >> b) & 1) << (length - 1 - b);
    for (std::uint32_t i = reversed; i < (1u << kFastBits); i += 1u << length) {
      code->fast[i] = static_cast<std::uint16_t>(s << 4 | length);
    }
  }
  return 1;
}

// The next symbol, or -1 where the bits are no code.
int decode(BitReader* r, const Code* code) {
  if (r->count < kLongestCode) refill(r);
  const std::uint16_t entry = code->fast[r->bits & ((1u << kFastBits) - 1)];
  if (entry != 0) {
    take(r, entry & 15);
    return entry >> 4;
  }
  // Longer than the table: one bit at a time, the codes of each length
  // being consecutive numbers.
  int value = 0, first = 0, index = 0;
  for (int length = 1; length <= kLongestCode; ++length) {
    value |= static_cast<int>(take(r, 1));
    const int count = code->counts[length];
    if (value - first < count) return code->symbols[index + value - first];
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  return -1;
}

const std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                         15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
const std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const std::uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,
                                           17,   25,   33,   49,   65,   97,    129,   193,
                                           257,  385,  513,  769,  1025, 1537,  2049,  3073,
                                           4097, 6145, 8193, 12289, 16385, 24577};
const std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

Code literals;
Code distances;

// The symbols of one Huffman-coded block, into out from *at on.
int inflate_block(BitReader* r, std::uint8_t* out, std::size_t capacity, std::size_t* at) {
  std::size_t o = *at;
  for (;;) {
    const int symbol = decode(r, &literals);
    if (symbol < 0) return 0;
    if (symbol < 256) {
      if (o >= capacity) return 0;
      out[o++] = static_cast<std::uint8_t>(symbol);
      continue;
    }
    if (symbol == 256) break;
    const int length_symbol = symbol - 257;
    if (length_symbol >= 29) return 0;
    const std::size_t length = kLengthBase[length_symbol] + take(r, kLengthExtra[length_symbol]);
    const int distance_symbol = decode(r, &distances);
    if (distance_symbol < 0 || distance_symbol >= 30) return 0;
    const std::size_t distance = kDistanceBase[distance_symbol] + take(r, kDistanceExtra[distance_symbol]);
    if (distance > o || length > capacity - o) return 0;
    // A copy may overlap the bytes it makes: eight at a time only when it
    // reaches back at least eight, and into room for them.
    const std::uint8_t* from = out + o - distance;
    std::size_t i = 0;
    if (distance >= 8 && capacity - o >= length + 8) {
      for (; i < length; i += 8) __builtin_memcpy(out + o + i, from + i, 8);
    } else {
      for (; i < length; ++i) out[o + i] = from[i];
    }
    o += length;
  }
  *at = o;
  return !overrun(r);
}

int read_dynamic_codes(BitReader* r) {
  const std::uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  const int literal_count = static_cast<int>(take(r, 5)) + 257;
  const int distance_count = static_cast<int>(take(r, 5)) + 1;
  const int length_code_count = static_cast<int>(take(r, 4)) + 4;
  if (literal_count > 286 || distance_count > 30) return 0;
  std::uint8_t lengths[kLiteralsAndLengths + kDistances];
  for (int i = 0; i < 19; ++i) lengths[kOrder[i]] = i < length_code_count ? static_cast<std::uint8_t>(take(r, 3)) : 0;
  Code length_code;
  if (!build(&length_code, lengths, 19)) return 0;
  const int total = literal_count + distance_count;
  for (int i = 0; i < total;) {
    const int symbol = decode(r, &length_code);
    if (symbol < 0) return 0;
    if (symbol < 16) {
      lengths[i++] = static_cast<std::uint8_t>(symbol);
      continue;
    }
    int repeat = 0;
    std::uint8_t value = 0;
    if (symbol == 16) {
      if (i == 0) return 0;
      value = lengths[i - 1];
      repeat = 3 + static_cast<int>(take(r, 2));
    } else if (symbol == 17) {
      repeat = 3 + static_cast<int>(take(r, 3));
    } else {
      repeat = 11 + static_cast<int>(take(r, 7));
    }
    if (i + repeat > total) return 0;
    while (repeat-- > 0) lengths[i++] = value;
  }
  if (overrun(r) || lengths[256] == 0) return 0;  // cut short, or no end of block
  return build(&literals, lengths, literal_count) &&
         build(&distances, lengths + literal_count, distance_count);
}

void fixed_codes() {
  std::uint8_t lengths[kLiteralsAndLengths];
  int s = 0;
  for (; s < 144; ++s) lengths[s] = 8;
  for (; s < 256; ++s) lengths[s] = 9;
  for (; s < 280; ++s) lengths[s] = 7;
  for (; s < 288; ++s) lengths[s] = 8;
  build(&literals, lengths, kLiteralsAndLengths);
  for (s = 0; s < kDistances; ++s) lengths[s] = 5;
  build(&distances, lengths, kDistances);
}

}  // namespace

// Inflates in[0, in_size) into out[0, capacity): the output's size, or -1
// when the stream is not whole and valid deflate or does not fit.
extern "C" __attribute__((export_name("torvex_inflate"))) int torvex_inflate(const std::uint8_t* in, std::size_t in_size,
                                                                 std::uint8_t* out, std::size_t capacity) {
  BitReader r{in, in_size, 0, 0, 0};
  std::size_t at = 0;
  int last = 0;
  while (!last) {
    last = static_cast<int>(take(&r, 1));
    const std::uint32_t type = take(&r, 2);
    if (type == 0) {
      // Stored: from the next byte boundary, a length, its complement and
      // the bytes, which the bit buffer may already hold in part.
      take(&r, r.count % 8);
      const std::uint32_t length = take(&r, 16);
      const std::uint32_t complement = take(&r, 16);
      if ((length ^ 0xffff) != complement || overrun(&r) || length > capacity - at) return -1;
      for (std::uint32_t i = 0; i < length; ++i) {
        out[at++] = static_cast<std::uint8_t>(take(&r, 8));
      }
      if (overrun(&r)) return -1;
    } else if (type == 1) {
      fixed_codes();
      if (!inflate_block(&r, out, capacity, &at)) return -1;
    } else if (type == 2) {
      if (!read_dynamic_codes(&r) || !inflate_block(&r, out, capacity, &at)) return -1;
    } else {
      return -1;
    }
  }
  return static_cast<int>(at);
}
