#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/self_check.h"

class QWidget;

namespace semitest {

class Clock;
class Controller;
class GuiSelfCheckHost;
class UiDialogs;
struct InstrumentState;

// Check Offset for the main window: runs the self-check on the shared
// instrument state with the tables it keeps for the life of the program. A
// failure (a text that is not a number when the ranges are applied at the
// end) ends in the application's error box. One check at a time.
//
// While a check runs the session owns the host's event, phase and question
// hooks.
class SelfCheckSession : public QObject {
  Q_OBJECT

 public:
  SelfCheckSession(Controller& controller, InstrumentState& state, Clock& clock,
                   GuiSelfCheckHost& host, UiDialogs& dialogs, QWidget* messageParent,
                   QObject* parent = nullptr);

  // SelfCal: returns the port word as the check's last call left it.
  uint16_t Run(int32_t handle, int32_t wait, uint16_t portWord);
  bool IsRunning() const { return running_; }
  const SelfCheckTables& Tables() const { return tables_; }
  const SelfCheckOutcome& LastOutcome() const { return outcome_; }
  // The error box's text when the last check failed; empty otherwise.
  const std::string& LastFailure() const { return lastFailure_; }

  // Port Close during a check: requests a stop and runs `then` once the
  // running phase has set its outputs back (or the check has ended). Returns
  // false, doing nothing, when no check runs.
  bool DeferUntilPhaseEnds(std::function<void()> then);
  // Closing the program: requests a stop, answers the remaining question with
  // Cancel, and runs `then` after the check has returned. False when no check
  // runs.
  bool DeferUntilFinished(std::function<void()> then);

 signals:
  void runningChanged(bool running);
  void phaseChanged(SelfCheckPhase phase);

 private:
  void SetRunning(bool running);
  void RunAfterPhase();

  Controller& controller_;
  InstrumentState& state_;
  Clock& clock_;
  GuiSelfCheckHost& host_;
  UiDialogs& dialogs_;
  QWidget* messageParent_;
  SelfCheckTables tables_;
  SelfCheckOutcome outcome_;
  std::string lastFailure_;
  std::vector<std::function<void()>> afterPhase_;
  std::vector<std::function<void()>> afterCheck_;
  bool running_ = false;
};

}  // namespace semitest
