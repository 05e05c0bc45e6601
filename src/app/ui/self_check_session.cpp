#include "app/ui/self_check_session.h"

#include <stdexcept>
#include <utility>

#include "app/ui/gui_self_check_host.h"
#include "link/core/instrument_state.h"
#include "measure/ui/reading_batch.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {

SelfCheckSession::SelfCheckSession(Controller& controller, InstrumentState& state, Clock& clock,
                                   GuiSelfCheckHost& host, UiDialogs& dialogs,
                                   QWidget* messageParent, QObject* parent)
    : QObject(parent),
      controller_(controller),
      state_(state),
      clock_(clock),
      host_(host),
      dialogs_(dialogs),
      messageParent_(messageParent) {}

uint16_t SelfCheckSession::Run(int32_t handle, int32_t wait, uint16_t portWord) {
  if (running_) return portWord;
  SetRunning(true);
  outcome_ = SelfCheckOutcome{};
  outcome_.portWord = portWord;

  // Delay clears StopRequested on entry, so a pending request is raised again
  // in every wait until the phase has stopped.
  host_.SetEventHook([this] {
    if (!afterPhase_.empty() || !afterCheck_.empty()) state_.StopRequested = true;
  });
  host_.SetPhaseHandler([this](SelfCheckPhase phase) {
    emit phaseChanged(phase);
    if (phase == SelfCheckPhase::None) RunAfterPhase();
  });
  host_.SetQuestionsAllowed([this] { return afterCheck_.empty(); });
  lastFailure_.clear();
  RunGuarded(dialogs_, messageParent_, [&] {
    const ReadingBatchFlushAtExit lastReadingShown(host_.Readings());
    SelfCheckContext ctx{controller_, state_, host_.Roles(), clock_, tables_};
    try {
      SelfCal(ctx, handle, wait, portWord, &outcome_);
    } catch (const std::exception& error) {
      lastFailure_ = error.what();
      throw;
    }
  });
  host_.SetEventHook(nullptr);
  host_.SetPhaseHandler(nullptr);
  host_.SetQuestionsAllowed(nullptr);
  state_.ADBusy = false;
  emit phaseChanged(SelfCheckPhase::None);

  SetRunning(false);
  RunAfterPhase();
  // Last: a callback may close the program.
  const std::vector<std::function<void()>> afterCheck = std::exchange(afterCheck_, {});
  for (const auto& then : afterCheck) then();
  return outcome_.portWord;
}

bool SelfCheckSession::DeferUntilPhaseEnds(std::function<void()> then) {
  if (!running_) return false;
  state_.StopRequested = true;
  afterPhase_.push_back(std::move(then));
  return true;
}

bool SelfCheckSession::DeferUntilFinished(std::function<void()> then) {
  if (!running_) return false;
  state_.StopRequested = true;
  afterCheck_.push_back(std::move(then));
  return true;
}

void SelfCheckSession::RunAfterPhase() {
  const std::vector<std::function<void()>> afterPhase = std::exchange(afterPhase_, {});
  for (const auto& then : afterPhase) then();
}

void SelfCheckSession::SetRunning(bool running) {
  running_ = running;
  emit runningChanged(running);
}

}  // namespace semitest
