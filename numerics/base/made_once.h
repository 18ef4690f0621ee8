#pragma once
// Values made once for each number of limbs that asks for them, and kept:
// the constants, coefficients and tables of the levels, which every
// evaluation at a level reads and which take many evaluations' time to make.

#include <map>
#include <mutex>

namespace torvex {

template <class Value>
class MadeOncePerLimbs {
 public:
  // The value for `limbs`, made by make(limbs) the first time it is asked
  // for. The map never moves what it holds, so the reference stays good.
  template <class Make>
  const Value& operator()(int limbs, Make make) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto found = made_.find(limbs);
    if (found == made_.end()) found = made_.emplace(limbs, make(limbs)).first;
    return found->second;
  }

 private:
  std::mutex mutex_;
  std::map<int, Value> made_;
};

}  // namespace torvex
