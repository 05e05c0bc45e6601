#include "app/core/manual_setting.h"

#include "app/core/app_messages.h"
#include "link/core/failure_safety.h"
#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "link/core/ranges.h"

namespace semitest {
namespace {

// Steps 8 and 11: an over-range current becomes 0, also in its text box.
long double CheckedCurrent(long double current, long double fullScale, ManualField field,
                           ManualSetView& view) {
  if (current <= fullScale) return current;
  view.ShowMessage(messages::kCurrentAboveFullScale);
  view.SetFieldText(field, "0.00");
  return 0;
}

}  // namespace

namespace {

void ManualSetUnguarded(Controller& controller, InstrumentState& state, ManualSetView& view) {
  if (!state.PortOpened) {
    view.ShowMessage(messages::kPortNotOpen);
    return;
  }
  view.DACComboBoxChange();

  if (state.CH1PolChanged) {
    const uint8_t positive = view.CH1Negative() ? 0 : 1;
    state.PortData =
        controller.SetCH1PSPol(positive, state.PortHandle, state.WaitTime, state.PortData);
    state.CH1PolChanged = false;
  }
  if (state.CH2PolChanged) {
    const uint8_t positive = view.CH2Negative() ? 0 : 1;
    state.PortData =
        controller.SetCH2PSPol(positive, state.PortHandle, state.WaitTime, state.PortData);
    state.CH2PolChanged = false;
  }

  const int ch1Index = view.CH1RangeIndex();
  const int ch2Index = view.CH2RangeIndex();
  if (state.CH1RangeSel != state.CH1RangeSent || state.CH2RangeSent != state.CH2RangeSel) {
    state.PortData = RangeDataSet(controller, state, state.PortHandle, state.WaitTime,
                                  state.PortData, ch1Index, ch2Index);
  }

  const long double ch1Volt = ParseFloatText(view.FieldText(ManualField::CH1Volt));
  long double ch1Current = ParseFloatText(view.FieldText(ManualField::CH1Current));
  const long double ch2Volt = ParseFloatText(view.FieldText(ManualField::CH2Volt));
  long double ch2Current = ParseFloatText(view.FieldText(ManualField::CH2Current));

  auto send = [&](int32_t code, int32_t channel) {
    state.PortData =
        controller.DADataSet(state.PortHandle, state.WaitTime, state.PortData, code, channel);
  };

  send(VoltageCode(ch1Volt), channel::kCH1VoltageDac);
  const long double ch1FullScale = CH1FullScale(ch1Index);
  ch1Current = CheckedCurrent(ch1Current, ch1FullScale, ManualField::CH1Current, view);
  send(CurrentCode(ch1Current, ch1FullScale), channel::kCH1CurrentDac);

  send(VoltageCode(ch2Volt), channel::kCH2VoltageDac);
  const long double ch2FullScale = CH2FullScale(ch2Index);
  ch2Current = CheckedCurrent(ch2Current, ch2FullScale, ManualField::CH2Current, view);
  send(CurrentCode(ch2Current, ch2FullScale), channel::kCH2CurrentDac);
}

}  // namespace

void ManualSet(Controller& controller, InstrumentState& state, ManualSetView& view) {
  try {
    ManualSetUnguarded(controller, state, view);
  } catch (const ConversionError&) {
    throw;  // a text that is not a number: the outputs were not touched
  } catch (...) {
    // Half-applied settings are no one's choice: nothing stays driven.
    SetVoltagesToZero(controller, state);
    throw;
  }
}

}  // namespace semitest
