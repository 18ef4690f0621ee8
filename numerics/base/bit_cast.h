#pragma once
// The bits of a value as another type of the same size. The C++ libraries of
// some platforms TORVEX is built for (libc++ 13, with Emscripten) have no
// std::bit_cast; GCC and Clang have the builtin beneath it.

#include <type_traits>

namespace torvex {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace torvex
