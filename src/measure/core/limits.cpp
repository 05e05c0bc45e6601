#include "measure/core/limits.h"

#include <string>

#include "link/core/number_text.h"

namespace semitest {
namespace {

double LimitToMaximum(double current, double maximum, SweepHost& host) {
  if (current > maximum) {
    // The pattern ends in a blank, so two blanks follow the number.
    host.ShowMessage("電流値 " + FormatFloat("#0.0 ", maximum) +
                     " を超えた値を設定することはできません");
    current = maximum;
  }
  if (current < 0) {
    host.ShowMessage(limit_message::kNegativeCurrent);
    current = -current;
    if (current > maximum) current = maximum;
  }
  return current;
}

// Both voltage checks show the same low-voltage message below their lower bound.
double LimitVoltageTo(double volts, double lowest, SweepHost& host) {
  if (volts > 10) {
    host.ShowMessage(limit_message::kVoltageHigh);
    volts = 10;
  }
  if (volts < lowest) {
    host.ShowMessage(limit_message::kVoltageLow);
    volts = lowest;
  }
  return volts;
}

}  // namespace

double LimitCurrent(const SupplyChannel& channel, double current, InstrumentState& state,
                    SweepHost& host) {
  return LimitToMaximum(current, state.*channel.maxCurrent, host);
}

double LimitCH1Current(double current, InstrumentState& state, SweepHost& host) {
  return LimitCurrent(kCH1, current, state, host);
}

double LimitCH2Current(double current, InstrumentState& state, SweepHost& host) {
  return LimitCurrent(kCH2, current, state, host);
}

double LimitVoltage(double volts, SweepHost& host) {
  return LimitVoltageTo(volts, -10, host);
}

double LimitVoltagePositive(double volts, SweepHost& host) {
  return LimitVoltageTo(volts, 0, host);
}

int32_t LimitPoints(int32_t count, SweepHost& host) {
  if (count > 2048) {
    host.ShowMessage(limit_message::kTooManyPoints);
    count = 2048;
  }
  if (count < 2) {
    host.ShowMessage(limit_message::kTooFewPoints);
    count = 2;
  }
  return count;
}

}  // namespace semitest
