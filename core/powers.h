#pragma once
// Integer powers by repeated multiplication and n-th roots from the polar form.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/complex_number.h"
#include "numerics/extended/extended.h"
#include "numerics/root_angles/root_angles.h"
#include "text/text_output.h"

namespace torvex {

// z^n as n - 1 Extended multiplications by z, rounded once at the end; z itself
// when n <= 1. Returns early, with the same result, once the sequence repeats.
ComplexNumber power(ComplexNumber z, int n);

// The n-th roots of z, one at a time: root k has the modulus |z|^(1/n) and the
// angle (arg z + 2 k pi) / n.
class RootSequence {
 public:
  RootSequence(ComplexNumber z, int n);
  ComplexNumber root(std::int64_t k) const;
  // Roots first, first + 1, ... into `roots`, each as root() gives it, their
  // angles formed a batch at a time: callers that take roots a batch at a
  // time take this many.
  static constexpr std::size_t kBatch = 64;
  void roots(std::int64_t first, std::span<ComplexNumber> roots) const;

 private:
  RootAngles angles_;
  float rho_;
};

// Roots 0 to n - 1, the principal root first; empty when n < 1.
std::vector<ComplexNumber> nth_roots(ComplexNumber z, int n);

// An empty line, then for each root "k. pierwiastek n. stopnia liczby z:" and
// the root on its own line, then a line break; only the two line breaks when
// n <= 0. Each root is computed as it is written, so any n streams; once the
// stream fails, the list stops.
// Where the build allows it and the machine has a second processor, a helper
// thread computes half the list, the text the same; kOne keeps it all on the
// calling thread.
enum class ListThreads { kTwoWhereThereAreTwo, kOne };
void print_roots(TextOutput& out, ComplexNumber z, int n,
                 ListThreads threads = ListThreads::kTwoWhereThereAreTwo);

}  // namespace torvex
