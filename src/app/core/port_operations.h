#pragma once

#include <string>

#include "link/core/controller.h"
#include "link/core/instrument_state.h"

namespace semitest {

enum class PortOpenOutcome { AlreadyOpen, Opened, Failed };

// Port Open: nothing when the port is already open; otherwise RSPortOpen, and
// on success RSBuffClr and PortDataSet with port word 0. Word 0 is then what
// the instrument has: CH1 on its 31.25 mA range (index 15), CH2 on no range of
// the table (kRangeUnknown) and both polarities pending, so the next Manual
// SET sends the selected ranges and both polarities. A failure leaves the port
// closed with PortHandle -1; the caller shows the message.
PortOpenOutcome OpenPort(Controller& controller, InstrumentState& state,
                         const std::string& portName);

// Port Close: requests a stop of a running measurement and calls RSPortClose
// even when no port is open.
void ClosePort(Controller& controller, InstrumentState& state);

// Exit's part: closes the port only when it is open. Returns whether it did.
bool ClosePortIfOpen(Controller& controller, InstrumentState& state);

}  // namespace semitest
