#pragma once
// The error bounds of the levels are sums of named terms, each counted in
// units of the last place beside the step that incurs it; the tolerance a
// level rounds with is checked against the sum, in whole units.

#include <cstdint>

namespace torvex {

// The least whole number of units at or above `units`.
constexpr std::uint64_t whole_units_above(double units) {
  const auto whole = static_cast<std::uint64_t>(units);
  return static_cast<double>(whole) < units ? whole + 1 : whole;
}

}  // namespace torvex
