#include "sim/adc_counts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace semitest::sim {

int16_t AdcCount(double counts) {
  if (std::isnan(counts)) return 0;
  const double clamped = std::clamp(counts, double{std::numeric_limits<int16_t>::min()},
                                    double{std::numeric_limits<int16_t>::max()});
  return static_cast<int16_t>(std::lround(clamped));
}

}  // namespace semitest::sim
