#include "cli/headless_host.h"

namespace semitest {

HeadlessHost::HeadlessHost(InstrumentState& state, std::ostream& messages,
                           std::function<std::string()> generatedAt)
    : state_(state), messages_(messages), generatedAt_(std::move(generatedAt)) {}

void HeadlessHost::ShowMessage(const std::string& text) {
  messages_ << "message: " << text << '\n' << std::flush;
}

void HeadlessHost::SetCH1CheckBox(bool checked) {
  if (checked == ch1Checked_) return;
  ch1Checked_ = checked;
  state_.CH1PolChanged = true;
}

void HeadlessHost::SetCH2CheckBox(bool checked) {
  if (checked == ch2Checked_) return;
  ch2Checked_ = checked;
  state_.CH2PolChanged = true;
}

void HeadlessHost::ProcessEvents() {
  if (onEvents_) onEvents_();
}

}  // namespace semitest
