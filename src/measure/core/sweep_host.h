#pragma once

#include <concepts>
#include <string>

#include "link/core/readback.h"
#include "link/core/supply_channel.h"
#include "measure/core/clock.h"

namespace semitest {

// The roles a sweep's surroundings play, each a small interface so that a
// listener (the run history, a later sweep option) can take one role without
// knowing the others. The main window, the headless runner and the tests
// each implement them; one class may play several.

// The data window's listing.
class ListingSink {
 public:
  virtual ~ListingSink() = default;
  virtual void ShowDataWindow() = 0;
  virtual void ClearListing() = 0;
  virtual void AppendLine(const std::string& line) = 0;
};

// The main window's progress bar.
class ProgressDisplay {
 public:
  virtual ~ProgressDisplay() = default;
  virtual void SetProgressMaximum(int maximum) = 0;
  virtual void SetProgressPosition(int position) = 0;
};

// An information box with an OK button; returns when it is closed.
class MessageDisplay {
 public:
  virtual ~MessageDisplay() = default;
  virtual void ShowMessage(const std::string& text) = 0;
};

// The main window's read-back panel (what DispVI shows) and its polarity
// check boxes: checked = negative. Changing a box's state runs its click
// handler (caption, colour, pending polarity flag).
class PanelDisplay {
 public:
  virtual ~PanelDisplay() = default;
  virtual void ShowReading(const VIReading& reading, const std::string& ch2Unit) = 0;
  virtual void SetPolarityCheckBox(const SupplyChannel& channel, bool checked) = 0;
};

// The event loop that runs while a sweep waits (inside Delay).
class EventPump {
 public:
  virtual ~EventPump() = default;

  // Processes pending window events once.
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
};

// Short date + two blanks + long time, for the "! Generate at " line.
class GeneratedAtSource {
 public:
  virtual ~GeneratedAtSource() = default;
  virtual std::string GeneratedAtText() = 0;
};

// What only the diode auto-range sweep works on: the Range Setting dialog's
// radio groups, whose selections RangeDataSet sends (it selects each CH2
// range it probes or measures, and sends it with the CH1 range selected
// there), the main window's CH2 range label (CH2Label), and the wait message
// form it shows while it probes: its counter label, and whether it is shown.
class RangeDisplay {
 public:
  virtual ~RangeDisplay() = default;
  virtual int CH1RangeSelection() = 0;
  virtual void SelectCH2Range(int index) = 0;
  virtual void SetCH2Label(const std::string& text) = 0;
  virtual void SetWaitMessageCounter(const std::string& counter) = 0;
  virtual void SetWaitMessageVisible(bool visible) = 0;
};

// Every role at once, for a host that plays them all (the main window's,
// the runner's, the tests' recorder).
class AllSweepRoles : public ListingSink,
                      public ProgressDisplay,
                      public MessageDisplay,
                      public PanelDisplay,
                      public EventPump,
                      public GeneratedAtSource,
                      public RangeDisplay {};

template <class Host>
concept PlaysEverySweepRole =
    std::derived_from<Host, ListingSink> && std::derived_from<Host, ProgressDisplay> &&
    std::derived_from<Host, MessageDisplay> && std::derived_from<Host, PanelDisplay> &&
    std::derived_from<Host, EventPump> && std::derived_from<Host, GeneratedAtSource>;

// Everything a sweep touches outside the instrument and its parameter dialog,
// role by role.
struct SweepHost {
  ListingSink& listing;
  ProgressDisplay& progress;
  MessageDisplay& messages;
  PanelDisplay& panel;
  EventPump& events;
  GeneratedAtSource& generatedAt;
  // Null for a host that runs no diode auto-range sweep.
  RangeDisplay* ranges = nullptr;

  // One object playing every role (and the range display if it is one).
  template <PlaysEverySweepRole Host>
  SweepHost(Host& host)  // implicit: a host is its roles
      : listing(host),
        progress(host),
        messages(host),
        panel(host),
        events(host),
        generatedAt(host),
        ranges(RangeDisplayOf(host)) {}

  SweepHost(ListingSink& listingSink, ProgressDisplay& progressDisplay,
            MessageDisplay& messageDisplay, PanelDisplay& panelDisplay, EventPump& eventPump,
            GeneratedAtSource& generatedAtSource, RangeDisplay* rangeDisplay)
      : listing(listingSink),
        progress(progressDisplay),
        messages(messageDisplay),
        panel(panelDisplay),
        events(eventPump),
        generatedAt(generatedAtSource),
        ranges(rangeDisplay) {}

  // The range display; throws std::logic_error for a host without one.
  RangeDisplay& Ranges() const;

 private:
  template <class Host>
  static RangeDisplay* RangeDisplayOf(Host& host) {
    if constexpr (std::derived_from<Host, RangeDisplay>) {
      return &host;
    } else {
      return nullptr;
    }
  }
};

}  // namespace semitest
