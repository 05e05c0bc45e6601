#pragma once

#include <QObject>
#include <optional>
#include <utility>

#include "app/core/setup_file.h"
#include "history/core/run_record.h"

namespace semitest {

class Application;
class HistoryStore;
class HistoryWindow;
class SetupMenu;
class SimulatedInstrument;
class UiDialogs;

// The history window's "Setup" tool bar: "Save as setup..." (HistorySaveAsSetup)
// writes the selected run's settings as a setup, and "Run again"
// (HistoryRunAgain) opens them as a setup and presses START. On the
// simulator, the run again draws the reading noise of the recorded run from
// its seed (one seed, one listing); the simulator keeps its own afterwards.
class HistorySetupActions : public QObject {
 public:
  // `simulator` is null when a controller library is the instrument.
  HistorySetupActions(HistoryWindow& window, HistoryStore& store, Application& app,
                      SetupMenu& setups, UiDialogs& dialogs, SimulatedInstrument* simulator);

  void SaveSelectedAsSetup();
  void RunSelectedAgain();

 private:
  // The first selected run and its setup; nullopt (after a message) when
  // none is selected or it is no measurement.
  std::optional<std::pair<RunRecord, Setup>> SelectedRunSetup();

  HistoryWindow& window_;
  HistoryStore& store_;
  Application& app_;
  SetupMenu& setups_;
  UiDialogs& dialogs_;
  SimulatedInstrument* simulator_;
};

}  // namespace semitest
