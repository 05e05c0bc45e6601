#include "recording_host.h"

namespace semitest::testing {

std::string RecordingParameters::Text(std::string_view box) const {
  reads.emplace_back(box);
  const auto found = texts.find(box);
  return found == texts.end() ? std::string("<no such box>") : found->second;
}

void RecordingParameters::SetText(std::string_view box, const std::string& text) {
  writes.push_back(std::string(box) + "=" + text);
  texts[std::string(box)] = text;
}

void RecordingParameters::SetLabelColour(std::string_view label, LabelColour colour) {
  colours[std::string(label)] = colour;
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

void RecordingHost::SetPolarityCheckBox(const SupplyChannel& channel, bool checked) {
  (channel.number == kCH1.number ? ch1CheckBox : ch2CheckBox) = checked;
  if (trace) {
    trace->push_back("CH" + std::to_string(channel.number) + "CheckBox " +
                     (checked ? "checked" : "unchecked"));
  }
}

void RecordingHost::SelectCH2Range(int index) {
  ch2Selection = index;
  if (trace) trace->push_back("select CH2 " + std::to_string(index));
}

void RecordingHost::SetCH2Label(const std::string& text) {
  ch2Label = text;
  if (trace) trace->push_back("CH2Label " + text);
}

void RecordingHost::SetWaitMessageCounter(const std::string& counter) {
  waitCounter = counter;
  if (trace) trace->push_back("wait message " + counter);
}

void RecordingHost::SetWaitMessageVisible(bool visible) {
  waitVisible = visible;
  if (trace) trace->push_back(visible ? "wait message shown" : "wait message hidden");
}

void RecordingHost::ProcessEvents() {
  ++eventPasses;
  if (stopAtWait != 0 && waitsStarted == stopAtWait) state_.StopRequested = true;
  if (onEvents) onEvents();
  if (clock_) clock_->Advance(eventPassCost);
}

}  // namespace semitest::testing
