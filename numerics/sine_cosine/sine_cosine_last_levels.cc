// The last two levels of the sine and cosine, compiled for size.

#include "numerics/sine_cosine/sine_cosine_levels.h"

namespace torvex::sine_cosine_levels {

template SineAndCosineAtLevel evaluate<8>(const BinaryParts& parts);
template SineAndCosineAtLevel evaluate<16>(const BinaryParts& parts);

}  // namespace torvex::sine_cosine_levels
