#pragma once

#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "measure/core/clock.h"
#include "sim/simulated_instrument.h"
#include "support/recording_controller.h"
#include "support/scripted_dialogs.h"
#include "support/window_lookup.h"

namespace semitest::testing {

// The program's windows on a controller the test chooses, with scripted
// dialogs and a virtual clock; window tests derive from it next to QObject.
class MainWindowFixture {
 protected:
  virtual ~MainWindowFixture() = default;

  VirtualClock clock_;
  std::unique_ptr<RecordingController> recorder_;
  std::unique_ptr<SimulatedInstrument> instrument_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<Application> app_;

  virtual void build(Controller& controller) {
    dialogs_ = std::make_unique<ScriptedDialogs>();
    app_ = std::make_unique<Application>(controller, *dialogs_, &clock_);
  }
  // The program on a recording controller that applies the polarity bits.
  void buildRecorded() {
    recorder_ = std::make_unique<RecordingController>();
    recorder_->applyPolarityBits = true;
    build(*recorder_);
  }
  // Closes the program first, then what it ran on.
  void tearDown() {
    app_.reset();
    dialogs_.reset();
    recorder_.reset();
    instrument_.reset();
  }

  TForm1& form() { return app_->MainWindow(); }
  InstrumentState& state() { return form().State(); }
  template <typename T>
  T* child(const char* name) {
    return Child<T>(form(), name);
  }
  QPushButton* button(const char* name) { return child<QPushButton>(name); }
  void click(const char* name) { button(name)->click(); }
  void openPort() {
    click("portOpenButton");
    QVERIFY(state().PortOpened);
    if (recorder_) recorder_->Clear();
  }
};

}  // namespace semitest::testing
