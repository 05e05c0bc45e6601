// semitest: the control program of the curve tracer.
//   semitest [--instrument sim[:DEVICE]|lib:PATH] [--start-measure] [--exit-after-run]
//            [--kind KIND] [--set NAME=TEXT]... [--ch1-range N] [--ch2-range N]
//            [--virtual-time] [--sim-noise COUNTS] [--sim-seed N] [--screenshot FILE]
//            [--language ja|en]
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app_options.h"
#include "app/core/display_check.h"
#include "app/ui/application.h"
#include "app/ui/fonts.h"
#include "app/ui/graph_menu.h"
#include "app/ui/history_setup_actions.h"
#include "app/ui/language_menu.h"
#include "app/ui/main_window.h"
#include "app/ui/program_history.h"
#include "app/ui/settings_memory.h"
#include "app/ui/setup_menu.h"
#include "app/ui/simulator_menu.h"
#include "app/ui/start_settings.h"
#include "app/ui/termination_signals.h"
#include "data/core/recovery_file.h"
#include "data/ui/measured_data_window.h"
#include "data/ui/recovery_offer.h"
#include "history/core/history_store.h"
#include "history/ui/history_window.h"
#include "link/plugin/plugin_controller.h"
#include "measure/core/clock.h"
#include "measure/ui/measurement_session.h"
#include "semitest_version.h"
#include "sim/instrument_choice.h"
#include "sim/simulated_instrument.h"
#include "widgets/ui/ui_dialogs.h"
#include "widgets/ui/ui_language.h"

namespace {

constexpr int kScreenshotDelayMs = 1500;
constexpr int kRecoverySyncMs = 1000;

// Qt's own command-line options, removed by QApplication; those that take a value.
bool IsQtOptionWithValue(const std::string& arg) {
  static const char* const kOptions[] = {"-platform",        "-platformpluginpath",
                                         "-platformtheme",   "-plugin",
                                         "-qwindowgeometry", "-qwindowicon",
                                         "-qwindowtitle",    "-display",
                                         "-geometry",        "-style",
                                         "-stylesheet",      "-session",
                                         "-qmljsdebugger"};
  for (const char* option : kOptions) {
    if (arg == option || arg == std::string("-") + option) return true;
  }
  return false;
}

bool IsQtFlag(const std::string& arg) {
  return arg == "-reverse" || arg == "-widgetcount" || arg == "-nograb" || arg == "-dograb" ||
         arg == "-sync";
}

}  // namespace

int main(int argc, char** argv) {
  // The arguments are read before any window system is touched, so --help
  // and usage errors work without a display.
  std::vector<std::string> args;
  std::string platformArgument;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (IsQtOptionWithValue(arg)) {
      if ((arg == "-platform" || arg == "--platform") && i + 1 < argc)
        platformArgument = argv[i + 1];
      ++i;
    } else if (!IsQtFlag(arg)) {
      args.push_back(arg);
    }
  }
  semitest::AppOptions options;
  try {
    options = semitest::ParseAppOptions(args);
  } catch (const semitest::UsageError& error) {
    std::fprintf(stderr, "semitest: %s\n%s\n", error.what(), semitest::kAppUsage);
    return 2;
  }
  if (options.help) {
    std::printf("%s\n%s", semitest::kAppUsage, semitest::kAppOptionsHelp);
    std::printf("Devices of the simulated instrument:\n");
    for (const auto& name : semitest::SimulatedInstrument::DeviceNames())
      std::printf("  %-16s %s\n", name.c_str(), semitest::DeviceCaption(name).c_str());
    return 0;
  }
  std::string error;
  const auto choice = semitest::ParseInstrumentChoice(options.instrument, &error);
  if (!choice) {
    std::fprintf(stderr, "semitest: %s\n%s\n", error.c_str(), semitest::kAppUsage);
    return 2;
  }
  std::unique_ptr<semitest::PluginController> plugin;
  if (!choice->library.empty()) {
    plugin = semitest::PluginController::Load(choice->library, &error);
    if (!plugin) {
      std::fprintf(stderr, "semitest: %s\n", error.c_str());
      return 4;
    }
  }

  if (!semitest::DisplayAvailable([](const char* name) { return std::getenv(name); },
                                  platformArgument)) {
    std::fprintf(stderr, "%s\n", semitest::kNoDisplayMessage);
    return 1;
  }

  semitest::IgnoreFileSizeLimitSignal();
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("semitest");
  QApplication::setApplicationVersion(semitest::kVersion);
  semitest::InstallFontSubstitutes();
  semitest::SimulatedInstrument simulator;
  simulator.SetReadingNoise(options.simNoise, options.simSeed);
  semitest::Controller& instrument =
      plugin ? static_cast<semitest::Controller&>(*plugin) : simulator;
  semitest::QtUiDialogs dialogs;
  semitest::VirtualClock virtualClock;
  semitest::Application app(instrument, dialogs, options.virtualTime ? &virtualClock : nullptr);
  semitest::TForm1& mainWindow = app.MainWindow();
  // The simulator's menu only while the simulator is the instrument.
  std::optional<semitest::SimulatorMenu> simulatorMenu;
  if (!plugin) {
    simulatorMenu.emplace(mainWindow, simulator, choice->device);
    simulatorMenu->FollowRuns(
        app.Session(), [&app](semitest::DeviceType type) { return app.PolarityEndText(type); });
  }
  semitest::AddGraphMenu(*mainWindow.menuBar(), app.Graph());
  // Every run is kept in the history too, with the runner's; a listing
  // restored below is recorded as it is restored.
  semitest::ProgramHistory history(app, dialogs, semitest::DefaultHistoryPath());
  history.SetInstrumentSource([&plugin, &choice, &simulator] {
    return plugin ? "lib:" + choice->library : semitest::SimulatorDescription(simulator);
  });
  history.AddMenu(*mainWindow.menuBar());
  // The settings of the last session come back, under what the command line
  // gives; a run or picture the command line asks for depends on it alone.
  std::optional<semitest::SettingsMemory> memory;
  QString memoryProblem;
  if (options.startMeasure || !options.screenshotFile.empty()) {
    semitest::ApplyStartSettings(app, options);
  } else {
    memory.emplace(app, semitest::SettingsMemory::DefaultFile());
    if (history.Window() != nullptr) memory->AddWindow(history.Window());
    memoryProblem = memory->Restore();
    semitest::ApplyStartSettings(app, options, /*onlyGiven=*/true);
  }
  semitest::SetupMenu setupMenu(*mainWindow.menuBar(), app, dialogs, memory ? &*memory : nullptr);
  std::optional<semitest::HistorySetupActions> historySetups;
  if (history.Window() != nullptr)
    historySetups.emplace(*history.Window(), *history.Store(), app, setupMenu, dialogs,
                          plugin ? nullptr : &simulator);
  // The windows are built in Japanese; the language translates them.
  semitest::UiLanguage language;
  language.Apply(options.language.value_or(semitest::RememberedLanguage()));
  QMenu* languageMenu = semitest::AddLanguageMenu(*mainWindow.menuBar(), language);
  // The reset forgets the language choice: the windows follow at once.
  setupMenu.SetAfterReset(
      [languageMenu, &language] { semitest::ShowLanguageOfFreshStart(*languageMenu, language); });

  // Every line a run appends is also kept on disk until the listing is saved
  // or the program ends cleanly; what a crashed program kept is offered back.
  const std::string recoveryFolder = semitest::DefaultRecoveryFolder();
  semitest::RecoveryFile recoveryFile(recoveryFolder);
  app.DataWindow().SetRecoveryFile(&recoveryFile);
  // Lines reach the file as they arrive; the disk is synced once a second
  // and when a run ends, not at every line.
  QTimer recoverySync;
  recoverySync.setInterval(kRecoverySyncMs);
  QObject::connect(&recoverySync, &QTimer::timeout, [&recoveryFile] { recoveryFile.Sync(); });
  recoverySync.start();
  QObject::connect(&app.Session(), &semitest::MeasurementSession::runningChanged,
                   [&recoveryFile](bool running) {
                     if (!running) recoveryFile.Sync();
                   });

  semitest::TerminationSignals terminationSignals;
  QObject::connect(&terminationSignals, &semitest::TerminationSignals::received,
                   [&app] { app.EndOnSignal(); });

  // The program ends when the main window closes, whatever else is open.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(&mainWindow, &semitest::TForm1::mainWindowClosed, &qapp, [&app] {
    // Ending on a signal, the other windows are not asked whether they may
    // close: nobody would answer.
    if (app.EndedOnSignal()) {
      QCoreApplication::exit(0);
    } else {
      QApplication::quit();
    }
  });
  mainWindow.show();

  bool exitedAfterRun = false;
  QTimer::singleShot(0, &qapp, [&] {
    if (!options.startMeasure) {
      if (!memoryProblem.isEmpty()) {
        std::fprintf(stderr, "semitest: %s\n", qPrintable(memoryProblem));
        dialogs.Error(&mainWindow, memoryProblem);
      }
      semitest::OfferAbandonedListings(app.DataWindow(), dialogs, recoveryFolder);
      return;
    }
    // Nobody attends this run: a waiting listing is kept for the next start.
    const QString note = semitest::AbandonedListingsNote(recoveryFolder);
    QStatusBar* statusLine = app.DataWindow().statusBar();
    if (!note.isEmpty()) {
      std::fprintf(stderr, "semitest: %s\n", qPrintable(note));
      statusLine->showMessage(note);
    }
    if (options.exitAfterRun) app.AnswerDialogsUnattended();
    mainWindow.PortOpenButtonClick();
    mainWindow.MeasButtonClick();  // returns when the run has
    // The run cleared the status line with the listing.
    if (!note.isEmpty() && statusLine->currentMessage().isEmpty()) statusLine->showMessage(note);
    if (options.exitAfterRun) {
      // As on a signal: nobody is asked about the listing, which stays in its
      // recovery file.
      exitedAfterRun = true;
      QCoreApplication::exit(mainWindow.State().StopRequested ? 1 : 0);
    }
  });

  int status = 0;
  if (!options.screenshotFile.empty()) {
    QTimer::singleShot(kScreenshotDelayMs, &qapp, [&] {
      const QString file = QString::fromStdString(options.screenshotFile);
      if (!mainWindow.grab().save(file)) {
        std::fprintf(stderr, "semitest: cannot write %s\n", options.screenshotFile.c_str());
        status = 1;
      }
      QApplication::quit();
    });
  }
  const int result = qapp.exec();
  if (memory) {
    const QString problem = memory->Save();
    if (!problem.isEmpty()) std::fprintf(stderr, "semitest: %s\n", qPrintable(problem));
  }
  // A clean end: the operator has decided about the listing. Ended by a
  // signal, nobody was asked: an unsaved listing stays in its file.
  const bool unattendedEnd = app.EndedOnSignal() || exitedAfterRun;
  if (!unattendedEnd || !app.DataWindow().IsModified()) recoveryFile.Discard();
  if (app.SignalStoppedWork()) return 1;  // as the runner's stopped run
  return status != 0 ? status : result;
}
