#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/self_check.h"

namespace semitest {

// The self-check's windows without windows: the answers to its questions come
// from the command line and each question goes to `messages` as a line
// "question: TEXT", the Range Setting
// dialog is a pair of indexes, and the data window's text is kept as lines.
class HeadlessSelfCheckHost : public ListingSink,
                              public PanelDisplay,
                              public EventPump,
                              public RangeDialog,
                              public SelfCheckWindows {
 public:
  HeadlessSelfCheckHost(std::deque<bool> answers, std::ostream& messages)
      : answers_(std::move(answers)), messages_(messages) {}

  void SetEventHandler(std::function<void()> handler) { onEvents_ = std::move(handler); }
  void SetRangeApplier(std::function<void(int ch1, int ch2)> apply) {
    applyRanges_ = std::move(apply);
  }
  void SetPhaseHandler(std::function<void(SelfCheckPhase)> handler) {
    onPhase_ = std::move(handler);
  }
  // Whether the whole check is to end (a stop signal): every question
  // still to come is answered with Cancel, so no later phase drives the
  // outputs.
  void SetCheckEnded(std::function<bool()> ended) { checkEnded_ = std::move(ended); }

  const std::vector<std::string>& Listing() const { return listing_; }
  int WaitsStarted() const { return waitsStarted_; }

  bool ConfirmYesCancel(const std::string& question) override;
  int CH1RangeSelection() override { return ch1Selection_; }
  int CH2RangeSelection() override { return ch2Selection_; }
  void SelectCH1Range(int index) override { ch1Selection_ = index; }
  void SelectCH2Range(int index) override { ch2Selection_ = index; }
  void ShowRangeDialog() override {}
  void SetRangeGroupsEnabled(bool) override {}
  void ShowCalibrationWindow(SelfCheckPhase, int) override {}
  void HideCalibrationWindow(SelfCheckPhase) override {}
  void SetCalibrationProgress(SelfCheckPhase, int) override {}
  void DACComboBoxChange() override;
  void PhaseChanged(SelfCheckPhase phase) override;

  void ShowDataWindow() override {}
  void ClearListing() override { listing_.clear(); }
  void AppendLine(const std::string& line) override { listing_.push_back(line); }
  void ShowReading(const VIReading&, const std::string&) override {}
  void SetPolarityCheckBox(const SupplyChannel&, bool) override {}
  void ProcessEvents() override;
  void WaitStarted() override { ++waitsStarted_; }

 private:
  std::deque<bool> answers_;
  std::ostream& messages_;
  std::function<void()> onEvents_;
  std::function<void(int, int)> applyRanges_;
  std::function<void(SelfCheckPhase)> onPhase_;
  std::function<bool()> checkEnded_;
  std::vector<std::string> listing_;
  int ch1Selection_ = 0;
  int ch2Selection_ = 0;
  int waitsStarted_ = 0;
};

}  // namespace semitest
