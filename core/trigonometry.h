#pragma once
// The sine and cosine of an angle given as a float, in Extended.

#include <cmath>

#include "core/extended.h"

namespace torvex {

// The C library's sinl and cosl of the angle. Where that library reduces a
// large angle inexactly (the x87 fsin and fcos, as the Windows runtime uses
// them), the angle is reduced exactly first, so that every platform gives the
// results of an exact reduction.
#ifdef _WIN32
Extended sine(float angle);
Extended cosine(float angle);
#else
// glibc reduces exactly. Inline, so that the compiler may take a sine and a
// cosine of one angle in a single sincosl, which gives the same bits.
inline Extended sine(float angle) { return std::sin(Extended{angle}); }
inline Extended cosine(float angle) { return std::cos(Extended{angle}); }
#endif

// The same values through an exact reduction modulo pi/2 on every platform:
// the angle minus the nearest multiple of pi/2, worked out with 2/pi to 448
// bits, then sinl or cosl of what is left, which lies within pi/4 of zero.
// Infinities and NaN give the NaN that glibc gives.
Extended reduced_sine(float angle);
Extended reduced_cosine(float angle);

}  // namespace torvex
