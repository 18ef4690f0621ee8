#pragma once
// A long text made in chunks and written in order. Where the build allows a
// helper thread (TORVEX_LIST_THREADS) and the machine has a second processor,
// the helper makes every other chunk while the calling thread makes the rest
// and writes them all, so that the text comes out as one thread would write
// it, in little more than half the time.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/text_output.h"

namespace torvex {

// Makes chunk `index` at the start of `text`, growing it where it needs more
// room, and returns the chunk's size. It is called from two threads at once,
// for different chunks and into different texts.
class ChunkMaker {
 public:
  virtual std::size_t make(std::int64_t index, std::vector<char>& text) const = 0;

 protected:
  ~ChunkMaker() = default;
};

// Chunks 0 to count - 1 written to `out` in order. Once `out` has failed, no
// further chunk is made.
void write_chunks_in_order(TextOutput& out, std::int64_t count, const ChunkMaker& chunks);

// The same on the calling thread alone, as where there is no second
// processor.
void write_chunks_in_order_on_one_thread(TextOutput& out, std::int64_t count,
                                         const ChunkMaker& chunks);

}  // namespace torvex
