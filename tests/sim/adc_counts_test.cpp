#include "sim/adc_counts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace semitest::sim {
namespace {

TEST(AdcCount, RoundsHalvesAwayFromZeroAndClampsToSixteenBits) {
  struct Case {
    double counts;
    int16_t expected;
  };
  for (const Case& c :
       {Case{0.0, 0}, Case{0.49, 0}, Case{0.5, 1}, Case{-0.5, -1}, Case{1960.78, 1961},
        Case{-1999.5, -2000}, Case{32767.4, 32767}, Case{32767.6, 32767}, Case{1e12, 32767},
        Case{-32768.6, -32768}, Case{-1e12, -32768},
        Case{std::numeric_limits<double>::infinity(), 32767}, Case{std::nan(""), 0}}) {
    EXPECT_EQ(AdcCount(c.counts), c.expected) << c.counts;
  }
}

}  // namespace
}  // namespace semitest::sim
