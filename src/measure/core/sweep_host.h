#pragma once

#include <string>
#include <string_view>

#include "link/core/readback.h"
#include "link/core/supply_channel.h"
#include "measure/core/clock.h"

namespace semitest {

// Everything a sweep touches outside the instrument and its parameter dialog:
// the data window, the progress bar, message boxes, the
// read-back panel and the polarity check boxes, and the event loop that runs
// while it waits. The main window implements it over the real windows, the
// headless runner over plain records, tests over a recorder.
class SweepHost {
 public:
  virtual ~SweepHost() = default;

  virtual void ShowDataWindow() = 0;
  virtual void ClearListing() = 0;
  virtual void AppendLine(const std::string& line) = 0;

  virtual void SetProgressMaximum(int maximum) = 0;
  virtual void SetProgressPosition(int position) = 0;

  // An information box with an OK button; returns when it is closed.
  virtual void ShowMessage(const std::string& text) = 0;

  // The read-back panel of the main window (what DispVI shows).
  virtual void ShowReading(const VIReading& reading, const std::string& ch2Unit) = 0;

  // The polarity check boxes: checked = negative. Changing the state runs the
  // box's click handler (caption, colour, pending polarity flag).
  virtual void SetCH1CheckBox(bool checked) = 0;
  virtual void SetCH2CheckBox(bool checked) = 0;
  // The check box of `channel`.
  void SetCheckBox(const SupplyChannel& channel, bool checked) {
    if (channel.number == kCH1.number) {
      SetCH1CheckBox(checked);
    } else {
      SetCH2CheckBox(checked);
    }
  }

  // The Range Setting dialog's radio groups, whose selections RangeDataSet
  // sends: the diode auto-range sweep selects each CH2 range it probes or
  // measures, and sends it with the CH1 range selected there.
  virtual int CH1RangeSelection() = 0;
  virtual void SelectCH2Range(int index) = 0;

  // The main window's CH2 range label (CH2Label).
  virtual void SetCH2Label(const std::string& text) = 0;

  // The wait message form the diode auto-range sweep shows while it probes
  // the ranges: its counter label, and whether it is shown.
  virtual void SetWaitMessageCounter(const std::string& counter) = 0;
  virtual void SetWaitMessageVisible(bool visible) = 0;

  // Processes pending window events once (inside Delay).
  virtual void ProcessEvents() = 0;

  // One event pass of Delay and the wait after it: processes the pending
  // events and, unless they set stopRequested, waits until `pass` from now
  // or `deadline`, whichever comes first. Here the wait is a sleep on the
  // clock; a host with a window system blocks for events instead, handles
  // them as they arrive and returns as soon as one sets stopRequested.
  virtual void ProcessEventsAndWait(Clock::Duration pass, Clock::Duration deadline, Clock& clock,
                                    const bool& stopRequested);

  // Called by Delay when a wait begins, after the stop flag was cleared and
  // before its first event pass; lets scripted runs count waits.
  virtual void WaitStarted() {}

  // Short date + two blanks + long time, for the "! Generate at " line.
  virtual std::string GeneratedAtText() = 0;
};

}  // namespace semitest
