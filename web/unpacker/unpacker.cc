// The page's program, packed by web/pack.mjs, unpacked into a buffer: a
// WebAssembly module of its own with no imports, which the page's head runs
// before it compiles the program. A packed stream is a series of sequences,
// each a token byte (the number of literal bytes in its high half, the
// length of the match less 4 in its low one, 15 in either followed by bytes
// that add to it until one is below 255), the literals, and then, except in
// the last sequence, the match's distance back in two bytes, low first, and
// the rest of its length. With no entropy coding, it packs the program a
// fifth larger than deflate, but each literal run and match is one copy, so
// that the first call of the module, compiled for it on the spot, unpacks the
// program sooner than an inflater of deflate could.
//
// Every read and write is checked against its buffer: a stream that is cut
// short, refers before its start or would overflow the output fails.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Adds the bytes after a field of 15 to it; false when the stream ends first.
bool extend(const std::uint8_t* in, std::size_t size, std::size_t& at, std::size_t& value) {
  unsigned byte = 255;
  while (byte == 255) {
    if (at >= size) return false;
    byte = in[at++];
    value += byte;
  }
  return true;
}

}  // namespace

// Unpacks in[0, size) into out[0, capacity): the output's size, or -1 when
// the stream is not whole and valid or does not fit.
extern "C" __attribute__((export_name("torvex_unpack"))) int torvex_unpack(const std::uint8_t* in,
                                                                           std::size_t size,
                                                                           std::uint8_t* out,
                                                                           std::size_t capacity) {
  std::size_t at = 0;
  std::size_t written = 0;
  while (at < size) {
    const unsigned token = in[at++];
    std::size_t literals = token >> 4;
    if (literals == 15 && !extend(in, size, at, literals)) return -1;
    if (literals > size - at || literals > capacity - written) return -1;
    std::memcpy(out + written, in + at, literals);
    at += literals;
    written += literals;
    if (at == size) break;  // the last sequence has no match
    if (size - at < 2) return -1;
    const std::size_t distance = in[at] | std::size_t{in[at + 1]} << 8;
    at += 2;
    std::size_t length = (token & 15) + 4;
    if ((token & 15) == 15 && !extend(in, size, at, length)) return -1;
    if (distance == 0 || distance > written || length > capacity - written) return -1;
    std::uint8_t* const to = out + written;
    const std::uint8_t* const from = to - distance;
    if (distance >= length) {
      std::memcpy(to, from, length);
    } else {
      // A match that overlaps the bytes it makes repeats them.
      for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
    }
    written += length;
  }
  return static_cast<int>(written);
}
