#pragma once

#include <string>

#include "link/core/readback.h"

namespace semitest {

// The main window as a running sweep sees it: the read-back panel, the
// polarity check boxes, and its say in every event pass of a wait.
class FrontPanel {
 public:
  virtual ~FrontPanel() = default;

  // The read-back panel (what DispVI shows).
  virtual void ShowReading(const VIReading& reading, const std::string& ch2Unit) = 0;

  // The polarity check boxes: checked = negative. A change of state runs the
  // box's click handler (caption, colour, pending polarity flag).
  virtual void SetCH1CheckBox(bool checked) = 0;
  virtual void SetCH2CheckBox(bool checked) = 0;

  // Runs before each event pass of a wait. Delay clears the stop flag on
  // entry, so an action that waits for the sweep to stop (closing the
  // program, Port Close) raises it again here until the sweep has stopped.
  virtual void BeforeEvents() = 0;
};

}  // namespace semitest
