#include "plot/core/transfer_listing.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "measure/core/listing_vocabulary.h"
#include "measure/core/transfer_vocabulary.h"

namespace semitest {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Kinds {
  ListingKind listing;
  TransferKind transfer;
};
constexpr Kinds kKinds[] = {{ListingKind::PowerFetTransfer, TransferKind::PowerFet},
                            {ListingKind::SmallFetTransfer, TransferKind::SmallFet},
                            {ListingKind::Gummel, TransferKind::Gummel}};

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r') out += c;
  return out;
}

std::optional<double> Number(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The number after the colon of the header line labelled `label`; NaN when
// there is none.
double HeaderNumber(const std::vector<std::string>& header, std::string_view label) {
  for (const std::string& line : header) {
    if (!IsHeaderLineOf(line, label)) continue;
    std::string_view rest = line;
    rest = rest.substr(rest.find(':') == std::string_view::npos ? rest.size() : rest.find(':') + 1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (const auto value = Number(rest.substr(0, rest.find(' ')))) return *value;
  }
  return kNaN;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

bool HeldOnCH1(ListingKind kind) {
  return kind != ListingKind::SmallFetTransfer;
}

double ToMilliamps(double value, const std::string& unit) {
  return unit == "uA" ? value / 1000 : value;
}

}  // namespace

std::optional<TransferLayout> RecogniseTransferListing(const std::vector<std::string>& header,
                                                       std::string_view columns) {
  for (const Kinds& k : kKinds) {
    const std::string title = Trimmed(TransferTitleLine(k.transfer));
    bool titled = false;
    for (const std::string& line : header) titled = titled || line == title;
    if (!titled) continue;
    for (const char* unit : {"mA", "uA"}) {
      if (columns != WithoutBlanks(TransferColumnTitle(k.transfer, unit))) continue;
      TransferLayout layout;
      layout.kind = k.listing;
      layout.ch2Unit = unit;
      layout.heldLimit = HeaderNumber(header, HeldLimitLabel(k.transfer));
      layout.sweptLimit = HeaderNumber(header, SweptLimitLabel(k.transfer));
      layout.ch1FullScale = HeaderNumber(header, kCH1FullScaleLabel);
      layout.ch2FullScale = HeaderNumber(header, kCH2FullScaleLabel);
      return layout;
    }
  }
  return std::nullopt;
}

void SetUpTransferModel(const TransferLayout& layout, PlotModel& model) {
  const std::string ch1 = "mA";
  const std::string& ch2 = layout.ch2Unit;
  if (layout.kind == ListingKind::Gummel) {
    model.currentUnit = std::string("mA");
    model.xAxis = "Base voltage Vbe (V)";
    model.yAxis = "|Ic|, |Ib| (mA)";
    model.logCurrent = true;
    model.columns = {"Collector set voltage (V)", "Base set voltage (V)",
                     "Base voltage (V)",          "Base current (" + ch2 + ")",
                     "Collector voltage (V)",     "Collector current (mA)"};
    Curve collector;
    collector.label = std::string("Ic");
    collector.fullScale = std::isnan(layout.ch1FullScale) ? 0 : layout.ch1FullScale;
    Curve base;
    base.label = std::string("Ib");
    base.parameter = 1;
    base.fullScale = std::isnan(layout.ch2FullScale) ? 0 : ToMilliamps(layout.ch2FullScale, ch2);
    base.printedStep = ToMilliamps(0.001, ch2);
    model.curves = {collector, base};
    return;
  }
  const bool drainOnCH1 = HeldOnCH1(layout.kind);
  const std::string& drainUnit = drainOnCH1 ? ch1 : ch2;
  const std::string& gateUnit = drainOnCH1 ? ch2 : ch1;
  model.currentUnit = drainUnit;
  model.xAxis = "Gate voltage Vgs (V)";
  model.yAxis = "Drain current Id (" + drainUnit + ")";
  model.parameterName = std::string("Vds");
  model.parameterUnit = std::string("V");
  model.columns = {"Drain set voltage (V)", "Gate set voltage (V)",
                   "Gate voltage (V)",      "Gate current (" + gateUnit + ")",
                   "Drain voltage (V)",     "Drain current (" + drainUnit + ")"};
}

bool AddTransferPoints(const TransferLayout& layout, const std::vector<std::string>& fields,
                       std::size_t curvePoints, bool returnStarts, PlotModel& model) {
  if (fields.size() != (model.spreadColumn ? 7u : 6u)) return false;
  double v[7];
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto value = Number(fields[i]);
    if (!value) return false;
    v[i] = *value;
  }
  const std::size_t row = model.rows.size();
  const auto point = [&](double current, double limit) {
    PlotPoint p;
    p.setVolts = v[1];
    p.volts = v[2];
    p.current = current;
    p.limit = limit;
    p.row = row;
    return p;
  };
  const auto add = [&](Curve& curve, const PlotPoint& added) {
    if (returnStarts) curve.returnStart = curve.points.size();
    curve.points.push_back(added);
  };

  if (layout.kind == ListingKind::Gummel) {
    if (model.curves.size() != 2) return false;
    add(model.curves[0], point(v[5], layout.heldLimit));
    add(model.curves[1],
        point(ToMilliamps(v[3], layout.ch2Unit), ToMilliamps(layout.sweptLimit, layout.ch2Unit)));
  } else {
    const bool newCurve =
        curvePoints > 0
            ? model.pointCount % curvePoints == 0
            : model.curves.empty() ||
                  model.rows[model.curves.back().points.back().row].front() != fields.front();
    if (model.curves.empty() || newCurve) {
      Curve curve;
      curve.parameter = v[0];
      curve.label = "Vds = " + fields.front() + " V";
      const double fullScale = HeldOnCH1(layout.kind) ? layout.ch1FullScale : layout.ch2FullScale;
      curve.fullScale = std::isnan(fullScale) ? 0 : fullScale;
      model.curves.push_back(curve);
    }
    add(model.curves.back(), point(v[5], layout.heldLimit));
  }
  model.rows.push_back(fields);
  ++model.pointCount;
  return true;
}

}  // namespace semitest
