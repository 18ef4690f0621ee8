#include "core/chunks_in_order.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>
#include <string>

#include "numerics/extended/extended.h"
#include "testing/string_output.h"

namespace torvex {
namespace {

// A chunk maker of a function.
template <class Make>
class MadeBy : public ChunkMaker {
 public:
  explicit MadeBy(Make make) : make_(make) {}
  std::size_t make(std::int64_t index, std::vector<char>& text) const override {
    return make_(index, text);
  }

 private:
  Make make_;
};

// Each chunk's text is its index, and whether 1 + 2^-63 differs from 1 in
// Extended where the chunk was made: it does only at the full 64 bits, which
// a thread started at the x87's 53 bits lacks.
std::size_t make_chunk(std::int64_t index, std::vector<char>& text) {
  volatile float tiny = 0x1p-63f;
  const Extended sum = Extended{1} + Extended{static_cast<float>(tiny)};
  const std::string line =
      std::to_string(index) + (sum != Extended{1} ? " 64 bits\n" : " fewer bits\n");
  if (text.size() < line.size()) text.resize(line.size());
  std::memcpy(text.data(), line.data(), line.size());
  return line.size();
}

TEST(ChunksInOrder, EveryChunkOnceInOrderComputedAsOnTheCallingThread) {
  std::string expected;
  for (int index = 0; index < 5001; ++index) expected += std::to_string(index) + " 64 bits\n";
  for (const auto write : {write_chunks_in_order, write_chunks_in_order_on_one_thread}) {
    for (const int count : {0, 1, 2, 3, 5001}) {
      StringOutput out;
      write(out, count, MadeBy(make_chunk));
      out.flush();
      const std::size_t length =
          count == 0 ? 0 : expected.find('\n', expected.find(std::to_string(count - 1) + " ")) + 1;
      ASSERT_EQ(expected.substr(0, length), out.str()) << count;
    }
  }
}

// Fails every write from the `failing`th on.
class FailingDevice : public OutputDevice {
 public:
  explicit FailingDevice(int failing) : failing_(failing) {}
  bool write(const char*, std::size_t) override { return ++writes <= failing_; }
  int writes = 0;

 private:
  int failing_;
};

TEST(ChunksInOrder, NoChunkIsMadeLongAfterTheTextFails) {
  for (const auto write : {write_chunks_in_order, write_chunks_in_order_on_one_thread}) {
    FailingDevice device(10);
    std::atomic<std::int64_t> last_made{-1};
    TextOutput out(device);
    // Each chunk fills the text's block, so that each is one write.
    write(out, 1'000'000, MadeBy([&](std::int64_t index, std::vector<char>& text) {
            std::int64_t last = last_made.load();
            while (index > last && !last_made.compare_exchange_weak(last, index)) {
            }
            text.resize(1 << 16);
            return text.size();
          }));
    // The 11th write fails: that of chunk 10 as chunk 11 comes (the text
    // holds one chunk, and a second goes to the device as it is).
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(11, device.writes);
    // The helper makes at most two chunks beyond the last one taken.
    EXPECT_LE(last_made.load(), 15);
  }
}

// A chunk that finds no memory for its text, on the calling thread (an even
// chunk) or on the helper (an odd one): the list ends there with bad_alloc
// on the calling thread, what came before it written in order, and the
// helper stopped and joined, not left to run or to end the process.
TEST(ChunksInOrder, AChunkWithoutMemoryEndsTheListWithItsBadAllocOnEitherThread) {
  for (const auto write : {write_chunks_in_order, write_chunks_in_order_on_one_thread}) {
    for (const std::int64_t failing : {std::int64_t{6}, std::int64_t{7}}) {
      StringOutput out;
      const auto run_out_at_failing = [&](std::int64_t index, std::vector<char>& text) {
        if (index == failing) throw std::bad_alloc();
        return make_chunk(index, text);
      };
      EXPECT_THROW(write(out, 1000, MadeBy(run_out_at_failing)), std::bad_alloc) << failing;
      out.flush();
      std::string expected;
      for (std::int64_t index = 0; index < failing; ++index) {
        expected += std::to_string(index) + " 64 bits\n";
      }
      EXPECT_EQ(expected, out.str()) << failing;
    }
  }
}

}  // namespace
}  // namespace torvex
