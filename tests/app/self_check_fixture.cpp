#include "self_check_fixture.h"

#include <sstream>

namespace semitest::testing {

bool RecordingSelfCheckHost::ConfirmYesCancel(const std::string& question) {
  questions.push_back(question);
  trace_.push_back(question == kSelfCheckOpenQuestion ? "ASK open" : "ASK short");
  if (answers.empty()) return false;
  const bool yes = answers.front();
  answers.pop_front();
  return yes;
}

void RecordingSelfCheckHost::ShowCalibrationWindow(SelfCheckPhase phase, int maximum) {
  (phase == SelfCheckPhase::OpenOutputs ? cal1Visible : cal2Visible) = true;
  calMaximum[static_cast<int>(phase)] = maximum;
}

void RecordingSelfCheckHost::HideCalibrationWindow(SelfCheckPhase phase) {
  (phase == SelfCheckPhase::OpenOutputs ? cal1Visible : cal2Visible) = false;
}

void RecordingSelfCheckHost::PhaseChanged(SelfCheckPhase phase) {
  phases.push_back(phase);
  const char* names[] = {"PHASE none", "PHASE open", "PHASE short"};
  trace_.push_back(names[static_cast<int>(phase)]);
  if (onPhase) onPhase(phase);
}

void RecordingSelfCheckHost::WaitStarted() {
  ++waitsStarted;
  waits.emplace_back(trace_.size(), clock_.Now());
  trace_.push_back("WAIT");
}

uint16_t SelfCheckFixture::Run(Controller& instrument, bool phase1, bool phase2, uint16_t word) {
  host.answers = {phase1, phase2};
  SelfCheckContext ctx{instrument, state, host, clock, tables};
  const uint16_t result = SelfCal(ctx, state.PortHandle, state.WaitTime, word, &outcome);
  return result;
}

std::vector<std::string> SelfCheckFixture::Summary() {
  // Time passes only inside waits, so each wait lasted until the next began.
  std::vector<std::string> waitTexts(controller.calls.size());
  for (std::size_t i = 0; i < host.waits.size(); ++i) {
    const auto end = i + 1 < host.waits.size() ? host.waits[i + 1].second : clock.Now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - host.waits[i].second).count();
    waitTexts[host.waits[i].first] = "WAIT " + std::to_string(ms);
  }
  std::vector<std::string> out;
  for (std::size_t i = 0; i < controller.calls.size(); ++i) {
    const std::string& call = controller.calls[i];
    std::istringstream in(call);
    std::string op, a, b, c, d, e;
    in >> op;
    if (op == "DADataSet") {
      in >> a >> b >> c >> d >> e;
      out.push_back("DA" + e + " " + d);
    } else if (op == "SetCH1PSPol" || op == "SetCH2PSPol") {
      in >> a;
      out.push_back("POL" + op.substr(5, 1) + " " + a);
    } else if (op == "ADDataGet") {
      in >> a >> b >> c >> d;
      if (d == "4") out.push_back("READ");
    } else if (op == "PortDataSet") {
      in >> a >> b >> c;
      out.push_back("PORT " + c);
    } else if (op == "WAIT") {
      out.push_back(waitTexts[i]);
    } else {
      out.push_back(call);
    }
  }
  return out;
}

}  // namespace semitest::testing
