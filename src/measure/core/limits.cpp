#include "measure/core/limits.h"

#include <string>

#include "link/core/number_text.h"

namespace semitest {
namespace {

double LimitToMaximum(double current, double maximum, MessageDisplay& messages) {
  if (current > maximum) {
    messages.ShowMessage(Message(MessageId::CurrentAboveMaximum, FormatFloat("#0.0", maximum)));
    current = maximum;
  }
  if (current < 0) {
    messages.ShowMessage(Message(MessageId::NegativeCurrent));
    current = -current;
    if (current > maximum) current = maximum;
  }
  return current;
}

// Both voltage checks show the same low-voltage message below their lower bound.
double LimitVoltageTo(double volts, double lowest, MessageDisplay& messages) {
  if (volts > 10) {
    messages.ShowMessage(Message(MessageId::VoltageHigh));
    volts = 10;
  }
  if (volts < lowest) {
    messages.ShowMessage(Message(MessageId::VoltageLow));
    volts = lowest;
  }
  return volts;
}

}  // namespace

double LimitCurrent(const SupplyChannel& channel, double current, InstrumentState& state,
                    MessageDisplay& messages) {
  return LimitToMaximum(current, state.*channel.maxCurrent, messages);
}

double LimitCH1Current(double current, InstrumentState& state, MessageDisplay& messages) {
  return LimitCurrent(kCH1, current, state, messages);
}

double LimitCH2Current(double current, InstrumentState& state, MessageDisplay& messages) {
  return LimitCurrent(kCH2, current, state, messages);
}

double LimitVoltage(double volts, MessageDisplay& messages) {
  return LimitVoltageTo(volts, -10, messages);
}

double LimitVoltagePositive(double volts, MessageDisplay& messages) {
  return LimitVoltageTo(volts, 0, messages);
}

int32_t LimitPoints(int32_t count, MessageDisplay& messages) {
  if (count > 2048) {
    messages.ShowMessage(Message(MessageId::TooManyPoints));
    count = 2048;
  }
  if (count < 2) {
    messages.ShowMessage(Message(MessageId::TooFewPoints));
    count = 2;
  }
  return count;
}

}  // namespace semitest
