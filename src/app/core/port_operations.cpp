#include "app/core/port_operations.h"

#include "link/core/ranges.h"

namespace semitest {
namespace {

// Word 0 selects CH1 range code 0000 (index 15), both polarities negative and
// CH2 range code 0000, which is no range of the table. Recording that as sent
// makes the next Manual SET send the selected ranges and both polarities, and
// read-back convert by what the instrument really has.
void RecordWordZeroAsSent(InstrumentState& state) {
  state.CH1RangeSent = kCH1RangeCount - 1;
  state.CH2RangeSent = kRangeUnknown;
  state.CH1PolChanged = true;
  state.CH2PolChanged = true;
}

}  // namespace

PortOpenOutcome OpenPort(Controller& controller, InstrumentState& state,
                         const std::string& portName) {
  if (state.PortOpened) return PortOpenOutcome::AlreadyOpen;
  state.PortHandle = controller.RSPortOpen(portName.c_str());
  if (state.PortHandle == -1) return PortOpenOutcome::Failed;
  controller.RSBuffClr(state.PortHandle);
  state.PortData = 0;
  controller.PortDataSet(state.PortHandle, state.WaitTime, 0);
  RecordWordZeroAsSent(state);
  state.PortOpened = true;
  return PortOpenOutcome::Opened;
}

void ClosePort(Controller& controller, InstrumentState& state) {
  state.StopRequested = true;
  controller.RSPortClose(state.PortHandle);
  state.PortData = 0;
  state.PortOpened = false;
}

bool ClosePortIfOpen(Controller& controller, InstrumentState& state) {
  if (!state.PortOpened) return false;
  controller.RSPortClose(state.PortHandle);
  state.PortOpened = false;
  return true;
}

}  // namespace semitest
