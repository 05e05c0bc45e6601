#include "app/core/self_check.h"

#include "link/core/failure_safety.h"

#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "link/core/readback.h"
#include "link/core/supply_channel.h"
#include "measure/core/delay.h"

namespace semitest {
namespace {

constexpr int32_t kFullScaleCode = 4095;
constexpr int kPositive = 1;
constexpr int kNegative = 0;
constexpr int kLevelsPerRange = 2 * kSelfCheckLevels;  // both polarities
constexpr int kCH2ProgressBase = 510;

constexpr char kNumberPattern[] = "#0.000";
constexpr char kPairSeparator[] = "  ,  ";
constexpr char kRangeSeparator[] = "            ,    ";

// One supply as the check steps it: the channel, and where the check keeps
// its progress, tables and waits for it.
struct Supply {
  const SupplyChannel& channel;
  int progressBase;
  int voltageErrorRow;  // of the negative polarity; the positive row follows
  // Phase 2's waits: after the full-scale voltage (per polarity), before the
  // first level, and per level.
  int32_t fullScaleWait[2];  // [negative, positive]
  int32_t firstLevelWait;
  int32_t levelWait;
  // The rows of the offset and current error tables for a polarity and range.
  double* (*offsetRow)(SelfCheckTables& tables, int polarity, int range);
  double* (*currentErrorRow)(SelfCheckTables& tables, int polarity, int range);
  // The current a code sets on a range, in the range's unit.
  long double (*setCurrent)(int32_t code, int range);
  // Selects one of its ranges in the Range Setting dialog.
  void (RangeDialog::*selectRange)(int index);
};

constexpr Supply kCH1Supply{
    .channel = kCH1,
    .progressBase = 0,
    .voltageErrorRow = 0,
    .fullScaleWait = {3000, 500},
    .firstLevelWait = 2000,
    .levelWait = 1000,
    .offsetRow = [](SelfCheckTables& tables, int polarity,
                    int range) { return tables.ch1Offset[polarity][range].data(); },
    .currentErrorRow = [](SelfCheckTables& tables, int polarity,
                          int range) { return tables.ch1CurrentError[polarity][range].data(); },
    .setCurrent = [](int32_t code, int range) { return code / 4096.0L * 500.0L / (range + 1); },
    .selectRange = &RangeDialog::SelectCH1Range};
// CH2 has no wait after its full-scale voltage and none before its first level.
constexpr Supply kCH2Supply{
    .channel = kCH2,
    .progressBase = kCH2ProgressBase,
    .voltageErrorRow = 2,
    .fullScaleWait = {0, 0},
    .firstLevelWait = 0,
    .levelWait = 500,
    .offsetRow = [](SelfCheckTables& tables, int polarity,
                    int range) { return tables.ch2Offset[polarity][range].data(); },
    .currentErrorRow = [](SelfCheckTables& tables, int polarity,
                          int range) { return tables.ch2CurrentError[polarity][range].data(); },
    .setCurrent = [](int32_t code, int range) { return code / (4096.0L / CH2FullScale(range)); },
    .selectRange = &RangeDialog::SelectCH2Range};
constexpr const Supply* kCheckedSupplies[] = {&kCH1Supply, &kCH2Supply};

constexpr int32_t kPhase1Wait = 500;  // after a range or polarity change, and per level

class SelfCheckRun {
 public:
  SelfCheckRun(SelfCheckContext& ctx, int32_t handle, int32_t wait, SelfCheckOutcome& outcome)
      : ctx_(ctx), handle_(handle), wait_(wait), outcome_(outcome) {}

  void Phase1() {
    SelfCheckHost& host = ctx_.host;
    outcome_.phase1Ran = true;
    host.windows.PhaseChanged(SelfCheckPhase::OpenOutputs);
    host.windows.ShowCalibrationWindow(SelfCheckPhase::OpenOutputs, kSelfCheckProgressMaximum);
    host.ranges.SetRangeGroupsEnabled(false);
    host.ranges.ShowRangeDialog();
    host.listing.ShowDataWindow();
    host.listing.ClearListing();
    ctx_.tables.Clear();

    for (const SupplyChannel* ch : kSupplies) DaSet(kFullScaleCode, ch->currentDac);
    const bool finished = Phase1Supply(kCH1Supply) && Phase1Supply(kCH2Supply);
    outcome_.phase1Stopped = !finished;

    // Averages over the ranges; a stopped run divides what it summed.
    for (const Supply* supply : kCheckedSupplies) {
      const double ranges = supply->channel.rangeCount;
      for (const int polarity : {kNegative, kPositive}) {
        for (double& entry : ctx_.tables.voltageError[supply->voltageErrorRow + polarity])
          entry /= ranges;
      }
    }
    for (const SupplyChannel* ch : kSupplies) DaSet(0, ch->voltageDac);
    host.windows.HideCalibrationWindow(SelfCheckPhase::OpenOutputs);
    host.ranges.SetRangeGroupsEnabled(true);
    host.windows.PhaseChanged(SelfCheckPhase::None);
  }

  void Phase2() {
    SelfCheckHost& host = ctx_.host;
    outcome_.phase2Ran = true;
    host.windows.PhaseChanged(SelfCheckPhase::ShortedOutputs);
    host.listing.ShowDataWindow();
    host.listing.ClearListing();
    host.windows.ShowCalibrationWindow(SelfCheckPhase::ShortedOutputs, kSelfCheckProgressMaximum);
    host.ranges.ShowRangeDialog();
    host.ranges.SetRangeGroupsEnabled(false);

    const bool finished = Phase2Supply(kCH1Supply) && Phase2Supply(kCH2Supply);
    outcome_.phase2Stopped = !finished;

    for (const SupplyChannel* ch : kSupplies) DaSet(0, ch->voltageDac);
    for (const SupplyChannel* ch : kSupplies) DaSet(0, ch->currentDac);
    host.windows.HideCalibrationWindow(SelfCheckPhase::ShortedOutputs);
    host.ranges.SetRangeGroupsEnabled(true);
    host.windows.PhaseChanged(SelfCheckPhase::None);
  }

 private:
  // Phase 1 for one supply; false when a STOP ended it.
  bool Phase1Supply(const Supply& supply) {
    SelfCheckTables& tables = ctx_.tables;
    for (int range = 0; range < supply.channel.rangeCount; ++range) {
      SelectRange(supply, range);
      for (const int polarity : {kPositive, kNegative}) {
        SetPolarity(supply, polarity);
        if (!Wait(kPhase1Wait)) return false;
        double* voltageError = tables.voltageError[supply.voltageErrorRow + polarity].data();
        double* offset = supply.offsetRow(tables, polarity, range);
        for (int level = 0; level < kSelfCheckLevels; ++level) {
          const int32_t code = SelfCheckLevelCode(level);
          const long double magnitude = code / 4096.0L * 10;
          const long double setVolts = polarity == kPositive ? magnitude : -magnitude;
          DaSet(code, supply.channel.voltageDac);
          if (!Wait(kPhase1Wait)) return false;
          const VIReading reading = DispVI();
          const double volts = reading.*supply.channel.volt;
          const double current = reading.*supply.channel.current;
          voltageError[level] = static_cast<double>(voltageError[level] + (setVolts - volts));
          offset[level] = -current;
          Progress(SelfCheckPhase::OpenOutputs, supply, range, polarity, level);
        }
      }
    }
    return true;
  }

  // Phase 2 for one supply: the current steps downwards from full scale.
  bool Phase2Supply(const Supply& supply) {
    SelfCheckTables& tables = ctx_.tables;
    for (int range = 0; range < supply.channel.rangeCount; ++range) {
      SelectRange(supply, range);
      for (const int polarity : {kPositive, kNegative}) {
        SetPolarity(supply, polarity);
        DaSet(kFullScaleCode, supply.channel.voltageDac);
        if (!Wait(supply.fullScaleWait[polarity])) return false;
        double* error = supply.currentErrorRow(tables, polarity, range);
        for (int step = 0; step < kSelfCheckLevels; ++step) {
          const int level = kSelfCheckLevels - 1 - step;
          const int32_t code = SelfCheckLevelCode(level);
          const long double magnitude = SetCurrent(supply, code);
          const long double setCurrent = polarity == kPositive ? magnitude : -magnitude;
          DaSet(code, supply.channel.currentDac);
          if (step == 0 && !Wait(supply.firstLevelWait)) return false;
          if (!Wait(supply.levelWait)) return false;
          const VIReading reading = DispVI();
          const double current = reading.*supply.channel.current;
          // Stored at the level whose code was set, beside that level's
          // voltage error and offset in the listing.
          error[level] = static_cast<double>(setCurrent - current);
          Progress(SelfCheckPhase::ShortedOutputs, supply, range, polarity, step);
        }
      }
    }
    return true;
  }

  // The current a code sets on the range last sent, in the range's unit.
  long double SetCurrent(const Supply& supply, int32_t code) const {
    return supply.setCurrent(code, ctx_.state.*supply.channel.rangeSent);
  }

  // Selects the range in the dialog and sends both selections as they stand.
  void SelectRange(const Supply& supply, int range) {
    SelfCheckHost& host = ctx_.host;
    (host.ranges.*supply.selectRange)(range);
    SetWord(RangeDataSet(ctx_.controller, ctx_.state, handle_, wait_, outcome_.portWord,
                         host.ranges.CH1RangeSelection(), host.ranges.CH2RangeSelection()));
  }

  void SetPolarity(const Supply& supply, int polarity) {
    SetWord(supply.channel.SetPolarity(ctx_.controller, polarity == kPositive, handle_, wait_,
                                       outcome_.portWord));
  }

  void DaSet(int32_t code, int32_t dacChannel) {
    SetWord(ctx_.controller.DADataSet(handle_, wait_, outcome_.portWord, code, dacChannel));
  }

  VIReading DispVI() {
    const InstrumentState& state = ctx_.state;
    const VIReading reading = ReadBack(ctx_.controller, handle_, wait_, outcome_.portWord,
                                       state.CH1RangeSent, state.CH2RangeSent);
    ctx_.host.panel.ShowReading(reading, CH2UnitOfRange(state.CH2RangeSent));
    SetWord(reading.PortWord);
    return reading;
  }

  // False when a STOP arrived during the wait.
  bool Wait(int32_t ms) {
    if (ms <= 0) return true;
    return Delay(ms, ctx_.state, ctx_.host.events, ctx_.clock);
  }

  void Progress(SelfCheckPhase phase, const Supply& supply, int range, int polarity, int step) {
    const int half = polarity == kPositive ? 0 : kSelfCheckLevels;
    ctx_.host.windows.SetCalibrationProgress(
        phase, supply.progressBase + range * kLevelsPerRange + half + step);
  }

  void SetWord(uint16_t word) { outcome_.portWord = word; }

  SelfCheckContext& ctx_;
  int32_t handle_;
  int32_t wait_;
  SelfCheckOutcome& outcome_;
};

// ADBusy for the whole check, released on every way out.
class HoldInstrument {
 public:
  explicit HoldInstrument(InstrumentState& state) : state_(state) { state_.ADBusy = true; }
  ~HoldInstrument() { state_.ADBusy = false; }
  HoldInstrument(const HoldInstrument&) = delete;
  HoldInstrument& operator=(const HoldInstrument&) = delete;

 private:
  InstrumentState& state_;
};

std::string Number(double value) {
  return FormatFloat(kNumberPattern, value);
}

template <std::size_t Ranges>
std::string ListingLine(double voltageError,
                        const std::array<std::array<double, kSelfCheckLevels>, Ranges>& error,
                        const std::array<std::array<double, kSelfCheckLevels>, Ranges>& offset,
                        int level) {
  std::string line = Number(voltageError) + kPairSeparator;
  for (std::size_t range = 0; range < Ranges; ++range) {
    line += Number(error[range][level]) + kPairSeparator + Number(offset[range][level]) +
            kRangeSeparator;
  }
  return line;
}

}  // namespace

int32_t SelfCheckLevelCode(int level) {
  return level == 0 ? 63 : level * 256 - 1;
}

uint16_t SelfCal(SelfCheckContext& ctx, int32_t handle, int32_t wait, uint16_t portWord,
                 SelfCheckOutcome* outcome) {
  SelfCheckOutcome local;
  SelfCheckOutcome& result = outcome ? *outcome : local;
  result = SelfCheckOutcome{};
  result.portWord = portWord;
  HoldInstrument hold(ctx.state);
  SelfCheckRun run(ctx, handle, wait, result);
  SelfCheckHost& host = ctx.host;

  try {
    if (host.windows.ConfirmYesCancel(Message(MessageId::SelfCheckOpenQuestion)) &&
        ctx.state.PortOpened)
      run.Phase1();
    if (host.windows.ConfirmYesCancel(Message(MessageId::SelfCheckShortQuestion)) &&
        ctx.state.PortOpened)
      run.Phase2();
  } catch (...) {
    // A failure half-way through a phase (the controller's, a window's):
    // nothing stays driven where the controller still answers.
    if (ctx.state.PortOpened)
      result.portWord = SetVoltagesToZero(ctx.controller, handle, wait, result.portWord);
    // No progress window is left waiting for a phase that has ended, and the
    // ranges can be chosen again.
    host.windows.HideCalibrationWindow(SelfCheckPhase::OpenOutputs);
    host.windows.HideCalibrationWindow(SelfCheckPhase::ShortedOutputs);
    host.ranges.SetRangeGroupsEnabled(true);
    throw;
  }

  host.listing.ShowDataWindow();
  for (const std::string& line : SelfCheckListing(ctx.tables)) host.listing.AppendLine(line);
  host.windows.DACComboBoxChange();
  return result.portWord;
}

std::vector<std::string> SelfCheckListing(const SelfCheckTables& tables) {
  std::vector<std::string> lines;
  lines.reserve(2 * kSelfCheckLevels * 3);
  for (const int polarity : {kNegative, kPositive}) {
    for (int level = 0; level < kSelfCheckLevels; ++level) {
      lines.push_back(ListingLine(tables.voltageError[polarity][level],
                                  tables.ch1CurrentError[polarity], tables.ch1Offset[polarity],
                                  level));
      lines.push_back(ListingLine(tables.voltageError[2 + polarity][level],
                                  tables.ch2CurrentError[polarity], tables.ch2Offset[polarity],
                                  level));
      lines.emplace_back(" ");
    }
  }
  return lines;
}

}  // namespace semitest
