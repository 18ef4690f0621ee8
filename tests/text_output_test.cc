// The text's block: whatever the sizes of the pieces, the device gets every
// byte in order, in writes no larger than the block unless one piece is.

#include "text/text_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace torvex {
namespace {

class RecordingDevice : public OutputDevice {
 public:
  bool write(const char* bytes, std::size_t size) override {
    received.append(bytes, size);
    sizes.push_back(size);
    return true;
  }
  std::string received;
  std::vector<std::size_t> sizes;
};

TEST(TextOutput, HandsOnEveryPieceInOrderAcrossTheBlocks) {
  constexpr std::size_t kBlock = 1 << 16;
  std::mt19937 random(2026);
  // Mostly short pieces, and pairs of pieces near the block's size, some
  // beyond it, so that one may come when nothing is held.
  std::uniform_int_distribution<std::size_t> short_size(0, 300);
  std::uniform_int_distribution<std::size_t> long_size(kBlock - 20, kBlock + 20);
  RecordingDevice device;
  TextOutput out(device);
  std::string expected;
  std::size_t largest_piece = 0;
  for (int piece = 0; piece < 3000; ++piece) {
    const std::size_t size = piece % 100 >= 98 ? long_size(random) : short_size(random);
    std::string text(size, '\0');
    for (char& c : text) c = static_cast<char>('a' + random() % 26);
    if (size == 1) {
      out.put(text[0]);
    } else {
      out << text;
    }
    expected += text;
    if (size >= kBlock) largest_piece = std::max(largest_piece, size);
  }
  EXPECT_TRUE(out.flush());
  EXPECT_TRUE(out.flush());
  EXPECT_EQ(expected, device.received);
  for (const std::size_t size : device.sizes) {
    EXPECT_GT(size, 0u);
    EXPECT_TRUE(size <= kBlock || size <= largest_piece) << size;
  }
  EXPECT_TRUE(out.held().empty());
}

}  // namespace
}  // namespace torvex
