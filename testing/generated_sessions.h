#pragma once
// Sessions of number entry and operations made up from a seed: full-precision
// parts, moduli and factors, and angles of every magnitude up to the float
// range, in radians or as multiples of pi. The same seed gives the same
// sessions.

#include <cstdint>
#include <string>

namespace torvex::testing {

std::string generated_session(std::uint64_t seed);

}  // namespace torvex::testing
