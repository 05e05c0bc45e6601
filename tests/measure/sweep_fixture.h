#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/sweep.h"
#include "recording_host.h"
#include "support/recording_controller.h"

namespace semitest::testing {

// A sweep against the recording controller, the recording host and virtual
// time. Messages and check-box changes land in controller.calls too.
struct SweepFixture : ::testing::Test {
  RecordingController controller;
  InstrumentState state;
  VirtualClock clock;
  RecordingHost host{state, &clock};
  RecordingParameters parameters;
  SweepContext ctx{controller, state, host, clock, parameters};

  SweepFixture() {
    state.PortHandle = 1;
    state.PortOpened = true;
    state.WaitTime = 500;
    controller.applyPolarityBits = true;
    host.trace = &controller.calls;
    SetTexts("0.0", "1.0", "2.0", "2", "0.2");
  }

  void SetTexts(const std::string& start, const std::string& end, const std::string& limit,
                const std::string& points, const std::string& wait) {
    parameters[diode_box::kStart] = start;
    parameters[diode_box::kEnd] = end;
    parameters[diode_box::kMaxCurrent] = limit;
    parameters[diode_box::kPoints] = points;
    parameters[diode_box::kWait] = wait;
  }

  // The recorded calls in short form: "DA<channel> <code> <word>",
  // "POL<n> <0|1> <word>", "READ <word>" for each four-channel read-back,
  // and the host's messages and check-box changes as they are.
  std::vector<std::string> Summary() const;

  // The data lines of the listing (those after the column title).
  std::vector<std::string> DataLines() const;
};

}  // namespace semitest::testing
