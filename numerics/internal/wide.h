#pragma once
// The one 128-bit unsigned type of the numerics: the product of two limbs, and
// a dividend of two limbs over one. GCC and Clang have it on every platform
// TORVEX is built for, WebAssembly included.

namespace torvex {

__extension__ typedef unsigned __int128 UnsignedWide;

}  // namespace torvex
