#include "cli/headless_host.h"

#include <string_view>

#include "cli/live_output.h"
#include "measure/core/diode_autorange_sweep.h"
#include "measure/core/diode_sweeps.h"
#include "measure/core/fet_sweeps.h"
#include "measure/core/transistor_sweep.h"
#include "text/core/messages.h"

namespace semitest {
namespace {

bool IsUserStopMessage(std::string_view text) {
  return text == Message(MessageId::StoppedByUser) ||
         text == Message(MessageId::StoppedByUserEnglish);
}

}  // namespace

HeadlessHost::HeadlessHost(InstrumentState& state, std::ostream& messages,
                           std::function<std::string()> generatedAt)
    : state_(state), messages_(messages), generatedAt_(std::move(generatedAt)) {}

void HeadlessHost::AppendLine(const std::string& line) {
  if (onLine_) onLine_(line);
}

void HeadlessHost::SetProgressMaximum(int maximum) {
  progressMaximum_ = maximum;
  if (live_) live_->ProgressChanged(progressPosition_, progressMaximum_);
}

void HeadlessHost::SetProgressPosition(int position) {
  progressPosition_ = position;
  if (live_) live_->ProgressChanged(progressPosition_, progressMaximum_);
}

void HeadlessHost::ShowMessage(const std::string& text) {
  if (stopNotByUser_ && IsUserStopMessage(text)) return;
  if (live_) live_->MessageComing();
  messages_ << "message: " << text << '\n' << std::flush;
}

void HeadlessHost::SetPolarityCheckBox(const SupplyChannel& channel, bool checked) {
  bool& box = CheckBox(channel);
  if (checked == box) return;
  box = checked;
  state_.*channel.polarityChanged = true;
}

void HeadlessHost::ProcessEvents() {
  if (live_) live_->Tick();
  if (onEvents_) onEvents_();
}

}  // namespace semitest
