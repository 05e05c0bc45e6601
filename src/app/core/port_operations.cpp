#include "app/core/port_operations.h"

namespace semitest {

PortOpenOutcome OpenPort(Controller& controller, InstrumentState& state,
                         const std::string& portName) {
  if (state.PortOpened) return PortOpenOutcome::AlreadyOpen;
  state.PortHandle = controller.RSPortOpen(portName.c_str());
  if (state.PortHandle == -1) return PortOpenOutcome::Failed;
  controller.RSBuffClr(state.PortHandle);
  state.PortData = 0;
  controller.PortDataSet(state.PortHandle, state.WaitTime, 0);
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
