#pragma once
// Values made once for each number of limbs that asks for them, and kept:
// the constants, coefficients and tables of the levels, which every
// evaluation at a level reads and which take many evaluations' time to make.

#include <array>
#include <atomic>
#include <map>
#include <mutex>

namespace torvex {

template <class Value>
class MadeOncePerLimbs {
 public:
  // The value for `limbs`, made by make(limbs) the first time it is asked
  // for. The map never moves what it holds, so the reference stays good;
  // the few limbs of the first levels find theirs without the lock, which
  // the tiny arctangents' two limbs would otherwise take at every call.
  template <class Make>
  const Value& operator()(int limbs, Make make) {
    if (limbs < kQuick) {
      if (const Value* made = quick_[limbs].load(std::memory_order_acquire)) return *made;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    auto found = made_.find(limbs);
    if (found == made_.end()) found = made_.emplace(limbs, make(limbs)).first;
    if (limbs < kQuick) quick_[limbs].store(&found->second, std::memory_order_release);
    return found->second;
  }

 private:
  static constexpr int kQuick = 20;
  std::array<std::atomic<const Value*>, kQuick> quick_{};
  std::mutex mutex_;
  std::map<int, Value> made_;
};

}  // namespace torvex
