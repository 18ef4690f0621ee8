#include "core/powers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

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

// Quick filter in registers first; the exact bit test only when it passes.
bool maybe_same(Extended x, Extended y) { return x == y || (std::isnan(x) && std::isnan(y)); }

bool same_state(const PowerState& x, const PowerState& y) {
  return maybe_same(x.re, y.re) && maybe_same(x.im, y.im) && same_bits(x.re, y.re) &&
         same_bits(x.im, y.im);
}

}  // namespace

RootSequence::RootSequence(ComplexNumber z, int n)
    : n_(n),
      phi_(static_cast<float>(argument(z))),
      // |z|^(1/n) through the double pow, 1/n formed in Extended and rounded to double.
      rho_(static_cast<float>(std::pow(double{modulus(z)}, static_cast<double>(1.0L / n)))) {}

ComplexNumber RootSequence::root(std::int64_t k) const {
  // 2k leaves the int range once k reaches 2^30; in Extended it is exact.
  const Extended two_k = 2.0L * static_cast<Extended>(k);
  const Extended angle = (Extended{phi_} + Extended{kPi} * two_k) / n_;
  return from_polar(rho_, static_cast<float>(angle));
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
    if (same_state(state, checkpoint)) {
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
  roots.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) roots.push_back(sequence.root(k));
  return roots;
}

void print_roots(std::ostream& out, ComplexNumber z, int n) {
  // r and phi are taken before the first line, even when no root follows.
  const RootSequence sequence(z, n);
  new_line(out);
  if (n > 0) {
    // z is the same in every heading: format it once.
    std::string heading_tail = ". pierwiastek " + std::to_string(n) + ". stopnia liczby ";
    append_algebraic(heading_tail, z);
    heading_tail += ":\n";
    // The lines are collected in blocks: a stream call for each piece of each
    // line would cost as much as computing the root.
    constexpr std::size_t kBlockSize = 1 << 16;
    std::string block;
    block.reserve(kBlockSize + 1024);
    char number[24];
    // A stream that has failed takes nothing more: stop rather than compute the
    // rest of a list that may run to billions of roots.
    for (std::int64_t k = 0; k < n && out; ++k) {
      block.append(number, std::to_chars(number, number + sizeof number, k + 1).ptr);
      block += heading_tail;
      append_algebraic(block, sequence.root(k));
      block += '\n';
      if (block.size() >= kBlockSize) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        block.clear();
      }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  new_line(out);
}

}  // namespace torvex
