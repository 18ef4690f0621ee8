#include "core/powers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/chunks_in_order.h"
#include "core/printing.h"
#include "numerics/power/power_function.h"
#include "text/words.h"

namespace torvex {
namespace {

// The pair (R, I) that power multiplies by z = (a, b) at every step.
struct PowerState {
  Extended re;
  Extended im;

  // (a re - b im, a im + b re), each operation rounded as written.
  void multiply_by(Extended a, Extended b) { multiply_pair(a, b, re, im); }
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

ComplexNumber RootSequence::root(std::int64_t k) const {
  return from_polar(rho_, angles_.angle(k));
}

void RootSequence::roots(std::int64_t first, std::span<ComplexNumber> roots) const {
  // The angles of a batch are formed before its first root: each is a chain
  // of its own (a product, a sum and a division), and the trigonometry of a
  // root, computed right after its angle, would wait on it. Formed ahead, the
  // angles of the batch overlap one another, and each root starts at once,
  // which BM_ComputeRootsOnly shows in the time of a list.
  float angles[kBatch];
  for (std::size_t done = 0; done < roots.size(); done += kBatch) {
    const std::size_t count = std::min(kBatch, roots.size() - done);
    const std::int64_t start = first + static_cast<std::int64_t>(done);
    for (std::size_t i = 0; i < count; ++i)
      angles[i] = angles_.angle(start + static_cast<std::int64_t>(i));
    for (std::size_t i = 0; i < count; ++i) roots[done + i] = from_polar(rho_, angles[i]);
  }
}

namespace {

// The steps left of `steps` from `state` once whole periods are skipped:
// Brent's cycle search compares each new state with a checkpoint that moves
// forward at power-of-two distances. A match means the states repeat with
// period `taken`, the steps since the checkpoint, so whole periods of the
// remaining steps change nothing. The steps between two moves of the
// checkpoint are one loop that counts one number: a step of TORVEX's own
// type needs every register it can have.
std::int64_t steps_beyond_repeats(PowerState& state, Extended a, Extended b, std::int64_t steps) {
  PowerState checkpoint = state;
  for (std::int64_t window = 1; steps > 0; window *= 2) {
    const std::int64_t run = std::min(steps, window);
    for (std::int64_t taken = 1; taken <= run; ++taken) {
      state.multiply_by(a, b);
      if (may_be_same(state.re, checkpoint.re) && may_be_same(state.im, checkpoint.im) &&
          same_state(state, checkpoint)) {
        return (steps - taken) % taken;
      }
    }
    steps -= run;
    checkpoint = state;
  }
  return 0;
}

}  // namespace

ComplexNumber power(ComplexNumber z, int n) {
  if (n <= 1) return z;
  const Extended a = z.real;
  const Extended b = z.imag;
  PowerState state{a, b};
  for (std::int64_t steps_left = steps_beyond_repeats(state, a, b, std::int64_t{n} - 1);
       steps_left > 0; --steps_left) {
    state.multiply_by(a, b);
  }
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

  explicit DecimalCounter(std::uint64_t value) {
    char reversed[kField];
    do {
      reversed[size_++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < size_; ++i) digits_[i] = reversed[size_ - 1 - i];
  }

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
  char digits_[kField] = {};
  std::size_t size_ = 0;
};

// Copies `size` bytes in 16-byte pieces, writing up to 15 bytes past them: the
// text has room to spare, and fixed-size copies need no library call.
char* copy_in_pieces(char* to, const char* from, std::size_t size) {
  for (std::size_t done = 0; done < size; done += 16) std::memcpy(to + done, from + done, 16);
  return to + size;
}

// The lines of a list, made a chunk of roots at a time: each chunk's text
// stands alone, so that two threads can make chunks at once.
class RootLines : public ChunkMaker {
 public:
  // Enough roots that handing a chunk from one thread to the other costs
  // little beside making it, few enough that its text stays in the cache.
  static constexpr std::int64_t kChunk = 64 * static_cast<std::int64_t>(RootSequence::kBatch);

  RootLines(const RootSequence& sequence, ComplexNumber z, int n) : sequence_(sequence), n_(n) {
    // z is the same in every heading: format it once.
    heading_tail_ = std::string(words::kRootOrdinal) + std::to_string(n);
    heading_tail_ += words::kRootDegree;
    char z_text[kLongestAlgebraicText];
    heading_tail_.append(z_text, write_algebraic(z_text, z));
    heading_tail_ += ":\n";
    tail_size_ = heading_tail_.size();
    // Padded for the copies in 16-byte pieces.
    heading_tail_.resize(tail_size_ + 16);
    longest_line_ = DecimalCounter::kField + heading_tail_.size() + kLongestAlgebraicText + 1;
  }

  std::int64_t chunks() const { return (n_ + kChunk - 1) / kChunk; }

  std::size_t make(std::int64_t chunk, std::vector<char>& text) const override {
    const std::int64_t first = chunk * kChunk;
    const std::int64_t last = std::min(first + kChunk, std::int64_t{n_});
    DecimalCounter number(static_cast<std::uint64_t>(first) + 1);
    std::size_t size = 0;
    // The roots are computed a batch at a time, then written.
    constexpr auto kBatch = static_cast<std::int64_t>(RootSequence::kBatch);
    ComplexNumber batch[kBatch];
    for (std::int64_t start = first; start < last; start += kBatch) {
      const auto count = static_cast<std::size_t>(std::min(kBatch, last - start));
      sequence_.roots(start, {batch, count});
      // Room for the longest lines, taken once a batch: the text grows to its
      // chunks' size in the first few and stays there.
      const std::size_t room = size + count * longest_line_;
      if (text.size() < room) text.resize(room);
      char* end = text.data() + size;
      for (std::size_t i = 0; i < count; ++i, number.increment()) {
        std::memcpy(end, number.field(), DecimalCounter::kField);
        end += number.size();
        end = copy_in_pieces(end, heading_tail_.data(), tail_size_);
        end = write_algebraic(end, batch[i]);
        *end++ = '\n';
      }
      size = static_cast<std::size_t>(end - text.data());
    }
    return size;
  }

 private:
  const RootSequence& sequence_;
  int n_;
  std::string heading_tail_;
  std::size_t tail_size_ = 0;
  std::size_t longest_line_ = 0;
};

}  // namespace

void print_roots(TextOutput& out, ComplexNumber z, int n, ListThreads threads) {
  // r and phi are taken before the first line, even when no root follows.
  const RootSequence sequence(z, n);
  new_line(out);
  if (n > 0) {
    const RootLines lines(sequence, z, n);
    // Text that has failed takes nothing more: the list stops rather than
    // compute the rest of a list that may run to billions of roots.
    if (threads == ListThreads::kOne) {
      write_chunks_in_order_on_one_thread(out, lines.chunks(), lines);
    } else {
      write_chunks_in_order(out, lines.chunks(), lines);
    }
  }
  new_line(out);
}

}  // namespace torvex
