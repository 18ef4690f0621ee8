// Every input the fuzzer was seeded with, and every one it ever found a fault
// with, replayed as a whole session in the ordinary (and sanitized) test builds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "console/number_parsing.h"
#include "dialogue/session.h"
#include "testing/bounded_console.h"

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
      // Nothing but the end of the input, or an n too large for a quick run,
      // ends a session, and the session then ends its last line.
      if (console.cut_short()) {
        std::istringstream unread{std::string(console.unread_input())};
        std::string word;
        unread >> word;
        const auto n = parse_integer(word);
        ASSERT_TRUE(n.has_value()) << "cut at \"" << word << '"';
        EXPECT_GT(*n, kLargestFuzzedListOfRoots);
      } else {
        EXPECT_EQ(input.size(), console.consumed());
      }
      EXPECT_EQ('\n', console.transcript().back());
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace torvex
