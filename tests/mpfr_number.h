#pragma once
// One MPFR number of a given precision, freed with its scope: the reference
// values of the correct-rounding tests and of the campaign.

#include <mpfr.h>

namespace torvex::testing {

class MpfrNumber {
 public:
  explicit MpfrNumber(mpfr_prec_t bits) { mpfr_init2(value_, bits); }
  ~MpfrNumber() { mpfr_clear(value_); }
  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

}  // namespace torvex::testing
