#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "app/core/self_check.h"
#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "support/recording_controller.h"

namespace semitest::testing {

// A self-check host (it plays every role) that records the questions, the range dialog and the
// progress windows, and writes its questions, phases and waits into a trace
// shared with the controller, so they interleave with the calls.
class RecordingSelfCheckHost : public ListingSink,
                               public PanelDisplay,
                               public EventPump,
                               public RangeDialog,
                               public SelfCheckWindows {
 public:
  RecordingSelfCheckHost(InstrumentState& state, VirtualClock& clock,
                         std::vector<std::string>& trace)
      : state_(state), clock_(clock), trace_(trace) {}

  std::deque<bool> answers;  // Yes = true; Cancel when empty
  std::vector<std::string> questions;
  std::vector<std::string> lines;
  int ch1Selection = 0;
  int ch2Selection = 0;
  bool groupsEnabled = true;
  int rangeDialogShown = 0;
  int dataWindowShown = 0;
  int listingCleared = 0;
  int rangeApplications = 0;
  bool cal1Visible = false;
  bool cal2Visible = false;
  int calMaximum[3] = {0, 0, 0};
  int calProgress[3] = {-1, -1, -1};
  std::vector<SelfCheckPhase> phases;
  int stopAtWait = 0;  // STOP during this wait (from 1); 0 = never
  int waitsStarted = 0;
  // Lets a test's instrument follow the operator's wiring.
  std::function<void(SelfCheckPhase)> onPhase;
  // Where each wait began, by trace position.
  std::vector<std::pair<std::size_t, Clock::Duration>> waits;

  bool ConfirmYesCancel(const std::string& question) override;
  int CH1RangeSelection() override { return ch1Selection; }
  int CH2RangeSelection() override { return ch2Selection; }
  void SelectCH1Range(int index) override { ch1Selection = index; }
  void SelectCH2Range(int index) override { ch2Selection = index; }
  void ShowRangeDialog() override { ++rangeDialogShown; }
  void SetRangeGroupsEnabled(bool enabled) override { groupsEnabled = enabled; }
  void ShowCalibrationWindow(SelfCheckPhase phase, int maximum) override;
  void HideCalibrationWindow(SelfCheckPhase phase) override;
  void SetCalibrationProgress(SelfCheckPhase phase, int position) override {
    calProgress[static_cast<int>(phase)] = position;
  }
  void DACComboBoxChange() override { ++rangeApplications; }
  void PhaseChanged(SelfCheckPhase phase) override;

  void ShowDataWindow() override { ++dataWindowShown; }
  void ClearListing() override {
    ++listingCleared;
    lines.clear();
  }
  void AppendLine(const std::string& line) override { lines.push_back(line); }
  void ShowReading(const VIReading&, const std::string&) override {}
  void SetPolarityCheckBox(const SupplyChannel& channel, bool) override {
    trace_.push_back("CH" + std::to_string(channel.number) + "CheckBox");
  }
  void ProcessEvents() override {
    if (stopAtWait != 0 && waitsStarted == stopAtWait) state_.StopRequested = true;
  }
  void WaitStarted() override;

 private:
  InstrumentState& state_;
  VirtualClock& clock_;
  std::vector<std::string>& trace_;
};

// The check against the recording controller (or another controller) and
// virtual time, with the port open.
struct SelfCheckFixture : ::testing::Test {
  RecordingController controller;
  InstrumentState state;
  VirtualClock clock;
  SelfCheckTables tables;
  RecordingSelfCheckHost host{state, clock, controller.calls};
  SelfCheckOutcome outcome;

  SelfCheckFixture() {
    state.PortHandle = 1;
    state.PortOpened = true;
    state.WaitTime = 500;
    controller.applyPolarityBits = true;
  }

  uint16_t Run(Controller& instrument, bool phase1, bool phase2, uint16_t word = 0);
  uint16_t Run(bool phase1, bool phase2, uint16_t word = 0) {
    return Run(controller, phase1, phase2, word);
  }

  // The trace in short form: "DA<channel> <code>", "POL<n> <0|1>",
  // "PORT <word>", "READ" per four-channel read-back, "WAIT <ms>", and the
  // host's "ASK open"/"ASK short" and "PHASE open|short|none".
  std::vector<std::string> Summary();
};

}  // namespace semitest::testing
