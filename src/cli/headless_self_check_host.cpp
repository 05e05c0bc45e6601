#include "cli/headless_self_check_host.h"

namespace semitest {

bool HeadlessSelfCheckHost::ConfirmYesCancel(const std::string& question) {
  messages_ << "question: " << question << '\n' << std::flush;
  if (answers_.empty() || (checkEnded_ && checkEnded_())) return false;
  const bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

void HeadlessSelfCheckHost::DACComboBoxChange() {
  if (applyRanges_) applyRanges_(ch1Selection_, ch2Selection_);
}

void HeadlessSelfCheckHost::PhaseChanged(SelfCheckPhase phase) {
  if (onPhase_) onPhase_(phase);
}

void HeadlessSelfCheckHost::ProcessEvents() {
  if (onEvents_) onEvents_();
}

}  // namespace semitest
