#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <string>

#include "link/core/instrument_state.h"
#include "measure/core/sweep_host.h"

namespace semitest {

class LiveOutput;

// The windows a sweep touches, without windows: each line of the listing goes to the line handler
// as it is written (none is kept: a long run would hold them all), message-box texts go
// to `messages` as "message: TEXT" lines, and the polarity check boxes are plain flags whose
// changes mark the pending polarity as the boxes' click handlers do.
class HeadlessHost : public AllSweepRoles {
 public:
  HeadlessHost(InstrumentState& state, std::ostream& messages,
               std::function<std::string()> generatedAt);

  // Runs on every event-processing pass inside a wait.
  void SetEventHandler(std::function<void()> handler) { onEvents_ = std::move(handler); }
  // Told of every progress step and message as the sweep makes it.
  void SetLiveOutput(LiveOutput* live) { live_ = live; }
  // Told of every line of the listing as the sweep writes it.
  void SetLineHandler(std::function<void(const std::string&)> handler) {
    onLine_ = std::move(handler);
  }

  // The STOP that comes is not the user's (the listing's reader went away):
  // the sweep's message that the user stopped the measurement is left out,
  // and the runner says what happened instead.
  void StopNotByUser() { stopNotByUser_ = true; }

  bool CH1CheckBox() const { return CheckBox(kCH1); }
  bool CH2CheckBox() const { return CheckBox(kCH2); }
  int ProgressMaximum() const { return progressMaximum_; }
  int ProgressPosition() const { return progressPosition_; }

  void ShowDataWindow() override {}
  // Sweeps clear the listing before their first line only: nothing to undo.
  void ClearListing() override {}
  void AppendLine(const std::string& line) override;
  void SetProgressMaximum(int maximum) override;
  void SetProgressPosition(int position) override;
  void ShowMessage(const std::string& text) override;
  void ShowReading(const VIReading&, const std::string&) override {}
  void SetPolarityCheckBox(const SupplyChannel& channel, bool checked) override;
  // The Range Setting dialog's selections: those of --ch1-range and
  // --ch2-range until a sweep selects another CH2 range.
  void SetRangeSelections(int ch1, int ch2) {
    ch1Selection_ = ch1;
    ch2Selection_ = ch2;
  }
  int CH2RangeSelection() const { return ch2Selection_; }

  int CH1RangeSelection() override { return ch1Selection_; }
  void SelectCH2Range(int index) override { ch2Selection_ = index; }
  void SetCH2Label(const std::string&) override {}
  void SetWaitMessageCounter(const std::string&) override {}
  void SetWaitMessageVisible(bool) override {}
  void ProcessEvents() override;
  void WaitStarted() override { ++waitsStarted_; }
  int WaitsStarted() const { return waitsStarted_; }
  std::string GeneratedAtText() override { return generatedAt_(); }

 private:
  InstrumentState& state_;
  std::ostream& messages_;
  std::function<std::string()> generatedAt_;
  std::function<void()> onEvents_;
  std::function<void(const std::string&)> onLine_;
  LiveOutput* live_ = nullptr;
  bool& CheckBox(const SupplyChannel& channel) { return checkBoxes_[channel.number - 1]; }
  bool CheckBox(const SupplyChannel& channel) const { return checkBoxes_[channel.number - 1]; }

  // Both boxes are checked (negative) after program start; CH1 first.
  std::array<bool, 2> checkBoxes_{true, true};
  int progressMaximum_ = 100;
  int progressPosition_ = 0;
  int waitsStarted_ = 0;
  int ch1Selection_ = 0;
  int ch2Selection_ = 0;
  bool stopNotByUser_ = false;
};

}  // namespace semitest
