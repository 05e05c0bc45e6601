#include "link/core/range_application.h"

#include <gtest/gtest.h>

#include "link/core/number_text.h"
#include "support/recording_controller.h"

namespace semitest {
namespace {

// A plain record of what the windows would show, logging every change.
class FakeRangeView : public RangeView {
 public:
  std::vector<std::string> ch1List = {"start"};
  std::vector<std::string> ch2List = {"start"};
  std::string ch1Label = "(0 - 500 mA)";
  std::string ch2Label = "(0 - 12.5 mA)";
  std::string ch2Unit = "mA";
  std::string ch2CurrentText = "0.01";
  std::vector<std::string> log;

  void ClearLists(const SupplyChannel& channel) override {
    List(channel).clear();
    log.push_back("ClearCH" + std::to_string(channel.number) + "Lists");
  }
  void SetLabels(const SupplyChannel& channel, const std::string& label,
                 const std::string& unit) override {
    if (channel.number == 1) {
      ch1Label = label;
      log.push_back("SetCH1Label " + label);
    } else {
      ch2Label = label;
      ch2Unit = unit;
      log.push_back("SetCH2Labels " + label + " " + unit);
    }
  }
  std::string CurrentText(const SupplyChannel& channel) override {
    EXPECT_EQ(channel.number, 2) << "only the CH2 current text is clamped";
    return ch2CurrentText;
  }
  void SetCurrentText(const SupplyChannel& channel, const std::string& text) override {
    ch2CurrentText = text;
    log.push_back("SetCH" + std::to_string(channel.number) + "CurrentText " + text);
  }
  void SetList(const SupplyChannel& channel, const std::vector<std::string>& items) override {
    List(channel) = items;
    log.push_back("SetCH" + std::to_string(channel.number) + "List");
  }

 private:
  std::vector<std::string>& List(const SupplyChannel& channel) {
    return channel.number == 1 ? ch1List : ch2List;
  }
};

class ApplyRangeSelectionTest : public ::testing::Test {
 protected:
  InstrumentState state;
  FakeRangeView view;
};

TEST_F(ApplyRangeSelectionTest, SameSelectionAsAppliedChangesNothing) {
  ApplyRangeSelection(state, 0, 0, view);
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(view.ch1List, std::vector<std::string>{"start"});
  EXPECT_EQ(view.ch1Label, "(0 - 500 mA)");

  ApplyRangeSelection(state, 7, 3, view);
  view.log.clear();
  ApplyRangeSelection(state, 7, 3, view);
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(state.CH1MaxCurrent, 62.5);
  EXPECT_EQ(state.CH2MaxCurrent, 420.0);
}

TEST_F(ApplyRangeSelectionTest, CH1ChangeRebuildsOnlyTheCH1Side) {
  ApplyRangeSelection(state, 7, 0, view);
  EXPECT_EQ(view.log,
            (std::vector<std::string>{"ClearCH1Lists", "SetCH1Label (0 - 62.50mA)", "SetCH1List"}));
  EXPECT_EQ(state.CH1RangeSel, 7);
  EXPECT_EQ(state.CH1MaxCurrent, 62.5);
  ASSERT_EQ(view.ch1List.size(), 31u);
  EXPECT_EQ(view.ch1List.back(), "62.00");
  EXPECT_EQ(view.ch2List, std::vector<std::string>{"start"});
}

TEST_F(ApplyRangeSelectionTest, BackToIndex0GivesTheGeneratedList) {
  ApplyRangeSelection(state, 2, 0, view);
  EXPECT_EQ(state.CH1MaxCurrent, 166.6);
  ApplyRangeSelection(state, 0, 0, view);
  EXPECT_EQ(view.ch1Label, "(0 - 500.0mA)");
  EXPECT_EQ(state.CH1MaxCurrent, 500.0);
  ASSERT_EQ(view.ch1List.size(), 100u);
  EXPECT_EQ(view.ch1List.front(), "5.00");
  EXPECT_EQ(view.ch1List.back(), "500.00");
}

TEST_F(ApplyRangeSelectionTest, CH2CurrentTextClampedOnlyAboveTheNewMaximum) {
  const struct {
    int index;
    const char* text;
    const char* expectedText;
    const char* label;
    const char* unit;
  } cases[] = {
      {1, "10.0", "4.20", "(0 - 4.20 mA)", "mA"},  {3, "10.0", "10.0", "(0 -  420 uA)", "uA"},
      {1, "4.2", "4.2", "(0 - 4.20 mA)", "mA"},    {1, " 4.21 ", "4.20", "(0 - 4.20 mA)", "mA"},
      {2, "1e1", "1.25", "(0 - 1.25 mA)", "mA"},   {4, "-500", "-500", "(0 -  125 uA)", "uA"},
      {5, "42.5", "42.00", "(0 - 42.0 uA)", "uA"}, {7, "12.5", "4.20", "(0 - 4.20 uA)", "uA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    InstrumentState fresh;
    FakeRangeView v;
    v.ch2CurrentText = c.text;
    ApplyRangeSelection(fresh, 0, c.index, v);
    EXPECT_EQ(v.ch2CurrentText, c.expectedText);
    EXPECT_EQ(v.ch2Label, c.label);
    EXPECT_EQ(v.ch2Unit, c.unit);
    EXPECT_EQ(fresh.CH2RangeSel, c.index);
    EXPECT_EQ(v.ch1List, std::vector<std::string>{"start"});
  }
}

TEST_F(ApplyRangeSelectionTest, CH2ChangeSetsMaximumAndList) {
  ApplyRangeSelection(state, 0, 3, view);
  EXPECT_EQ(view.log, (std::vector<std::string>{"ClearCH2Lists", "SetCH2Labels (0 -  420 uA) uA",
                                                "SetCH2List"}));
  EXPECT_EQ(state.CH2MaxCurrent, 420.0);
  ASSERT_EQ(view.ch2List.size(), 210u);
  EXPECT_EQ(view.ch2List.front(), "2.00");
  EXPECT_EQ(view.ch2List.back(), "420.00");
}

// The error is still reported, but the range change completes: with the new
// index and the old maximum the next START would send the new range and
// compute its current limit with the old range's maximum.
TEST_F(ApplyRangeSelectionTest, NonNumericCH2TextCompletesTheChangeAndThenReportsIt) {
  view.ch2CurrentText = "abc";
  ApplyRangeSelection(state, 0, 0, view);  // nothing to apply, the text is not read
  EXPECT_THROW(ApplyRangeSelection(state, 4, 7, view), ConversionError);
  EXPECT_EQ(state.CH1RangeSel, 4);
  EXPECT_EQ(state.CH1MaxCurrent, 100.0);
  EXPECT_EQ(view.ch1List.size(), 50u);
  EXPECT_EQ(state.CH2RangeSel, 7);
  EXPECT_EQ(state.CH2MaxCurrent, 4.2);
  EXPECT_EQ(view.ch2Label, "(0 - 4.20 uA)");
  EXPECT_EQ(view.ch2Unit, "uA");
  ASSERT_EQ(view.ch2List.size(), 210u);
  EXPECT_EQ(view.ch2List.back(), "4.20");
  EXPECT_EQ(view.ch2CurrentText, "abc");

  // The change is complete, so the same selection applies nothing again.
  view.log.clear();
  ApplyRangeSelection(state, 4, 7, view);
  EXPECT_TRUE(view.log.empty());
}

TEST_F(ApplyRangeSelectionTest, IndexOutsideTheTablesUsesFallbackStepsAndKeepsLabels) {
  view.ch2CurrentText = "20";
  ApplyRangeSelection(state, 16, 8, view);
  EXPECT_EQ(view.ch1Label, "(0 - 500 mA)");
  EXPECT_EQ(view.ch2Label, "(0 - 12.5 mA)");
  EXPECT_EQ(state.CH1MaxCurrent, 500.0);
  EXPECT_EQ(state.CH2MaxCurrent, 12.5);
  ASSERT_EQ(view.ch1List.size(), 500u);
  EXPECT_EQ(view.ch1List.front(), "1.00");
  ASSERT_EQ(view.ch2List.size(), 250u);
  EXPECT_EQ(view.ch2List.front(), "0.05");
  EXPECT_EQ(view.ch2CurrentText, "12.50");
}

TEST(RangeDataSet, RecordsSentRangesAndWritesTheWord) {
  const struct {
    int ch1;
    int ch2;
    uint16_t word;
    uint16_t expected;
    const char* call;
  } cases[] = {
      {15, 6, 0x00C5, 0x0FC5, "PortDataSet 3 500 0x0FC5"},
      {0, 0, 0xFFFF, 0xFEFF, "PortDataSet 3 500 0xFEFF"},
      {3, 5, 0x0040, 0xC340, "PortDataSet 3 500 0xC340"},
  };
  for (const auto& c : cases) {
    testing::RecordingController controller;
    InstrumentState state;
    EXPECT_EQ(RangeDataSet(controller, state, 3, 500, c.word, c.ch1, c.ch2), c.expected);
    EXPECT_EQ(controller.calls, std::vector<std::string>{c.call});
    EXPECT_EQ(state.CH1RangeSent, c.ch1);
    EXPECT_EQ(state.CH2RangeSent, c.ch2);
    EXPECT_EQ(state.CH1RangeSel, 0);  // the selection applied is a separate matter
  }
}

}  // namespace
}  // namespace semitest
