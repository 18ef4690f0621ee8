// The ladder of levels and the rounding that decides at each: the first level
// that decides gives the result, the earlier ones asked are skipped, and the
// ladder goes on past 16 limbs for as long as a level leaves a value
// undecided. The rounding keeps the first bits, says
// how far the rest lay from a half, and is decided only beyond the tolerance.

#include "numerics/base/levels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

#include "numerics/base/bit_cast.h"
#include "numerics/extended/rounding.h"

namespace torvex {
namespace {

// An evaluation that decides from a given number of limbs on, and records the
// levels it was asked for.
struct ScriptedEvaluation {
  int decides_from_limbs;
  std::vector<int>* asked;
  Rounded<int> operator()(int limbs) const {
    asked->push_back(limbs);
    return {limbs, limbs >= decides_from_limbs, 0};
  }
};

TEST(Levels, TheFirstLevelThatDecidesGivesTheResult) {
  const struct {
    int first_level;
    int decides_from_limbs;
    int result;
    std::vector<int> asked;
  } rows[] = {
      {0, 2, 2, {2}},           {0, 8, 8, {2, 4, 8}}, {0, 16, 16, {2, 4, 8, 16}},
      {2, 2, 8, {8}},           {1, 8, 8, {4, 8}},    {0, 128, 128, {2, 4, 8, 16, 32, 64, 128}},
      {5, 128, 128, {64, 128}},
  };
  for (const auto& row : rows) {
    std::vector<int> asked;
    const Rounded<int> result =
        first_decided(row.first_level, ScriptedEvaluation{row.decides_from_limbs, &asked});
    EXPECT_EQ(row.result, result.value);
    EXPECT_EQ(row.asked, asked);
  }
}

// A ladder that never decides ends, past 2^24 limbs, in running out of
// memory: an exception the program reports, never a value rounded undecided.
TEST(Levels, ALadderThatNeverDecidesRunsOutOfMemory) {
  std::vector<int> asked;
  EXPECT_THROW(first_decided(0, ScriptedEvaluation{1 << 30, &asked}), std::bad_alloc);
  EXPECT_EQ(24u, asked.size());
  EXPECT_EQ(1 << 24, asked.back());
}

// 1/2 + rest, a significand of two limbs whose first 64 bits are kept.
Scaled significand_with_rest(std::uint64_t kept, std::uint64_t rest) {
  Fraction significand(2, kept);
  significand[1] = rest;
  return {significand, 0};
}

TEST(Rounding, DecidesOnlyBeyondTheToleranceAndGoesToEvenOnAnExactHalf) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  constexpr std::uint64_t kOdd = 0x8000000000000001;
  constexpr std::uint64_t kEven = 0x8000000000000002;
  const struct {
    std::uint64_t kept;
    std::uint64_t rest;  // in units of 2^-64 of the last kept bit
    std::uint64_t tolerance;
    std::uint64_t rounded;
    bool decided;
    std::uint64_t margin;
  } rows[] = {
      {kEven, kHalf, 0, kEven, false, 0},          // a tie, to even, undecided
      {kOdd, kHalf, 0, kOdd + 1, false, 0},        // a tie, to even, undecided
      {kEven, kHalf + 5, 5, kEven + 1, false, 5},  // within the tolerance
      {kEven, kHalf + 6, 5, kEven + 1, true, 6},   // just beyond it
      {kEven, kHalf - 6, 5, kEven, true, 6},
      {kEven, kHalf - 5, 5, kEven, false, 5},
      {kEven, 0, 1 << 12, kEven, true, kHalf},            // exact
      {~std::uint64_t{0}, kHalf + 1, 0, kHalf, true, 1},  // carries into the next binade
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rest);
    const RoundedSignificand r =
        round_significand(significand_with_rest(row.kept, row.rest), false, 64, row.tolerance);
    EXPECT_EQ(row.rounded, r.kept);
    EXPECT_EQ(row.decided, r.decided);
    EXPECT_EQ(row.margin, r.margin);
    EXPECT_EQ(row.kept == ~std::uint64_t{0} ? 1 : 0, r.exponent);
  }
}

TEST(Rounding, PutsTheBitsOfEachFormatTogether) {
  // 3/4 2^1 = 1.5 exactly, and 0.6875 + 2^-60 to a double: 0.6875, the rest
  // far below half a unit.
  const Rounded<Extended> one_and_a_half =
      round_to_extended(Scaled{Fraction(2, 0xc000000000000000), 1}, true, 0);
  EXPECT_TRUE(same_bits(Extended{-1.5}, one_and_a_half.value));
  const Rounded<double> double_value =
      round_to_double(Scaled{Fraction(2, 0xb000000000000010), 0}, false, 0);
  EXPECT_EQ(bit_cast<std::uint64_t>(0.6875), bit_cast<std::uint64_t>(double_value.value));
  EXPECT_TRUE(double_value.decided);
}

}  // namespace
}  // namespace torvex
