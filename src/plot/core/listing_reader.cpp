#include "plot/core/listing_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "link/core/ranges.h"
#include "measure/core/listing_vocabulary.h"
#include "measure/core/sweep_options.h"
#include "plot/core/compliance.h"
#include "plot/core/transfer_listing.h"

namespace semitest {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The auto-range sweep's ranges by number.
constexpr const char* kAutoRangeNames[] = {"4.2 uA", "12.5 uA", "42 uA",  "125 uA",
                                           "420 uA", "1.25 mA", "4.2 mA", "12.5 mA"};

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r') out += c;
  return out;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal comma (the system's separator in some locales) stands between
// two digits; the listing's own separators have blanks around their comma.
std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ',') {
      if (i > 0 && i + 1 < line.size() && IsDigit(line[i - 1]) && IsDigit(line[i + 1])) {
        fields.back() += '.';
      } else {
        fields.emplace_back();
      }
      continue;
    }
    fields.back() += c;
  }
  for (std::string& field : fields) field = std::string(Trimmed(field));
  return fields;
}

constexpr double kMostPointsCounted = 1e9;

std::optional<double> Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The number after "label :" in a header line ("! Number of the Points :  8 pts").
std::optional<double> HeaderValue(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view rest = Trimmed(line.substr(colon + 1));
  const std::size_t blank = rest.find(' ');
  return Number(rest.substr(0, blank));
}

std::string CurrentAxis(const std::string& name, const std::string& unit) {
  return name + " (" + (unit.empty() ? std::string("CH2 range unit") : unit) + ")";
}

std::string UnitOrRange(const std::string& unit) {
  return unit.empty() ? std::string("CH2 range unit") : unit;
}

}  // namespace

const char* ListingKindName(ListingKind kind) {
  switch (kind) {
    case ListingKind::SmallDiode:
      return "diode-ch2";
    case ListingKind::DiodeAutoRange:
      return "diode-autorange";
    case ListingKind::PowerDiode:
      return "diode-ch1";
    case ListingKind::Transistor:
      return "transistor";
    case ListingKind::PowerFet:
      return "power-fet";
    case ListingKind::SmallFet:
      return "small-fet";
    case ListingKind::PowerFetTransfer:
      return "fet-transfer-power";
    case ListingKind::SmallFetTransfer:
      return "fet-transfer-small";
    case ListingKind::Gummel:
      return "bjt-gummel";
  }
  return "";
}

std::string PlotTitle(const PlotModel& model) {
  static const char* const kTitles[] = {"Small-signal diode (CH2)",
                                        "Diode I-V, auto-range (CH2)",
                                        "Power diode (CH1)",
                                        "Transistor (CH1 = C, CH2 = B)",
                                        "Power FET (CH1 = D, CH2 = G)",
                                        "Small FET (CH1 = G, CH2 = D)",
                                        "Power FET transfer (CH1 = D, CH2 = G)",
                                        "Small FET transfer (CH1 = G, CH2 = D)",
                                        "Gummel plot (CH1 = C, CH2 = B)"};
  std::string title = kTitles[static_cast<int>(model.kind)];
  constexpr std::string_view kGenerated = kGeneratedAtLabel;
  for (const std::string& line : model.header) {
    if (StartsWith(line, kGenerated)) title += ", " + line.substr(kGenerated.size());
  }
  return title;
}

ListingReader::ListingReader(ListingContext context) {
  Reset(context);
}

void ListingReader::Reset(ListingContext context) {
  context_ = context;
  state_ = State::Header;
  model_ = PlotModel{};
  transfer_.reset();
  innerPoints_ = 0;
  dataLines_ = 0;
  returnNext_ = false;
}

bool ListingReader::Feed(std::string_view line) {
  line = Trimmed(line);
  if (state_ == State::Foreign || state_ == State::Ended) return false;
  if (line.empty()) return false;
  if (line.front() == '!') {
    if (state_ == State::Data) {
      if (!TakeOptionLineInData(line)) state_ = State::Ended;
    } else {
      model_.header.emplace_back(line);
    }
    return false;
  }
  if (state_ == State::Header) {
    if (!RecogniseColumns(line)) state_ = State::Foreign;
    return false;
  }
  if (!AddPoint(SplitFields(line))) {
    state_ = State::Ended;
    return false;
  }
  return true;
}

bool ListingReader::RecogniseColumns(std::string_view line) {
  if (model_.header.empty()) return false;  // every listing opens with comment lines
  const auto headerHas = [this](std::string_view start) {
    return std::any_of(model_.header.begin(), model_.header.end(),
                       [&](const std::string& h) { return StartsWith(h, start); });
  };
  const auto headerHasLine = [this](std::string_view wanted) {
    return std::find(model_.header.begin(), model_.header.end(), wanted) != model_.header.end();
  };
  // Blanks are not part of a title: an edited file may have lost some.
  const std::string columns = WithoutBlanks(line);
  const auto columnsAre = [&](std::string_view title) { return columns == WithoutBlanks(title); };
  for (const char* unit : {"mA", "uA"}) {
    if (columnsAre(SmallDiodeColumnTitle(unit)) && headerHas(kCH2MeasuredDataLabel)) {
      SetUpKind(ListingKind::SmallDiode, unit);
      return true;
    }
  }
  if (columnsAre(kPowerDiodeColumnTitle) && headerHasLine(kCH1MeasuredDataLine)) {
    SetUpKind(ListingKind::PowerDiode, "mA");
    return true;
  }
  // Header lines are kept without their trailing blanks.
  if (columnsAre(kAutoRangeColumnTitle) && headerHas(Trimmed(kAutoRangeTitleLine))) {
    SetUpKind(ListingKind::DiodeAutoRange, "mA");
    return true;
  }
  if (const auto transfer = RecogniseTransferListing(model_.header, columns)) {
    transfer_ = transfer;
    SetUpKind(transfer->kind, "");
    return true;
  }
  const std::pair<const char*, ListingKind> families[] = {
      {kTransistorColumnTitle, ListingKind::Transistor},
      {kPowerFetColumnTitle, ListingKind::PowerFet},
      {kSmallFetColumnTitle, ListingKind::SmallFet},
  };
  for (const auto& [title, kind] : families) {
    if (columnsAre(title)) {
      SetUpKind(kind, "");
      return true;
    }
  }
  return false;
}

bool ListingReader::TakeOptionLineInData(std::string_view line) {
  namespace text = sweep_option_text;
  if (line == text::kReturnLine) {
    returnNext_ = true;
    return true;
  }
  for (const std::string_view label : {text::kCurveEndedLabel, text::kRunEndedLabel}) {
    if (StartsWith(line, label)) {
      model_.curveEnds.emplace_back(Trimmed(line.substr(1)));
      return true;
    }
  }
  return false;
}

void ListingReader::ReadSweepOptionLines() {
  const std::string_view label = sweep_option_text::kHeaderLabel;
  for (const std::string& h : model_.header) {
    // Header lines are kept without their trailing blanks.
    if (!StartsWith(h, Trimmed(label))) continue;
    const std::string_view option = Trimmed(std::string_view(h).substr(Trimmed(label).size()));
    // With any option on, a family's curves can be shorter or longer than
    // its point count: a new curve is a new outer value.
    innerPoints_ = 0;
    if (StartsWith(option, sweep_option_text::kAveraging)) model_.spreadColumn = true;
    // The limit's hyperbola I = P / V belongs on the main channel's own
    // voltage axis; the transfer curves draw against the gate or base.
    if (StartsWith(option, sweep_option_text::kPowerLimit) && !transfer_) {
      const std::string_view rest =
          option.substr(std::string_view(sweep_option_text::kPowerLimit).size());
      if (const auto watts = Number(rest.substr(0, rest.find(' '))); watts && *watts > 0)
        model_.powerLimitWatts = *watts;
    }
  }
}

void ListingReader::SetUpKind(ListingKind kind, const std::string& diodeUnit) {
  model_.kind = kind;
  state_ = State::Data;
  const std::string ch2Unit = context_.ch2Range ? CH2UnitOfRange(*context_.ch2Range) : "";
  // The CH1 listings name the 500 mA range whatever range ran: without the
  // run's range, the widest band is the safe one.
  const double ch1FullScale =
      context_.ch1Range ? static_cast<double>(CH1FullScale(*context_.ch1Range)) : 500.0;
  const double ch2FullScale =
      context_.ch2Range ? static_cast<double>(CH2FullScale(*context_.ch2Range)) : 0.0;

  // Counts of points per curve: the last "Number of the ..." line of the header
  // (the transistor's second one is the collector's).
  for (const std::string& h : model_.header) {
    if (IsHeaderLineOf(h, kMeasPointsLabel) || IsHeaderLineOf(h, kPointsLabel)) {
      // A count no run writes (a damaged or foreign file) tells nothing.
      if (const auto count = HeaderValue(h); count && *count >= 1 && *count <= kMostPointsCounted)
        innerPoints_ = static_cast<std::size_t>(*count);
    }
  }

  Curve single;
  switch (kind) {
    case ListingKind::SmallDiode: {
      model_.currentUnit = diodeUnit;
      model_.xAxis = "Voltage (V)";
      model_.yAxis = "Current (" + diodeUnit + ")";
      model_.columns = {"Set voltage (V)", "Set current (" + diodeUnit + ")",
                        "Measured voltage (V)", "Measured current (" + diodeUnit + ")"};
      for (const std::string& h : model_.header) {
        if (StartsWith(h, kCH2MeasuredDataLabel)) {
          const std::string_view rest =
              std::string_view(h).substr(std::string_view(kCH2MeasuredDataLabel).size());
          if (const auto fullScale = Number(rest.substr(0, rest.find(' '))))
            single.fullScale = *fullScale;
        }
      }
      model_.curves.push_back(single);
      break;
    }
    case ListingKind::PowerDiode:
      model_.currentUnit = "mA";
      model_.yAxis = "Current (mA)";
      model_.columns = {"Set voltage (V)", "Set current (mA)", "Measured voltage (V)",
                        "Measured current (mA)"};
      single.fullScale = ch1FullScale;
      model_.curves.push_back(single);
      break;
    case ListingKind::DiodeAutoRange:
      model_.currentUnit = "mA";
      model_.yAxis = "|Current| (mA)";
      model_.logCurrent = true;
      model_.parameterName = "Range";
      model_.columns = {"Range", "Set voltage (V)", "Maximum current (mA)", "Measured voltage (V)",
                        "Measured current (mA)"};
      innerPoints_ = 0;
      break;
    case ListingKind::Transistor:
      model_.currentUnit = "mA";
      model_.xAxis = "Collector voltage Vce (V)";
      model_.yAxis = "Collector current Ic (mA)";
      model_.parameterName = "Ib";
      model_.parameterUnit = ch2Unit;
      model_.columns = {"Base set current (" + UnitOrRange(ch2Unit) + ")",
                        "Collector set voltage (V)",
                        "Base voltage (V)",
                        "Base current (" + UnitOrRange(ch2Unit) + ")",
                        "Collector voltage (V)",
                        "Collector current (mA)"};
      break;
    case ListingKind::PowerFet:
      model_.currentUnit = "mA";
      model_.xAxis = "Drain voltage Vds (V)";
      model_.yAxis = "Drain current Id (mA)";
      model_.parameterName = "Vgs";
      model_.parameterUnit = "V";
      model_.columns = {"Gate set voltage (V)", "Drain set voltage (V)",
                        "Gate voltage (V)",     "Gate current (" + UnitOrRange(ch2Unit) + ")",
                        "Drain voltage (V)",    "Drain current (mA)"};
      break;
    case ListingKind::SmallFet:
      // The drain is on CH2: its current is in the CH2 range's unit, whatever
      // the column title says.
      model_.currentUnit = ch2Unit;
      model_.xAxis = "Drain voltage Vds (V)";
      model_.yAxis = CurrentAxis("Drain current Id", ch2Unit);
      model_.parameterName = "Vgs";
      model_.parameterUnit = "V";
      model_.columns = {"Gate set voltage (V)", "Drain set voltage (V)",
                        "Gate voltage (V)",     "Gate current (mA)",
                        "Drain voltage (V)",    "Drain current (" + UnitOrRange(ch2Unit) + ")"};
      break;
    case ListingKind::PowerFetTransfer:
    case ListingKind::SmallFetTransfer:
    case ListingKind::Gummel:
      if (transfer_) SetUpTransferModel(*transfer_, model_);
      break;
  }
  familyFullScale_ = kind == ListingKind::SmallFet ? ch2FullScale : ch1FullScale;
  if (kind != ListingKind::DiodeAutoRange) ReadSweepOptionLines();
  if (model_.spreadColumn) {
    model_.columns.push_back("Current standard deviation (" + UnitOrRange(model_.currentUnit) +
                             ")");
  }
}

Curve& ListingReader::CurveFor(const std::vector<std::string>& fields, double parameter,
                               int range) {
  std::vector<Curve>& curves = model_.curves;
  switch (model_.kind) {
    case ListingKind::SmallDiode:
    case ListingKind::PowerDiode:
      return curves.front();
    case ListingKind::DiodeAutoRange: {
      if (curves.empty() || curves.back().range != range) {
        Curve curve;
        curve.range = range;
        curve.parameter = range;
        curve.label = "Range " + std::to_string(range) + " (" + kAutoRangeNames[range] + ")";
        curve.fullScale = kAutoRangeFullScalesMa[static_cast<std::size_t>(range)];
        curve.printedStep = range <= 4 ? 1e-7 : 1e-3;
        curves.push_back(curve);
      }
      break;
    }
    case ListingKind::Transistor:
    case ListingKind::PowerFet:
    case ListingKind::SmallFet: {
      const bool newCurve =
          innerPoints_ > 0
              ? (dataLines_ % innerPoints_ == 0)
              : (curves.empty() ||
                 model_.rows[curves.back().points.back().row].front() != fields.front());
      if (curves.empty() || newCurve) {
        Curve curve;
        curve.parameter = parameter;
        const std::string unit =
            model_.kind == ListingKind::Transistor ? model_.parameterUnit : std::string("V");
        curve.label = model_.parameterName + " = " + fields.front() +
                      (unit.empty() ? std::string() : " " + unit);
        curve.fullScale = familyFullScale_;
        curves.push_back(curve);
      }
      break;
    }
    case ListingKind::PowerFetTransfer:
    case ListingKind::SmallFetTransfer:
    case ListingKind::Gummel:
      break;  // AddTransferPoints places their points
  }
  return curves.back();
}

bool ListingReader::AddPoint(const std::vector<std::string>& fields) {
  std::vector<std::string> row;
  PlotPoint point;
  double parameter = 0;
  int range = -1;
  const auto numbers = [&](std::size_t count) -> std::optional<std::vector<double>> {
    std::vector<double> values;
    for (std::size_t i = 0; i < count; ++i) {
      const auto value = Number(fields[i]);
      if (!value) return std::nullopt;
      values.push_back(*value);
    }
    return values;
  };

  if (transfer_) {
    if (!AddTransferPoints(*transfer_, fields, innerPoints_, returnNext_, model_)) return false;
    returnNext_ = false;
    ++dataLines_;
    return true;
  }
  const std::size_t spread = model_.spreadColumn ? 1 : 0;
  switch (model_.kind) {
    case ListingKind::PowerFetTransfer:
    case ListingKind::SmallFetTransfer:
    case ListingKind::Gummel:
      return false;  // read above
    case ListingKind::SmallDiode:
    case ListingKind::PowerDiode: {
      if (fields.size() != 4 + spread) return false;
      if (spread && !Number(fields[4])) return false;
      const auto v = numbers(4);
      if (!v) return false;
      point.setVolts = (*v)[0];
      point.limit = (*v)[1];
      point.volts = (*v)[2];
      point.current = (*v)[3];
      row = fields;
      break;
    }
    case ListingKind::DiodeAutoRange: {
      // "... , current  RangeN   ,  ": the range rides on the current's field.
      if (fields.size() != 5 || !fields[4].empty()) return false;
      const std::size_t at = fields[3].find(kAutoRangeTag);
      if (at == std::string::npos) return false;
      const auto number = Number(
          Trimmed(std::string_view(fields[3]).substr(at + std::string_view(kAutoRangeTag).size())));
      if (!number || *number < 0 || *number >= static_cast<double>(kAutoRangeFullScalesMa.size()) ||
          *number != std::floor(*number))
        return false;
      range = static_cast<int>(*number);
      std::vector<std::string> values = {fields[0], fields[1], fields[2],
                                         std::string(Trimmed(fields[3].substr(0, at)))};
      std::vector<double> v;
      for (const std::string& text : values) {
        const auto value = Number(text);
        if (!value) return false;
        v.push_back(*value);
      }
      point.setVolts = v[0];
      point.volts = v[2];
      point.current = v[3];
      // The current DAC stands at 4095, the top of the range.
      point.limit = kAutoRangeFullScalesMa[static_cast<std::size_t>(range)] * 4095 / 4096;
      row = {std::to_string(range), values[0], values[1], values[2], values[3]};
      break;
    }
    case ListingKind::Transistor:
    case ListingKind::PowerFet:
    case ListingKind::SmallFet: {
      if (fields.size() != 6 + spread) return false;
      if (spread && !Number(fields[6])) return false;
      const auto v = numbers(6);
      if (!v) return false;
      parameter = (*v)[0];
      point.setVolts = (*v)[1];
      point.volts = (*v)[4];
      point.current = (*v)[5];
      point.limit = kNaN;
      row = fields;
      break;
    }
  }

  Curve& curve = CurveFor(fields, parameter, range);
  if (returnNext_) {
    curve.returnStart = curve.points.size();
    returnNext_ = false;
  }
  point.row = model_.rows.size();
  model_.rows.push_back(std::move(row));
  curve.points.push_back(point);
  ++model_.pointCount;
  ++dataLines_;
  if (std::isnan(point.limit) && VoltageFellShort(point)) {
    const double magnitude = std::fabs(point.current);
    if (std::isnan(model_.familyLimit) || magnitude > model_.familyLimit)
      model_.familyLimit = magnitude;
  }
  return true;
}

std::optional<PlotModel> ReadListing(const std::vector<std::string>& lines,
                                     ListingContext context) {
  ListingReader reader(context);
  for (const std::string& line : lines) reader.Feed(line);
  if (!reader.Recognised()) return std::nullopt;
  return reader.Model();
}

}  // namespace semitest
