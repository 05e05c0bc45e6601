#include "measure/core/diode_autorange_sweep.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "link/core/control_word.h"
#include "link/core/failure_safety.h"
#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "link/core/ranges.h"
#include "link/core/readback.h"
#include "link/core/supply_channel.h"
#include "measure/core/delay.h"
#include "measure/core/limits.h"
#include "measure/core/listing.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/stepped_value.h"
#include "measure/core/sweep_parameters.h"

namespace semitest {
namespace {

// The current each probe forces, in mA, by range number: about 95 % of the
// range's full scale.
constexpr std::array<double, kAutoRangeCount> kProbeCurrentsMa = {0.004, 0.012, 0.04, 0.12,
                                                                  0.4,   1.2,   4.0,  12.0};
static_assert(kAutoRangeFullScalesMa.size() == kAutoRangeCount);

constexpr int32_t kProbeReadWaitMs = 1000;
constexpr int32_t kFullCurrentCode = 4095;

// The CH2 range list counts the other way round.
int ItemOfRange(int n) {
  return kAutoRangeCount - 1 - n;
}

bool IsMilliampereItem(int item) {
  return item < 3;
}

// Selects a CH2 range item in the Range Setting dialog and sends it.
uint16_t SendCH2Range(SweepContext& ctx, int32_t handle, int32_t wait, uint16_t word, int item) {
  ctx.host.Ranges().SelectCH2Range(item);
  return RangeDataSet(ctx.controller, ctx.state, handle, wait, word,
                      ctx.host.Ranges().CH1RangeSelection(), item);
}

std::string F3(long double value) {
  return FormatFloat("#0.000", value);
}

struct Settings {
  double start;
  double end;
  double maxCurrent;  // mA
  int32_t points;
  int32_t waitPerPoint;  // ms
};

// Reads every text before anything is sent; the checks show their messages.
Settings ReadSettings(const ParameterView& parameters, SweepHost& host) {
  Settings s{};
  const double start = ReadParameter(parameters, autorange_box::kStart);
  const double end = ReadParameter(parameters, autorange_box::kEnd);
  s.maxCurrent = ReadParameter(parameters, autorange_box::kMaxCurrent);
  s.points = LimitPoints(ReadCountParameter(parameters, autorange_box::kPoints), host.messages);
  s.start = LimitVoltagePositive(start, host.messages);
  s.end = LimitVoltagePositive(end, host.messages);
  s.waitPerPoint = ReadWaitParameter(parameters, autorange_box::kWait);
  return s;
}

// Probing, Range 0 upwards, until a range's voltage comes close to the
// highest voltage or its test current exceeds the maximum current. Returns
// false when a STOP ended it; `word` is the latest word either way.
bool ProbeRanges(SweepContext& ctx, int32_t handle, const Settings& s, double highest,
                 RangePlan& plan, uint16_t& word) {
  for (int n = 0; n < kAutoRangeCount; ++n) {
    const double probeCurrent = kProbeCurrentsMa[n];
    const bool lastByCurrent = probeCurrent > s.maxCurrent;
    const ProbeResult result =
        GetVfromI(ctx, handle, word, s.waitPerPoint, kAutoRangeFullScalesMa[n],
                  lastByCurrent ? s.maxCurrent : probeCurrent, ItemOfRange(n), ctx.state.WaitTime);
    word = result.portWord;
    if (result.stopped) return false;

    RangePlanEntry& entry = plan[n];
    entry.stopVolts = result.volts;
    entry.used = entry.stopVolts > s.start;
    if (n == 0) {
      entry.startVolts = entry.used ? s.start : 0;
    } else {
      const double previousStop = plan[n - 1].stopVolts;
      // Next to the range that ends probing by the maximum current, the two
      // ranges overlap by 5 %.
      const double boundary =
          lastByCurrent ? static_cast<double>(0.95L * previousStop) : previousStop;
      entry.startVolts = entry.used && !(previousStop > s.start) ? s.start : boundary;
    }

    if (lastByCurrent) return true;
    if (1.05L * entry.stopVolts > highest) {
      entry.stopVolts = highest;
      return true;
    }
    ctx.host.Ranges().SetWaitMessageCounter(std::to_string(n + 1));
  }
  return true;
}

// One data line. The microampere ranges list their currents in mA too, with
// more decimals.
std::string DataLine(double setVolts, const std::string& maxCurrentText, bool milliamperes,
                     const VIReading& reading, const std::string& rangeTag) {
  std::string line = F3(setVolts);
  line += "      ,      ";
  line += maxCurrentText;
  line += "      ,    ";
  line += F3(reading.CH2Volt);
  line += "      ,      ";
  line += milliamperes
              ? F3(reading.CH2Current)
              : FormatFloat("#0.0000000", static_cast<long double>(reading.CH2Current) / 1000);
  line += rangeTag;
  return line;
}

}  // namespace

ProbeResult GetVfromI(SweepContext& ctx, int32_t handle, uint16_t portWord, int32_t settleMs,
                      double fullScale, double current, int ch2Item, int32_t wait) {
  InstrumentState& state = ctx.state;
  ProbeResult result;
  result.portWord = SendCH2Range(ctx, handle, wait, portWord, ch2Item);
  ctx.host.Ranges().SetCH2Label(state.CH2RangeSent >= 3 ? "uA" : "mA");
  if (!Delay(settleMs, state, ctx.host.events, ctx.clock)) {
    result.stopped = true;
    return result;
  }
  // A negative maximum current would make a negative code: force none.
  const int32_t code = std::max(0, TruncToInt32(4096.0L * current / fullScale));
  result.portWord = ctx.controller.DADataSet(handle, wait, result.portWord, code, kCH2.currentDac);
  if (!Delay(kProbeReadWaitMs, state, ctx.host.events, ctx.clock)) {
    result.stopped = true;
    return result;
  }
  const VIReading reading = ReadBack(ctx.controller, handle, wait, result.portWord,
                                     state.CH1RangeSent, state.CH2RangeSent);
  ctx.host.panel.ShowReading(reading, CH2UnitOfRange(state.CH2RangeSent));
  result.volts = reading.CH2Volt;
  return result;
}

uint16_t DiodeAutoRangeSweep(SweepContext& ctx, int32_t handle, uint16_t word) {
  Controller& controller = ctx.controller;
  InstrumentState& state = ctx.state;
  SweepHost& host = ctx.host;

  host.listing.ShowDataWindow();
  host.listing.ClearListing();
  const Settings s = ReadSettings(ctx.parameters, host);

  // CH2 is driven positive; the word reaches the instrument with the first
  // range change.
  word = control_word::WithBit(word, kCH2.positiveBit, true);

  host.listing.AppendLine(kListingCreditLine1);
  host.listing.AppendLine(kListingCreditLine2);
  host.listing.AppendLine(kAutoRangeTitleLine);
  host.listing.AppendLine(GeneratedAtLine(host.generatedAt));
  // The unit stays "mA" whatever the range.
  host.listing.AppendLine(kCH2MeasuredDataLabel + FormatFloat("###0.00", state.CH2MaxCurrent) +
                          "  mA");
  host.listing.AppendLine(PointsLine(kPointsPerRangeLabel, s.points));

  // A failure half-way hides the wait message and sets the CH2 voltage back.
  const OutputsOffOnFailure outputsOff(ctx.controller, state, handle, word,
                                       std::span(&kCH2.voltageDac, 1),
                                       [&] { host.Ranges().SetWaitMessageVisible(false); });

  // The highest voltage is the CH2 voltage limit while probing.
  const double highest = std::max(s.start, s.end);
  word = SendCH2Range(ctx, handle, state.WaitTime, word, ItemOfRange(0));
  // CH2 is positive from here on: its polarity box says so, and the next
  // Manual SET sends what the box shows.
  host.panel.SetPolarityCheckBox(kCH2, false);
  word = controller.DADataSet(handle, state.WaitTime, word,
                              VoltageCode(std::fabs(static_cast<long double>(highest))),
                              kCH2.voltageDac);
  host.Ranges().SetWaitMessageCounter("1");
  host.Ranges().SetWaitMessageVisible(true);

  RangePlan plan{};
  const bool probed = ProbeRanges(ctx, handle, s, highest, plan, word);
  host.Ranges().SetWaitMessageVisible(false);
  if (!probed) {
    host.messages.ShowMessage(Message(MessageId::StoppedByUser));
    return controller.DADataSet(handle, state.WaitTime, word, 0, kCH2.voltageDac);
  }

  ParameterView& dialog = ctx.parameters;
  for (int n = 0; n < kAutoRangeCount; ++n) {
    dialog.SetText(autorange_box::kRangeStart[n], F3(plan[n].startVolts));
    dialog.SetText(autorange_box::kRangeStop[n], F3(plan[n].stopVolts));
  }
  int usedRanges = 0;
  for (int n = 0; n < kAutoRangeCount; ++n) {
    if (plan[n].used) {
      const std::string range = std::string("! ") + kAutoRangeTag + std::to_string(n);
      host.listing.AppendLine(range + " StartV :  " + F3(plan[n].startVolts));
      host.listing.AppendLine(range + " Stop V :  " + F3(plan[n].stopVolts));
      host.listing.AppendLine("!");
      ++usedRanges;
    }
    dialog.SetLabelColour(autorange_box::kRangeLabel[n],
                          plan[n].used ? LabelColour::Yellow : LabelColour::Blue);
  }

  // The current limit at the top of whichever range is selected.
  word = controller.DADataSet(handle, state.WaitTime, word, kFullCurrentCode, kCH2.currentDac);
  host.progress.SetProgressMaximum(s.points * usedRanges);
  host.listing.AppendLine(kAutoRangeColumnTitle);

  const std::string milliampereLimit = F3(s.maxCurrent);
  const std::string microampereLimit = FormatFloat("#0.000000", s.maxCurrent);
  int done = 0;
  bool stopped = false;
  for (int n = 0; n < kAutoRangeCount && !stopped; ++n) {
    const RangePlanEntry& entry = plan[n];
    if (!entry.used) continue;
    SteppedValue volts(entry.startVolts, entry.stopVolts, s.points);

    const int item = ItemOfRange(n);
    const bool milliamperes = IsMilliampereItem(item);
    const std::string& limitText = milliamperes ? milliampereLimit : microampereLimit;
    const std::string rangeTag = std::string("  ") + kAutoRangeTag + std::to_string(n) + "   ,  ";
    word = controller.DADataSet(handle, state.WaitTime, word, 0, kCH2.voltageDac);
    word = SendCH2Range(ctx, handle, state.WaitTime, word, item);
    host.Ranges().SetCH2Label(milliamperes ? "mA" : "uA");
    const char* unit = CH2UnitOfRange(state.CH2RangeSent);

    for (int32_t k = 1; k <= s.points; ++k) {
      word = controller.DADataSet(handle, state.WaitTime, word,
                                  VoltageCode(std::fabs(static_cast<long double>(volts.Value()))),
                                  kCH2.voltageDac);
      if (!Delay(s.waitPerPoint, state, host.events, ctx.clock)) {
        word = controller.DADataSet(handle, state.WaitTime, word, 0, kCH2.voltageDac);
        host.messages.ShowMessage(Message(MessageId::StoppedByUser));
        stopped = true;
        break;
      }
      const VIReading reading = ReadBack(controller, handle, state.WaitTime, word,
                                         state.CH1RangeSent, state.CH2RangeSent);
      host.panel.ShowReading(reading, unit);
      word = reading.PortWord;
      host.listing.AppendLine(DataLine(volts.Value(), limitText, milliamperes, reading, rangeTag));
      // Always on CH2's positive supply: only the value moves.
      volts.Advance();
      host.progress.SetProgressPosition(++done);
    }
  }
  return controller.DADataSet(handle, state.WaitTime, word, 0, kCH2.voltageDac);
}

}  // namespace semitest
