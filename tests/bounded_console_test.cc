// The fuzzed and replayed sessions' console ends its input exactly where the
// dialogue would read an n beyond the bounds, and nowhere else.

#include "testing/bounded_console.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dialogue/session.h"

namespace torvex {
namespace {

struct BoundCase {
  const char* name;
  // Typed after entering 3+4i in the operations menu.
  std::string typed;
  // Where the input ends, or empty when the whole of it is read.
  std::string unread_when_cut;
};

void PrintTo(const BoundCase& test, std::ostream* out) { *out << test.name; }

class BoundedConsoleCut : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundedConsoleCut, EndsTheInputOnlyAtAnNBeyondTheBound) {
  const BoundCase& test = GetParam();
  const std::string input = "\n1\n1 3 4\n" + test.typed;
  BoundedConsole console(input);
  run_session(console);
  if (test.unread_when_cut.empty()) {
    EXPECT_FALSE(console.cut_short());
    EXPECT_EQ(input.size(), console.consumed());
  } else {
    EXPECT_TRUE(console.cut_short());
    EXPECT_EQ(test.unread_when_cut, console.unread_input());
  }
}

const std::string kTooLongOctal = std::string(5000, '0') + "777";

INSTANTIATE_TEST_SUITE_P(
    Words, BoundedConsoleCut,
    ::testing::Values(BoundCase{"PowerDecimal", "15\n65537\n", "65537\n"},
                      BoundCase{"PowerHexadecimal", "15\n0x10001\n", "0x10001\n"},
                      BoundCase{"PowerOctal", "15\n0200001\n", "0200001\n"},
                      BoundCase{"PowerWithSign", "15\n+65537\n", "+65537\n"},
                      BoundCase{"PowerAfterWhiteSpace", "15\n \t\n 65537 2\n", " \t\n 65537 2\n"},
                      BoundCase{"PowerAtTheBound", "15\n65536\n", ""},
                      BoundCase{"PowerNegativeIsAskedAgainThenCut", "15\n-0x10001\n70000\n",
                                "70000\n"},
                      BoundCase{"RootsDecimal", "16\n257\n", "257\n"},
                      BoundCase{"RootsAtTheBound", "16\n256\n", ""},
                      BoundCase{"RootsAfterARefusedWord", "16\nabc\n300\n", "300\n"},
                      BoundCase{"RefusedWordIsNotCut", "16\n300x\n", ""},
                      // The dialogue refuses a word beyond its length cap, whatever it
                      // would parse as.
                      BoundCase{"WordBeyondTheCapIsNotCut", "16 " + kTooLongOctal + "\n", ""},
                      BoundCase{"NotAQuestionForN", "12\n1 70000 0\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvex
