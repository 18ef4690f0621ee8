#include "core/powers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/printing.h"
#include "testing/complex_bits.h"
#include "testing/string_output.h"

namespace torvex {
namespace {

using testing::bits_of;

constexpr float kInf = std::numeric_limits<float>::infinity();

// The definition of power, one multiplication after another with no shortcut:
// the reference for the cycle skipping.
ComplexNumber power_by_every_step(ComplexNumber z, int n) {
  const Extended a = z.real;
  const Extended b = z.imag;
  Extended re = a;
  Extended im = b;
  for (int step = 1; step < n; ++step) {
    const Extended next_re = a * re - b * im;
    im = a * im + b * re;
    re = next_re;
  }
  return {static_cast<float>(re), static_cast<float>(im)};
}

TEST(Power, SmallExponents) {
  EXPECT_EQ(bits_of(ComplexNumber{0, 2}), bits_of(power({1, 1}, 2)));
  EXPECT_EQ(bits_of(ComplexNumber{-2, 2}), bits_of(power({1, 1}, 3)));
  // i, -1, -i, 1 with the zeros' signs that each step's products give them.
  EXPECT_EQ(bits_of(ComplexNumber{1, -0.0f}), bits_of(power({0, 1}, 4)));
  EXPECT_EQ(bits_of(ComplexNumber{1024, 0}), bits_of(power({2, 0}, 10)));
}

TEST(Power, ExponentsUpToOneGiveTheNumberItself) {
  const ComplexNumber z{0.3f, -7.25f};
  for (const int n : {1, 0, -3, INT_MIN}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(bits_of(z), bits_of(power(z, n)));
  }
}

TEST(Power, SkippingRepeatsGivesWhatEveryStepGives) {
  // Numbers whose powers cycle (i, -1, 1), settle (0, 0.5 to zero, 2 and 1+i to
  // infinity and NaN) or neither.
  const ComplexNumber numbers[] = {{0, 1},    {-1, 0},    {1, 0},       {0, 0},
                                   {0.5f, 0}, {2, 0},     {1, 1},       {kInf, 0},
                                   {0, -1},   {-0.0f, 0}, {0.6f, 0.8f}, {1.1f, -0.3f}};
  const int exponents[] = {2, 3, 4, 5, 6, 7, 8, 9, 17, 64, 65, 1000, 16385, 20000, 40001};
  for (const ComplexNumber z : numbers) {
    for (const int n : exponents) {
      SCOPED_TRACE(bits_of(z) + " to the power " + std::to_string(n));
      EXPECT_EQ(bits_of(power_by_every_step(z, n)), bits_of(power(z, n)));
    }
  }
}

TEST(Power, LargestExponentOfRepeatingPowers) {
  // (2^31 - 2) mod 4 = 2 multiplications by i from i: -i, with the zero's sign
  // that the steps give it.
  EXPECT_EQ(bits_of(ComplexNumber{-0.0f, -1}), bits_of(power({0, 1}, INT_MAX)));
  EXPECT_EQ(bits_of(ComplexNumber{-1, 0}), bits_of(power({-1, 0}, INT_MAX)));
  EXPECT_EQ(bits_of(ComplexNumber{0, 0}), bits_of(power({0.5f, 0}, INT_MAX)));
  EXPECT_EQ(bits_of(ComplexNumber{0, 0}), bits_of(power({0, 0}, INT_MAX)));
  for (const ComplexNumber z : {ComplexNumber{2, 0}, ComplexNumber{1, 1}, ComplexNumber{kInf, 0}}) {
    const ComplexNumber result = power(z, INT_MAX);
    EXPECT_TRUE(std::isnan(result.real) && std::isnan(result.imag)) << bits_of(result);
  }
}

std::string roots_text(ComplexNumber z, int n) {
  StringOutput out;
  print_roots(out, z, n);
  return out.str();
}

TEST(PrintRoots, NumberedListOfTheCubeRootsOfEight) {
  EXPECT_EQ(
      "\n"
      "1. pierwiastek 3. stopnia liczby 8:\n2\n"
      "2. pierwiastek 3. stopnia liczby 8:\n-1+1.732051_i\n"
      "3. pierwiastek 3. stopnia liczby 8:\n-1-1.732051_i\n"
      "\n",
      roots_text({8, 0}, 3));
}

TEST(PrintRoots, RootsShownAsWholeNumbers) {
  EXPECT_EQ("\n1. pierwiastek 2. stopnia liczby 4:\n2\n2. pierwiastek 2. stopnia liczby 4:\n-2\n\n",
            roots_text({4, 0}, 2));
  EXPECT_EQ(
      "\n1. pierwiastek 2. stopnia liczby -4:\n2i\n2. pierwiastek 2. stopnia liczby -4:\n-2i\n\n",
      roots_text({-4, 0}, 2));
  EXPECT_EQ(
      "\n1. pierwiastek 4. stopnia liczby 16:\n2\n2. pierwiastek 4. stopnia liczby 16:\n2i\n"
      "3. pierwiastek 4. stopnia liczby 16:\n-2\n4. pierwiastek 4. stopnia liczby 16:\n-2i\n\n",
      roots_text({16, 0}, 4));
  EXPECT_EQ("\n1. pierwiastek 1. stopnia liczby 3+4i:\n3+4i\n\n", roots_text({3, 4}, 1));
  EXPECT_EQ("\n1. pierwiastek 2. stopnia liczby 0:\n0\n2. pierwiastek 2. stopnia liczby 0:\n0\n\n",
            roots_text({0, 0}, 2));
}

TEST(PrintRoots, DegreeZeroOrBelowWritesOnlyTheTwoLineBreaks) {
  for (const int n : {0, -1, INT_MIN}) {
    SCOPED_TRACE(n);
    EXPECT_EQ("\n\n", roots_text({3, 4}, n));
  }
}

// Takes `capacity` bytes, then fails every write, as a full disk does.
class FullDevice : public OutputDevice {
 public:
  explicit FullDevice(std::size_t capacity) : capacity_(capacity) {}
  bool write(const char*, std::size_t size) override {
    if (failed_) ++writes_after_failing;
    if (capacity_ < size) {
      failed_ = true;
      return false;
    }
    capacity_ -= size;
    return true;
  }
  int writes_after_failing = 0;

 private:
  std::size_t capacity_;
  bool failed_ = false;
};

TEST(PrintRoots, StopsOnceTheTextFails) {
  // Computing all 2^31 - 1 roots would take many minutes: the call returns at
  // once only because the list stops at the failure.
  for (const ListThreads threads : {ListThreads::kTwoWhereThereAreTwo, ListThreads::kOne}) {
    FullDevice device(1000);
    TextOutput out(device);
    print_roots(out, {3, 4}, INT_MAX, threads);
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(0, device.writes_after_failing);
  }
}

TEST(NthRoots, PrincipalRootFirst) {
  const std::vector<ComplexNumber> of_minus_4i = nth_roots({0, -4}, 2);
  ASSERT_EQ(2u, of_minus_4i.size());
  // The argument of -4i is 3 pi/2: the principal root lies at 3 pi/4.
  EXPECT_EQ(bits_of(ComplexNumber{-1.4142135f, 1.4142135f}), bits_of(of_minus_4i[0]));
  EXPECT_EQ(bits_of(ComplexNumber{2, 0}), bits_of(nth_roots({4, 0}, 2)[0]));
  EXPECT_EQ(bits_of(ComplexNumber{0, 0}), bits_of(nth_roots({0, 0}, 2)[0]));
  EXPECT_TRUE(nth_roots({4, 0}, 0).empty());
}

// The list as root(k) gives each root, line by line, each heading ending in
// `heading_tail`.
std::string list_root_by_root(const RootSequence& sequence, int n,
                              const std::string& heading_tail) {
  std::string list = "\n";
  for (int k = 0; k < n; ++k) {
    StringOutput line;
    print_algebraic(line, sequence.root(k));
    list += std::to_string(k + 1) + heading_tail + line.str() + "\n";
  }
  return list + "\n";
}

// The list and nth_roots compute their roots in batches, each batch's angles
// first: every root must still be the one root(k) gives, across the batches'
// edges and from any first root.
TEST(RootSequence, RootsComputedInBatchesAreEachTheRootOfItsOwn) {
  const ComplexNumber z{3, 4};
  const int n = 300;
  const RootSequence sequence(z, n);
  const std::vector<ComplexNumber> all = nth_roots(z, n);
  std::vector<ComplexNumber> from_37(150);
  sequence.roots(37, from_37);
  for (int k = 0; k < n; ++k) {
    ASSERT_EQ(bits_of(sequence.root(k)), bits_of(all[k])) << k;
    if (k >= 37 && k < 37 + 150) {
      ASSERT_EQ(bits_of(sequence.root(k)), bits_of(from_37[k - 37])) << k;
    }
  }
  EXPECT_EQ(list_root_by_root(sequence, n, ". pierwiastek 300. stopnia liczby 3+4i:\n"),
            roots_text(z, n));
}

// A list long enough to be made in several chunks, on two threads where
// there are two: line for line the roots that root(k) gives, numbered on
// across the chunks' edges and past 9999.
TEST(PrintRoots, LongListIsEveryRootInOrderOnEitherThreads) {
  const ComplexNumber z{-2.5f, 0.75f};
  const int n = 12'388;
  const RootSequence sequence(z, n);
  const std::string expected =
      list_root_by_root(sequence, n, ". pierwiastek 12388. stopnia liczby -2.500000+0.750000_i:\n");
  for (const ListThreads threads : {ListThreads::kTwoWhereThereAreTwo, ListThreads::kOne}) {
    StringOutput out;
    print_roots(out, z, n, threads);
    const std::string text = out.str();
    const auto differs =
        std::mismatch(expected.begin(), expected.end(), text.begin(), text.end()).first;
    const auto at = static_cast<std::size_t>(differs - expected.begin());
    EXPECT_EQ(expected.size(), text.size());
    EXPECT_EQ(expected.size(), at)
        << (threads == ListThreads::kOne ? "one thread" : "two threads") << ": "
        << expected.substr(at, 100) << " against " << text.substr(at, 100);
  }
}

TEST(RootSequence, RootsBeyondTwoToTheThirtyKeepTheirAngle) {
  // The last root of -1 of the largest degree lies at (pi + 2 (n - 1) pi) / n,
  // which rounds to the float just above 2 pi: just above the real axis. Were 2k
  // wrapped to the int range, the angle would be -3 pi / n, just below it.
  const ComplexNumber last = RootSequence({-1, 0}, INT_MAX).root(INT_MAX - 1);
  EXPECT_EQ(bits_of(1.0f), bits_of(last.real));
  EXPECT_GT(last.imag, 1.7e-7f);
}

TEST(RootSequence, ExponentIsTheReciprocalOfNFormedInExtended) {
  // 1/n rounded from Extended to double differs here from 1/n formed in double,
  // and the difference shows: the latter gives 1.004267+0.002813_i.
  StringOutput root;
  print_algebraic(root, RootSequence({5.66508114e+20f, 0}, 11214).root(5));
  EXPECT_EQ("1.004266+0.002813_i", root.str());
}

}  // namespace
}  // namespace torvex
