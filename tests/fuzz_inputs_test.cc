// Every input the fuzzer was seeded with, and every one it ever found a fault
// with, replayed as a whole session in the ordinary (and sanitized) test builds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dialogue/session.h"
#include "fuzz/bounded_console.h"

namespace torvex {
namespace {

TEST(FuzzInputs, EverySessionEndsWithItsInput) {
  int replayed = 0;
  for (const char* folder : {"corpus", "regressions"}) {
    const std::filesystem::path path = std::filesystem::path(TORVEX_SOURCE_DIR) / "fuzz" / folder;
    for (const auto& file : std::filesystem::directory_iterator(path)) {
      SCOPED_TRACE(file.path().string());
      std::ifstream in(file.path(), std::ios::binary);
      const std::string input(std::istreambuf_iterator<char>(in), {});
      BoundedConsole console(input);
      run_session(console);
      // Nothing but the end of the input (or an n too large for a quick run)
      // ends a session, and the session then ends its last line.
      EXPECT_TRUE(console.cut_short() || console.consumed() == input.size());
      EXPECT_EQ('\n', console.transcript().back());
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace torvex
