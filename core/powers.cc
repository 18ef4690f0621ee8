#include "core/powers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "numerics/power_function.h"
#include "core/printing.h"

namespace torvex {
namespace {

// The pair (R, I) that power multiplies by z = (a, b) at every step.
struct PowerState {
  Extended re;
  Extended im;

  void multiply_by(Extended a, Extended b) {
    const Extended next_re = a * re - b * im;
    const Extended next_im = a * im + b * re;
    re = next_re;
    im = next_im;
  }
};

// Whether x and y may hold the same bits. On the x87: they compare equal, or
// one is a NaN, which is one comparison (fucomi's zero flag), so that the loop
// keeps its state in registers; the exact test of the bits runs only when it
// passes. TORVEX's own type holds its bits as they are: equal significands
// are the cheapest test, one comparison, and the rest of the bits wait for
// the exact test.
bool may_be_same(Extended x, Extended y) {
#if TORVEX_EXTENDED_IS_LONG_DOUBLE
  return !__builtin_islessgreater(x, y);
#else
  return x.significand() == y.significand();
#endif
}

// Out of line: taking the states' bits needs them in memory, and the loop
// should not keep them there for the rare step that asks.
[[gnu::noinline]] bool same_state(PowerState x, PowerState y) {
  return same_bits(x.re, y.re) && same_bits(x.im, y.im);
}

}  // namespace

RootSequence::RootSequence(ComplexNumber z, int n)
    : angles_(static_cast<float>(argument(z)), n),
      // |z|^(1/n) through the double power, 1/n formed in Extended and rounded to double.
      rho_(static_cast<float>(root_power(modulus(z), static_cast<double>(Extended{1} / n)))) {}

ComplexNumber RootSequence::root(std::int64_t k) const { return from_polar(rho_, angles_.angle(k)); }

void RootSequence::roots(std::int64_t first, std::span<ComplexNumber> roots) const {
  // The angles of a batch are formed before its first root: each is a chain
  // of its own (a product, a sum and a division), and the trigonometry of a
  // root, computed right after its angle, would wait on it. Formed ahead, the
  // angles of the batch overlap one another, and each root starts at once:
  // the computing of a list takes some 12% less time.
  float angles[kBatch];
  for (std::size_t done = 0; done < roots.size(); done += kBatch) {
    const std::size_t count = std::min(kBatch, roots.size() - done);
    const std::int64_t start = first + static_cast<std::int64_t>(done);
    for (std::size_t i = 0; i < count; ++i) angles[i] = angles_.angle(start + static_cast<std::int64_t>(i));
    for (std::size_t i = 0; i < count; ++i) roots[done + i] = from_polar(rho_, angles[i]);
  }
}

ComplexNumber power(ComplexNumber z, int n) {
  if (n <= 1) return z;
  const Extended a = z.real;
  const Extended b = z.imag;
  PowerState state{a, b};
  std::int64_t steps_left = std::int64_t{n} - 1;

  // Brent's cycle search: compare each new state with a checkpoint that moves
  // forward at power-of-two distances. A match means the states repeat with
  // period `since_checkpoint`, so whole periods of the remaining steps change
  // nothing and are skipped.
  PowerState checkpoint = state;
  std::int64_t window = 1;
  std::int64_t since_checkpoint = 0;
  while (steps_left > 0) {
    state.multiply_by(a, b);
    --steps_left;
    ++since_checkpoint;
    if (may_be_same(state.re, checkpoint.re) && may_be_same(state.im, checkpoint.im) &&
        same_state(state, checkpoint)) {
      steps_left %= since_checkpoint;
      break;
    }
    if (since_checkpoint == window) {
      checkpoint = state;
      window *= 2;
      since_checkpoint = 0;
    }
  }
  for (; steps_left > 0; --steps_left) state.multiply_by(a, b);
  return {static_cast<float>(state.re), static_cast<float>(state.im)};
}

std::vector<ComplexNumber> nth_roots(ComplexNumber z, int n) {
  std::vector<ComplexNumber> roots;
  if (n < 1) return roots;
  const RootSequence sequence(z, n);
  roots.resize(static_cast<std::size_t>(n));
  sequence.roots(0, roots);
  return roots;
}

namespace {

// The number of a root in decimal, counted up in place: the list numbers its
// roots one after another, and a conversion for each would cost as much as
// computing it. The digits stand at the start of a 16-byte field, so that they
// are copied in one piece.
class DecimalCounter {
 public:
  static constexpr std::size_t kField = 16;

  const char* field() const { return digits_; }
  std::size_t size() const { return size_; }
  void increment() {
    std::size_t at = size_;
    while (at > 0 && digits_[at - 1] == '9') digits_[--at] = '0';
    if (at > 0) {
      ++digits_[at - 1];
    } else {
      // 9...9 becomes 10...0: one digit more.
      digits_[0] = '1';
      digits_[size_++] = '0';
    }
  }

 private:
  char digits_[kField] = {'1'};
  std::size_t size_ = 1;
};

// Copies `size` bytes in 16-byte pieces, writing up to 15 bytes past them: the
// block has room to spare, and fixed-size copies need no library call.
char* copy_in_pieces(char* to, const char* from, std::size_t size) {
  for (std::size_t done = 0; done < size; done += 16) std::memcpy(to + done, from + done, 16);
  return to + size;
}

}  // namespace

void print_roots(TextOutput& out, ComplexNumber z, int n) {
  // r and phi are taken before the first line, even when no root follows.
  const RootSequence sequence(z, n);
  new_line(out);
  if (n > 0) {
    // z is the same in every heading: format it once.
    std::string heading_tail = ". pierwiastek " + std::to_string(n) + ". stopnia liczby ";
    char z_text[kLongestAlgebraicText];
    heading_tail.append(z_text, write_algebraic(z_text, z));
    heading_tail += ":\n";
    const std::size_t tail_size = heading_tail.size();
    // Padded for the copies in 16-byte pieces.
    heading_tail.resize(tail_size + 16);
    // The lines are collected in blocks: a write to the text for each piece
    // of each line would cost as much as computing the root.
    constexpr std::size_t kBlockSize = 1 << 14;
    const std::size_t longest_line =
        DecimalCounter::kField + heading_tail.size() + kLongestAlgebraicText + 1;
    std::vector<char> block(kBlockSize + longest_line);
    char* const start = block.data();
    char* end = start;
    DecimalCounter number;
    // The roots are computed a batch at a time, then written. Text that has
    // failed takes nothing more: stop rather than compute the rest of a list
    // that may run to billions of roots.
    constexpr auto kBatch = static_cast<std::int64_t>(RootSequence::kBatch);
    ComplexNumber batch[kBatch];
    for (std::int64_t first = 0; first < n && !out.failed(); first += kBatch) {
      const auto count = static_cast<std::size_t>(std::min(kBatch, n - first));
      sequence.roots(first, {batch, count});
      for (std::size_t i = 0; i < count; ++i, number.increment()) {
        std::memcpy(end, number.field(), DecimalCounter::kField);
        end += number.size();
        end = copy_in_pieces(end, heading_tail.data(), tail_size);
        end = write_algebraic(end, batch[i]);
        *end++ = '\n';
        if (static_cast<std::size_t>(end - start) >= kBlockSize) {
          out.write(start, end - start);
          end = start;
        }
      }
    }
    out.write(start, end - start);
  }
  new_line(out);
}

}  // namespace torvex
