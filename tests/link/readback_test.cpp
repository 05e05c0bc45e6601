#include "link/core/readback.h"

#include <gtest/gtest.h>

#include "link/core/number_text.h"
#include "link/core/ranges.h"
#include "support/recording_controller.h"

namespace semitest {
namespace {

TEST(Readback, ConversionsAsDisplayed) {
  const struct {
    const char* what;
    double value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"CH1 range 3, 2000", CH1CurrentFromCount(2000, 3), "##0.000", "125.000"},
      {"CH1 range 2, 2000", CH1CurrentFromCount(2000, 2), "##0.000", "166.667"},
      {"CH1 range 0, -2000", CH1CurrentFromCount(-2000, 0), "##0.000", "-500.000"},
      {"CH2 range 1, 2000", CH2CurrentFromCount(2000, 1), "#0.000", "4.200"},
      {"CH2 range 3, -1000", CH2CurrentFromCount(-1000, 3), "#0.000", "-210.000"},
      {"CH2 range 5, 2000", CH2CurrentFromCount(2000, 5), "#0.000", "42.000"},
      {"CH2 range 2, 1", CH2CurrentFromCount(1, 2), "#0.000", "0.001"},
      {"volts 1961", VoltFromCount(1961), "##0.000", "10.001"},
      {"volts -2000", VoltFromCount(-2000), "##0.000", "-10.200"},
      // Readings whose last digit depends on the extended-precision steps:
      // plain double arithmetic prints 0.229, 9.817, 0.053 and 0.074.
      {"volts 45", VoltFromCount(45), "##0.000", "0.230"},
      {"volts 1925", VoltFromCount(1925), "##0.000", "9.818"},
      {"CH2 range 1, 25", CH2CurrentFromCount(25, 1), "#0.000", "0.052"},
      {"CH2 range 1, 35", CH2CurrentFromCount(35, 1), "#0.000", "0.073"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.what;
}

TEST(Readback, CountOf2000IsFullScaleOfEveryRange) {
  for (int i = 0; i < kCH1RangeCount; ++i)
    EXPECT_EQ(FormatFloat("##0.000", CH1CurrentFromCount(2000, i)),
              FormatFloat("##0.000", CH1FullScale(i)))
        << i;
  for (int j = 0; j < kCH2RangeCount; ++j)
    EXPECT_EQ(FormatFloat("#0.000", CH2CurrentFromCount(2000, j)),
              FormatFloat("#0.000", kCH2Ranges[j].maximum))
        << j;
}

// A selection outside the tables goes out as the 500 mA and 12.5 mA codes
// (RangeDataSet), so the read-back converts and labels it as those ranges.
TEST(Readback, RangeSentOutsideTheTablesReadsAsTheRangeTheWordSelected) {
  for (const int sent : {-1, 16, 255}) {
    SCOPED_TRACE(sent);
    EXPECT_EQ(FormatFloat("##0.000", CH1CurrentFromCount(2000, sent)), "500.000");
    EXPECT_EQ(FormatFloat("#0.000", CH2CurrentFromCount(2000, sent)), "12.500");
    EXPECT_STREQ(CH2UnitOfRange(sent), "mA");
  }
}

TEST(Readback, ReadsChannels4To7ThreadingThePortWord) {
  testing::RecordingController controller;
  controller.applyPolarityBits = true;
  controller.readings[4] = {2000};
  controller.readings[5] = {1961};
  controller.readings[6] = {static_cast<int16_t>(0xFC18)};
  controller.readings[7] = {-196};

  const VIReading r = ReadBack(controller, 1, 500, 0x35C5, 3, 3);

  EXPECT_EQ(controller.calls, (std::vector<std::string>{
                                  "ADDataGet 1 500 0x35C5 4 -> 0x35C507D0",
                                  "ADDataGet 1 500 0x35C5 5 -> 0x35C507A9",
                                  "ADDataGet 1 500 0x35C5 6 -> 0x35C5FC18",
                                  "ADDataGet 1 500 0x35C5 7 -> 0x35C5FF3C",
                              }));
  EXPECT_DOUBLE_EQ(r.CH1Current, 125.0);
  EXPECT_EQ(FormatFloat("##0.000", r.CH1Volt), "10.001");
  EXPECT_DOUBLE_EQ(r.CH2Current, -210.0);
  EXPECT_EQ(FormatFloat("##0.000", r.CH2Volt), "-1.000");
  EXPECT_EQ(r.PortWord, 0x35C5);
}

// A controller that changes the word on every read, to show each call gets
// the word the previous one returned and PortWord is the last one.
class WordChangingController : public testing::RecordingController {
 public:
  uint32_t ADDataGet(int32_t handle, int32_t wait, uint16_t portWord, int32_t channel) override {
    RecordingController::ADDataGet(handle, wait, portWord, channel);
    return static_cast<uint32_t>(portWord + 1) << 16;
  }
};

TEST(Readback, EachReadGetsTheWordReturnedByThePreviousOne) {
  WordChangingController controller;
  const VIReading r = ReadBack(controller, 2, 700, 0x0100, 0, 0);
  ASSERT_EQ(controller.calls.size(), 4u);
  EXPECT_EQ(controller.calls[0].substr(0, 25), "ADDataGet 2 700 0x0100 4 ");
  EXPECT_EQ(controller.calls[1].substr(0, 25), "ADDataGet 2 700 0x0101 5 ");
  EXPECT_EQ(controller.calls[2].substr(0, 25), "ADDataGet 2 700 0x0102 6 ");
  EXPECT_EQ(controller.calls[3].substr(0, 25), "ADDataGet 2 700 0x0103 7 ");
  EXPECT_EQ(r.PortWord, 0x0104);
}

}  // namespace
}  // namespace semitest
