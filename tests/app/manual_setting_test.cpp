#include "app/core/manual_setting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <utility>

#include "app/core/app_messages.h"
#include "link/core/number_text.h"
#include "support/recording_controller.h"

namespace semitest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the main window; its DACComboBoxChange only records the
// selections, as the real one does when nothing else changes.
class FakeView : public ManualSetView {
 public:
  explicit FakeView(InstrumentState& state) : state_(state) {}

  int ch1Index = 0;
  int ch2Index = 0;
  bool ch1Negative = false;
  bool ch2Negative = false;
  std::map<ManualField, std::string> texts = {{ManualField::CH1Volt, "0.0"},
                                              {ManualField::CH1Current, "1.0"},
                                              {ManualField::CH2Volt, "0.0"},
                                              {ManualField::CH2Current, "0.01"}};
  std::vector<std::string> messages;
  int rangeChanges = 0;

  void DACComboBoxChange() override {
    ++rangeChanges;
    state_.CH1RangeSel = static_cast<uint8_t>(ch1Index);
    state_.CH2RangeSel = static_cast<uint8_t>(ch2Index);
  }
  int RangeIndex(const SupplyChannel& channel) override {
    return channel.number == kCH1.number ? ch1Index : ch2Index;
  }
  bool Negative(const SupplyChannel& channel) override {
    return channel.number == kCH1.number ? ch1Negative : ch2Negative;
  }
  std::string FieldText(ManualField field) override { return texts[field]; }
  void SetFieldText(ManualField field, const std::string& text) override { texts[field] = text; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

 private:
  InstrumentState& state_;
};

// (channel, code) of every DADataSet call, in order.
std::vector<std::pair<int, int>> DaOutputs(const testing::RecordingController& controller) {
  std::vector<std::pair<int, int>> outputs;
  for (const auto& call : controller.CallsStartingWith("DADataSet")) {
    std::istringstream in(call);
    std::string name, handle, wait, word;
    int code = 0, channel = 0;
    in >> name >> handle >> wait >> word >> code >> channel;
    outputs.emplace_back(channel, code);
  }
  return outputs;
}

class ManualSettingTest : public ::testing::Test {
 protected:
  ManualSettingTest() {
    state.PortOpened = true;
    state.PortHandle = 1;
    state.WaitTime = 500;
  }
  testing::RecordingController controller;
  InstrumentState state;
  FakeView view{state};
};

struct CodeCase {
  const char* name;
  int ch1Index, ch2Index;
  const char *ch1Volt, *ch1Current, *ch2Volt, *ch2Current;
  int code0, code1, code2, code3;
  int overRangeMessages;
};

TEST_F(ManualSettingTest, CodesAndOverRangeCurrents) {
  const CodeCase cases[] = {
      {"5 V and 0.01 V", 0, 0, "5.00", "1.0", "0.01", "0.01", 2048, 8, 4, 3, 0},
      {"CH1 range 2 at 166.60", 2, 0, "0", "166.60", "0", "0", 0, 4094, 0, 0, 0},
      {"CH1 range 2 at 170", 2, 0, "0", "170", "0", "0", 0, 0, 0, 0, 1},
      {"CH2 420 uA at 210", 0, 3, "0", "0", "0", "210", 0, 0, 0, 2048, 0},
      {"full scale gives 4096", 0, 0, "10.00", "500", "10", "12.5", 4096, 4096, 4096, 4096, 0},
      {"CH2 4.2 mA above range", 0, 1, "0", "0", "0", "4.3", 0, 0, 0, 0, 1},
      {"negative voltage is not checked", 0, 0, "-5", "0", " 2.5 ", "0", -2048, 0, 1024, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingController fresh;
    InstrumentState s = state;
    FakeView v(s);
    v.ch1Index = c.ch1Index;
    v.ch2Index = c.ch2Index;
    v.texts = {{ManualField::CH1Volt, c.ch1Volt},
               {ManualField::CH1Current, c.ch1Current},
               {ManualField::CH2Volt, c.ch2Volt},
               {ManualField::CH2Current, c.ch2Current}};
    ManualSet(fresh, s, v);
    EXPECT_THAT(DaOutputs(fresh), ElementsAre(std::pair(0, c.code0), std::pair(1, c.code1),
                                              std::pair(2, c.code2), std::pair(3, c.code3)));
    EXPECT_EQ(static_cast<int>(v.messages.size()), c.overRangeMessages);
    for (const auto& message : v.messages) EXPECT_EQ(message, messages::kCurrentAboveFullScale);
  }
}

TEST_F(ManualSettingTest, OverRangeCurrentTextBecomesZeroAndOtherOutputsStillSet) {
  view.ch1Index = 2;
  view.texts[ManualField::CH1Current] = "170";
  view.texts[ManualField::CH2Current] = "20";
  ManualSet(controller, state, view);
  EXPECT_EQ(view.texts[ManualField::CH1Current], "0.00");
  EXPECT_EQ(view.texts[ManualField::CH2Current], "0.00");
  EXPECT_THAT(view.messages,
              ElementsAre(messages::kCurrentAboveFullScale, messages::kCurrentAboveFullScale));
  EXPECT_EQ(DaOutputs(controller).size(), 4u);
}

TEST_F(ManualSettingTest, PendingPolaritiesAreSentOnceBeforeTheOutputs) {
  state.CH1PolChanged = state.CH2PolChanged = true;
  view.ch1Negative = true;
  controller.applyPolarityBits = true;
  ManualSet(controller, state, view);
  ASSERT_GE(controller.calls.size(), 2u);
  EXPECT_EQ(controller.calls[0], "SetCH1PSPol 0 1 500 0x0000 -> 0x0000");
  EXPECT_EQ(controller.calls[1], "SetCH2PSPol 1 1 500 0x0000 -> 0x0080");
  // The word returned by each call goes into the next one.
  EXPECT_EQ(controller.calls[2], "DADataSet 1 500 0x0080 0 0 -> 0x0080");
  EXPECT_FALSE(state.CH1PolChanged);
  EXPECT_FALSE(state.CH2PolChanged);

  controller.Clear();
  ManualSet(controller, state, view);
  EXPECT_THAT(controller.CallsStartingWith("SetCH"), IsEmpty());
}

TEST_F(ManualSettingTest, RangesAreSentOnlyWhenTheyChanged) {
  ManualSet(controller, state, view);
  EXPECT_THAT(controller.CallsStartingWith("PortDataSet"), IsEmpty());

  view.ch1Index = 15;
  view.ch2Index = 6;
  controller.Clear();
  ManualSet(controller, state, view);
  EXPECT_THAT(controller.CallsStartingWith("PortDataSet"), ElementsAre("PortDataSet 1 500 0x0F00"));
  EXPECT_EQ(controller.calls.front(), "PortDataSet 1 500 0x0F00");
  EXPECT_EQ(state.CH1RangeSent, 15);
  EXPECT_EQ(state.CH2RangeSent, 6);

  controller.Clear();
  ManualSet(controller, state, view);
  EXPECT_THAT(controller.CallsStartingWith("PortDataSet"), IsEmpty());
}

TEST_F(ManualSettingTest, TextThatIsNotANumberStopsBeforeAnyOutput) {
  state.CH2PolChanged = true;
  view.ch1Index = 4;
  view.texts[ManualField::CH2Volt] = "1,5x";
  try {
    ManualSet(controller, state, view);
    FAIL() << "no ConversionError";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.text(), "1,5x");
  }
  EXPECT_THAT(controller.CallsStartingWith("SetCH2PSPol"), ::testing::SizeIs(1));
  EXPECT_THAT(controller.CallsStartingWith("PortDataSet"), ::testing::SizeIs(1));
  EXPECT_THAT(controller.CallsStartingWith("DADataSet"), IsEmpty());
}

// Each call gets the word the one before returned, and PortData keeps the last.
TEST_F(ManualSettingTest, ThreadsTheWordThroughEveryCall) {
  state.CH1PolChanged = state.CH2PolChanged = true;
  view.ch1Index = 3;
  controller.advanceLowBits = true;
  ManualSet(controller, state, view);
  EXPECT_THAT(
      controller.calls,
      ElementsAre("SetCH1PSPol 1 1 500 0x0000 -> 0x0001", "SetCH2PSPol 1 1 500 0x0001 -> 0x0002",
                  "PortDataSet 1 500 0xCE02", "DADataSet 1 500 0xCE02 0 0 -> 0xCE03",
                  "DADataSet 1 500 0xCE03 32 1 -> 0xCE04", "DADataSet 1 500 0xCE04 0 2 -> 0xCE05",
                  "DADataSet 1 500 0xCE05 3 3 -> 0xCE06"));
  EXPECT_EQ(state.PortData, 0xCE06);
}

// A failed range application (the CH2 current text is not a number) ends
// Manual SET before anything is sent; the polarities stay pending.
TEST_F(ManualSettingTest, FailedRangeApplicationSendsNothing) {
  class FailingRangeView : public FakeView {
   public:
    using FakeView::FakeView;
    void DACComboBoxChange() override { throw ConversionError("abc"); }
  } failing{state};
  state.CH1PolChanged = true;
  EXPECT_THROW(ManualSet(controller, state, failing), ConversionError);
  EXPECT_TRUE(controller.calls.empty());
  EXPECT_TRUE(state.CH1PolChanged);
}

TEST_F(ManualSettingTest, PortClosedShowsMessageAndDoesNothing) {
  state.PortOpened = false;
  state.CH1PolChanged = true;
  ManualSet(controller, state, view);
  EXPECT_THAT(view.messages, ElementsAre(messages::kPortNotOpen));
  EXPECT_TRUE(controller.calls.empty());
  EXPECT_EQ(view.rangeChanges, 0);
  EXPECT_TRUE(state.CH1PolChanged);
}

}  // namespace
}  // namespace semitest
