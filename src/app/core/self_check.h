#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "link/core/controller.h"
#include "link/core/instrument_state.h"
#include "link/core/ranges.h"
#include "measure/core/clock.h"
#include "measure/core/sweep_host.h"
#include "text/core/messages.h"

namespace semitest {

// The two questions of Check Offset, each answered with Yes or Cancel.
inline constexpr const char* kSelfCheckOpenQuestion =
    JapaneseText(MessageId::SelfCheckOpenQuestion);
inline constexpr const char* kSelfCheckShortQuestion =
    JapaneseText(MessageId::SelfCheckShortQuestion);

// Phase 1 runs with both outputs open, phase 2 with both shorted to ground.
enum class SelfCheckPhase { None, OpenOutputs, ShortedOutputs };

inline constexpr int kSelfCheckLevels = 17;
inline constexpr int kSelfCheckProgressMaximum = 782;

// The self-check's own windows: its questions, TCal1Form (phase 1) and
// TCal2Form (phase 2), and DACComboBoxChange.
class SelfCheckWindows {
 public:
  virtual ~SelfCheckWindows() = default;

  // A confirmation box with Yes and Cancel; true for Yes.
  virtual bool ConfirmYesCancel(const std::string& question) = 0;

  virtual void ShowCalibrationWindow(SelfCheckPhase phase, int progressMaximum) = 0;
  virtual void HideCalibrationWindow(SelfCheckPhase phase) = 0;
  virtual void SetCalibrationProgress(SelfCheckPhase phase, int position) = 0;

  // Lists, labels and maxima follow the selected ranges. May throw
  // ConversionError.
  virtual void DACComboBoxChange() = 0;

  // A phase begins (after its question was confirmed), or has ended with its
  // outputs set back (None). Lets a simulated instrument follow the
  // operator's wiring and a window close the port once the outputs are safe.
  virtual void PhaseChanged(SelfCheckPhase) {}
};

// The Range Setting dialog, whose selections the check steps through.
class RangeDialog {
 public:
  virtual ~RangeDialog() = default;
  virtual int CH1RangeSelection() = 0;
  virtual int CH2RangeSelection() = 0;
  virtual void SelectCH1Range(int index) = 0;
  virtual void SelectCH2Range(int index) = 0;
  virtual void ShowRangeDialog() = 0;
  virtual void SetRangeGroupsEnabled(bool enabled) = 0;
};

template <class Host>
concept PlaysEverySelfCheckRole = std::derived_from<Host, ListingSink> &&
    std::derived_from<Host, PanelDisplay> && std::derived_from<Host, EventPump> &&
    std::derived_from<Host, RangeDialog> && std::derived_from<Host, SelfCheckWindows>;

// What the self-check touches: the data window's listing, the read-back
// panel and the event loop of its waits as a sweep does, and its own
// windows and the Range Setting dialog.
struct SelfCheckHost {
  ListingSink& listing;
  PanelDisplay& panel;
  EventPump& events;
  RangeDialog& ranges;
  SelfCheckWindows& windows;

  // One object playing every role.
  template <PlaysEverySelfCheckRole Host>
  SelfCheckHost(Host& host)  // implicit: a host is its roles
      : listing(host), panel(host), events(host), ranges(host), windows(host) {}

  SelfCheckHost(ListingSink& listingSink, PanelDisplay& panelDisplay, EventPump& eventPump,
                RangeDialog& rangeDialog, SelfCheckWindows& selfCheckWindows)
      : listing(listingSink),
        panel(panelDisplay),
        events(eventPump),
        ranges(rangeDialog),
        windows(selfCheckWindows) {}
};

// The check's tables, kept between runs and cleared only when phase 1
// starts. Polarity index 0 = negative, 1 = positive.
struct SelfCheckTables {
  template <int Ranges>
  using Grid = std::array<std::array<std::array<double, kSelfCheckLevels>, Ranges>, 2>;

  // Rows: CH1 negative, CH1 positive, CH2 negative, CH2 positive.
  std::array<std::array<double, kSelfCheckLevels>, 4> voltageError{};
  Grid<kCH1RangeCount> ch1Offset{};
  Grid<kCH2RangeCount> ch2Offset{};
  Grid<kCH1RangeCount> ch1CurrentError{};
  Grid<kCH2RangeCount> ch2CurrentError{};

  void Clear() { *this = SelfCheckTables{}; }
};

struct SelfCheckContext {
  Controller& controller;
  InstrumentState& state;
  SelfCheckHost host;
  Clock& clock;
  SelfCheckTables& tables;
};

// How a check went. Kept up to date while it runs, so the last port word is
// known also when an exception ends it.
struct SelfCheckOutcome {
  uint16_t portWord = 0;
  bool phase1Ran = false;
  bool phase2Ran = false;
  bool phase1Stopped = false;
  bool phase2Stopped = false;
  bool AnyPhaseStopped() const { return phase1Stopped || phase2Stopped; }
};

// DA code of level k (0..16): 63, 255, 511, ..., 4095.
int32_t SelfCheckLevelCode(int level);

// Check Offset's procedure: asks for open outputs and runs phase 1 (voltage
// error and current offset of every range and polarity), asks for shorted
// outputs and runs phase 2 (current error), writes the listing into the data
// window and applies the ranges it left selected. ADBusy is held for the
// whole check. A STOP in any wait ends the running phase at once: the phase
// goes straight to setting its outputs back. Each phase hides its progress
// window and enables the range groups again when it ends, stopped or not. A
// failure in a phase writes both voltage DACs to 0 where the controller still
// answers, hides both progress windows, enables the range groups, then
// travels on; the
// outcome's word is then the last one the controller returned. Returns the
// last port word.
uint16_t SelfCal(SelfCheckContext& ctx, int32_t handle, int32_t wait, uint16_t portWord,
                 SelfCheckOutcome* outcome = nullptr);

// The 102 lines of the listing: negative polarity first, then positive; per
// level a CH1 line, a CH2 line and a blank line.
std::vector<std::string> SelfCheckListing(const SelfCheckTables& tables);

}  // namespace semitest
