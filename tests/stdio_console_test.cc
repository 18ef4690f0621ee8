// The terminal console's output, on a device that fails like a full disk.

#include "console/stdio_console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace torvex {
namespace {

// Takes `room` bytes, then writes what still fits and fails with `reason`.
class FillingDevice : public OutputDevice {
 public:
  FillingDevice(std::size_t room, int reason) : room_(room), reason_(reason) {}

  bool write(const char* bytes, std::size_t size) override {
    ++writes;
    const std::size_t taken = size < room_ ? size : room_;
    received.append(bytes, taken);
    room_ -= taken;
    if (taken == size) return true;
    errno = reason_;
    return false;
  }

  std::string received;
  int writes = 0;

 private:
  std::size_t room_;
  int reason_;
};

TEST(StdioConsole, KeepsTheReasonOfTheFirstFailedWriteAfterErrnoChanges) {
  FillingDevice device(1000, ENOSPC);
  StdioConsole console(device);
  // More than a block: the block fills and fails to go out while the dialogue
  // is still writing, long before its next flush.
  const std::string text(100000, 'x');
  console.out() << text;
  EXPECT_EQ(1, device.writes);
  EXPECT_EQ(std::string(1000, 'x'), device.received);

  errno = EINTR;
  try {
    console.flush();
    ADD_FAILURE() << "the flush did not report the failed write";
  } catch (const OutputFailed& failure) {
    EXPECT_EQ(ENOSPC, failure.error);
  }
  // Once failed, the text writes no more, whatever is written after, and
  // keeps its first reason.
  errno = EIO;
  console.out() << "Kalkulator" << '.';
  EXPECT_THROW(console.flush(), OutputFailed);
  EXPECT_EQ(1, device.writes);
}

TEST(StdioConsole, WritesEverythingAtAFlushWhenTheDeviceTakesIt) {
  FillingDevice device(1 << 20, ENOSPC);
  StdioConsole console(device);
  console.out() << "Kalkulator";
  EXPECT_EQ("", device.received);
  console.flush();
  EXPECT_EQ("Kalkulator", device.received);
}

}  // namespace
}  // namespace torvex
