#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/parameter_view.h"
#include "measure/core/sweep_host.h"

namespace semitest::testing {

// A parameter dialog that records which boxes a sweep reads, in order, and
// what it writes back. A box it does not hold reads as "<no such box>".
class RecordingParameters : public ParameterView {
 public:
  std::map<std::string, std::string, std::less<>> texts;
  mutable std::vector<std::string> reads;
  std::vector<std::string> writes;  // "BOX=TEXT"
  std::map<std::string, LabelColour, std::less<>> colours;

  std::string& operator[](std::string_view box) { return texts[std::string(box)]; }

  std::string Text(std::string_view box) const override;
  void SetText(std::string_view box, const std::string& text) override;
  void SetLabelColour(std::string_view label, LabelColour colour) override;
};

// A sweep host (it plays every role) that records what a sweep shows and answers from plain fields.
// It can request a STOP during the N-th wait of a run and let each event pass
// cost virtual time.
class RecordingHost : public AllSweepRoles {
 public:
  explicit RecordingHost(InstrumentState& state, VirtualClock* clock = nullptr)
      : state_(state), clock_(clock) {}

  std::map<std::string, std::string, std::less<>> texts;
  std::vector<std::string> lines;
  std::vector<std::string> messages;
  std::vector<std::string> readingUnits;
  std::optional<bool> ch1CheckBox;
  std::optional<bool> ch2CheckBox;
  // The Range Setting dialog's selections, CH2Label and the wait message form.
  int ch1Selection = 0;
  int ch2Selection = 0;
  std::string ch2Label = "(0 - 12.5 mA)";
  std::string waitCounter;
  bool waitVisible = false;
  int progressMaximum = -1;
  int progressPosition = -1;
  int dataWindowShown = 0;
  int listingCleared = 0;
  int eventPasses = 0;
  int waitsStarted = 0;
  std::string generatedAt = "2024/05/01  12:34:56";

  // STOP during this wait (from 1); 0 = never.
  int stopAtWait = 0;
  // Virtual time each event pass takes.
  Clock::Duration eventPassCost{0};
  // Called on every event pass after the STOP injection.
  std::function<void()> onEvents;
  // When set, messages, check-box changes, range selections, CH2Label and the
  // wait message are appended here too, so they interleave with the
  // controller's recorded calls.
  std::vector<std::string>* trace = nullptr;

  void ShowDataWindow() override { ++dataWindowShown; }
  void ClearListing() override;
  void AppendLine(const std::string& line) override { lines.push_back(line); }
  void SetProgressMaximum(int maximum) override { progressMaximum = maximum; }
  void SetProgressPosition(int position) override { progressPosition = position; }
  void ShowMessage(const std::string& text) override;
  void ShowReading(const VIReading& reading, const std::string& ch2Unit) override;
  void SetPolarityCheckBox(const SupplyChannel& channel, bool checked) override;
  int CH1RangeSelection() override { return ch1Selection; }
  void SelectCH2Range(int index) override;
  void SetCH2Label(const std::string& text) override;
  void SetWaitMessageCounter(const std::string& counter) override;
  void SetWaitMessageVisible(bool visible) override;
  void ProcessEvents() override;
  void WaitStarted() override { ++waitsStarted; }
  std::string GeneratedAtText() override { return generatedAt; }

 private:
  InstrumentState& state_;
  VirtualClock* clock_;
};

}  // namespace semitest::testing
