// The main window's Check Offset: the button, the session it runs through,
// and how Port Close and closing the program wait for the check.
#include "app/core/app_messages.h"
#include "app/ui/main_window.h"
#include "app/ui/self_check_session.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {

void TForm1::SetSelfCheckSession(SelfCheckSession* session) {
  if (selfCheck_ != nullptr) disconnect(selfCheck_, nullptr, this, nullptr);
  selfCheck_ = session;
  if (session == nullptr) return;
  connect(session, &SelfCheckSession::phaseChanged, this,
          [this](SelfCheckPhase phase) { emit selfCheckPhaseChanged(static_cast<int>(phase)); });
}

bool TForm1::IsSelfChecking() const {
  return selfCheck_ != nullptr && selfCheck_->IsRunning();
}

void TForm1::Button4Click() {
  if (IsMeasuring()) return;
  if (!state_.PortOpened) {
    dialogs_.Information(this, QString::fromStdString(Message(MessageId::PortNotOpenError)));
    return;
  }
  const uint16_t word = SelfCal(state_.PortHandle, state_.WaitTime, state_.PortData);
  // A Port Close during the check has already reset the word with the port.
  if (state_.PortOpened) state_.PortData = word;
}

uint16_t TForm1::SelfCal(int32_t handle, int32_t wait, uint16_t portWord) {
  if (selfCheck_ == nullptr) return portWord;
  return selfCheck_->Run(handle, wait, portWord);
}

// The phase stops and sets its outputs back; then the port closes, and the
// check goes on without the instrument (a phase with the port closed is
// skipped).
void TForm1::DeferPortCloseToPhaseEnd() {
  selfCheck_->DeferUntilPhaseEnds([this] {
    portCloseAfterStop_ = false;
    ClosePortNow();
  });
}

void TForm1::DeferToSelfCheckEnd(std::function<void()> then) {
  selfCheck_->DeferUntilFinished(std::move(then));
}

}  // namespace semitest
