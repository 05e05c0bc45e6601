#include "measure/core/sweep_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "link/core/number_text.h"
#include "recording_host.h"

namespace semitest {
namespace {

TEST(SweepParametersTest, CountsTruncateTowardZeroAndClampToThe32BitRange) {
  testing::RecordingParameters parameters;
  const struct {
    const char* text;
    int32_t count;
  } cases[] = {
      {"20.9", 20},
      {"1.5", 1},
      {" 5 ", 5},
      {"-1.9", -1},
      {"1e30", INT32_MAX},
      {"-1e30", INT32_MIN},
      {"4294967297", INT32_MAX},
  };
  for (const auto& c : cases) {
    parameters.texts["MptsComboBox"] = c.text;
    EXPECT_EQ(ReadCountParameter(parameters, "MptsComboBox"), c.count) << c.text;
  }
  EXPECT_EQ(TruncToInt32(std::numeric_limits<long double>::quiet_NaN()), 0);
  EXPECT_EQ(TruncToInt32(std::numeric_limits<long double>::infinity()), INT32_MAX);
}

TEST(SweepParametersTest, WaitIsSecondsInMillisecondsAtLeast200) {
  testing::RecordingParameters parameters;
  const struct {
    const char* text;
    int32_t ms;
  } cases[] = {
      {"1.0", 1000}, {"0.5", 500},    {"0.2", 200},      {"0.1", 200},        {"0", 200},
      {"-3", 200},   {"0.2505", 250}, {"3600", 3600000}, {"1e12", INT32_MAX},
  };
  for (const auto& c : cases) {
    parameters.texts["MeasTimeComboBox"] = c.text;
    EXPECT_EQ(ReadWaitParameter(parameters, "MeasTimeComboBox"), c.ms) << c.text;
  }
}

TEST(SweepParametersTest, TextThatIsNotANumberThrows) {
  testing::RecordingParameters parameters;
  parameters.texts["SDStartComboBox"] = "1,5";
  EXPECT_THROW(ReadParameter(parameters, "SDStartComboBox"), ConversionError);
}

}  // namespace
}  // namespace semitest
