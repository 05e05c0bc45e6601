// The cores' messages in English: the checks and sweeps show the English form
// of what they show in Japanese.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/core/number_text.h"
#include "measure/core/limits.h"
#include "recording_host.h"
#include "text/core/language.h"

namespace semitest {
namespace {

struct EnglishMessagesTest : ::testing::Test {
  void SetUp() override { SetLanguage(Language::English); }
  void TearDown() override { SetLanguage(Language::Japanese); }
  InstrumentState state;
  testing::RecordingHost host{state};
};

TEST_F(EnglishMessagesTest, LimitChecksSpeakEnglish) {
  state.CH2MaxCurrent = 12.5;
  LimitCH2Current(20, state, host);
  LimitCH2Current(-3, state, host);
  LimitVoltage(11, host);
  LimitVoltage(-11, host);
  LimitPoints(1, host);
  LimitPoints(5000, host);
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{
                "A current above 12.5 cannot be set",
                "This measurement cannot use a negative current. The current was corrected",
                "A voltage above 10V cannot be set", "A voltage below -10V cannot be set",
                "Fewer than 2 points cannot be set.",
                "The number of points is above its maximum of 2048."}));
}

TEST_F(EnglishMessagesTest, TextsThatAreNoNumbersAreReportedInEnglish) {
  try {
    ParseFloatText("abc");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
  }
  try {
    ParseIntText("1.5");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'1.5' is not a valid integer value");
  }
}

}  // namespace
}  // namespace semitest
