#include "recording_host.h"

namespace semitest::testing {

std::string RecordingHost::ParameterText(std::string_view controlName) {
  parameterReads.emplace_back(controlName);
  const auto found = texts.find(controlName);
  return found == texts.end() ? std::string("<no such box>") : found->second;
}

void RecordingHost::ClearListing() {
  ++listingCleared;
  lines.clear();
}

void RecordingHost::ShowMessage(const std::string& text) {
  messages.push_back(text);
  if (trace) trace->push_back("message: " + text);
}

void RecordingHost::ShowReading(const VIReading&, const std::string& ch2Unit) {
  readingUnits.push_back(ch2Unit);
}

void RecordingHost::SetCH1CheckBox(bool checked) {
  ch1CheckBox = checked;
  if (trace) trace->push_back(std::string("CH1CheckBox ") + (checked ? "checked" : "unchecked"));
}

void RecordingHost::SetCH2CheckBox(bool checked) {
  ch2CheckBox = checked;
  if (trace) trace->push_back(std::string("CH2CheckBox ") + (checked ? "checked" : "unchecked"));
}

void RecordingHost::ProcessEvents() {
  ++eventPasses;
  if (stopAtWait != 0 && waitsStarted == stopAtWait) state_.StopRequested = true;
  if (onEvents) onEvents();
  if (clock_) clock_->Advance(eventPassCost);
}

}  // namespace semitest::testing
