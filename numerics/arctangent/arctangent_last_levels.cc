// The last two levels of atan2, compiled for size.

#include "numerics/arctangent/arctangent_levels.h"

namespace torvex::arctangent_levels {

template Rounded<Extended> evaluate<8>(const ExtendedParts& y, const ExtendedParts& x);
template Rounded<Extended> evaluate<16>(const ExtendedParts& y, const ExtendedParts& x);

}  // namespace torvex::arctangent_levels
