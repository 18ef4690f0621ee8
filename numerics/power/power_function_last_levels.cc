// The last two levels of the root power, compiled for size.

#include "numerics/power/power_function_levels.h"

namespace torvex::power_levels {

template Rounded<double> evaluate<8>(float base, double exponent);
template Rounded<double> evaluate<16>(float base, double exponent);

}  // namespace torvex::power_levels
