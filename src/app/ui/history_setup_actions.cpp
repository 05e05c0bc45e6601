#include "app/ui/history_setup_actions.h"

#include <QAction>
#include <QToolBar>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "app/ui/setup_menu.h"
#include "app/ui/window_setup.h"
#include "history/core/history_store.h"
#include "history/core/sqlite_connection.h"
#include "history/ui/history_window.h"
#include "sim/instrument_choice.h"
#include "sim/simulated_instrument.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {

HistorySetupActions::HistorySetupActions(HistoryWindow& window, HistoryStore& store,
                                         Application& app, SetupMenu& setups, UiDialogs& dialogs,
                                         SimulatedInstrument* simulator)
    : window_(window),
      store_(store),
      app_(app),
      setups_(setups),
      dialogs_(dialogs),
      simulator_(simulator) {
  QToolBar* tools = window.addToolBar(QStringLiteral("Setup"));
  tools->setObjectName(QStringLiteral("HistorySetupTools"));
  QAction* save = tools->addAction(QStringLiteral("Save as setup..."), this,
                                   &HistorySetupActions::SaveSelectedAsSetup);
  save->setObjectName(QStringLiteral("HistorySaveAsSetup"));
  QAction* again =
      tools->addAction(QStringLiteral("Run again"), this, &HistorySetupActions::RunSelectedAgain);
  again->setObjectName(QStringLiteral("HistoryRunAgain"));
}

std::optional<std::pair<RunRecord, Setup>> HistorySetupActions::SelectedRunSetup() {
  const std::vector<RunRecord> runs = window_.SelectedRuns();
  if (runs.empty()) {
    dialogs_.Information(&window_, QStringLiteral("Select a run first."));
    return std::nullopt;
  }
  // The list holds no run's settings: they are read with the run.
  std::optional<RunRecord> run;
  try {
    run = store_.Find(runs.front().id);
  } catch (const SqliteError& error) {
    dialogs_.Error(&window_, QString::fromStdString(error.what()));
    return std::nullopt;
  }
  if (!run) {
    dialogs_.Information(&window_, QStringLiteral("The run is no longer in the history."));
    return std::nullopt;
  }
  std::string why;
  std::optional<Setup> setup = SetupOfRun(*run, &why);
  if (!setup) {
    dialogs_.Information(&window_, QString::fromStdString(why));
    return std::nullopt;
  }
  return std::make_pair(std::move(*run), std::move(*setup));
}

void HistorySetupActions::SaveSelectedAsSetup() {
  if (const auto selected = SelectedRunSetup()) setups_.SaveSetup(selected->second, &window_);
}

void HistorySetupActions::RunSelectedAgain() {
  const auto selected = SelectedRunSetup();
  if (!selected) return;
  const auto& [run, setup] = *selected;
  ApplySetup(app_, setup);
  const std::optional<ReadingNoise> noise =
      simulator_ != nullptr ? ReadingNoiseOf(run.instrument) : std::nullopt;
  if (!noise) {
    app_.MainWindow().MeasButtonClick();
    return;
  }
  const SimulatedInstrument::Options own = simulator_->options();
  simulator_->SetReadingNoise(noise->counts, noise->seed);
  app_.MainWindow().MeasButtonClick();  // returns when the run has
  simulator_->SetReadingNoise(own.readingNoiseCounts, own.seed);
}

}  // namespace semitest
