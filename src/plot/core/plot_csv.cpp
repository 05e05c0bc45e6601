#include "plot/core/plot_csv.h"

#include <vector>

#include "link/core/ranges.h"
#include "plot/core/compliance.h"

namespace semitest {
namespace {

// A header line without its "!" and the blanks after it.
std::string CommentText(const std::string& line) {
  std::size_t start = 1;
  while (start < line.size() && line[start] == ' ') ++start;
  return line.substr(start);
}

}  // namespace

std::string PlotCsv(const PlotModel& model, const ListingContext& context) {
  std::string csv;
  for (const std::string& column : model.columns) csv += column + ",";
  csv += "At limit\n";

  csv += std::string("# Measurement: ") + ListingKindName(model.kind) + "\n";
  for (const std::string& line : model.header) {
    const std::string text = CommentText(line);
    if (!text.empty()) csv += "# " + text + "\n";
  }
  const int ch1 = context.ch1Range.value_or(-1);
  const int ch2 = context.ch2Range.value_or(-1);
  if (ch1 >= 0 && ch1 < kCH1RangeCount)
    csv += std::string("# CH1 range: ") + kCH1Ranges[ch1].dialogItem + "\n";
  if (ch2 >= 0 && ch2 < kCH2RangeCount)
    csv += std::string("# CH2 range: ") + kCH2Ranges[ch2].dialogItem + "\n";
  for (const std::string& end : model.curveEnds) csv += "# " + end + "\n";

  // A row is at the limit when any of its points is (a Gummel row holds Ic and Ib).
  std::vector<bool> atLimit(model.rows.size(), false);
  for (const Curve& curve : model.curves) {
    for (const PlotPoint& point : curve.points) {
      if (point.row < atLimit.size() && AtLimit(model, curve, point)) atLimit[point.row] = true;
    }
  }
  for (std::size_t r = 0; r < model.rows.size(); ++r) {
    for (const std::string& value : model.rows[r]) csv += value + ",";
    csv += atLimit[r] ? "1\n" : "0\n";
  }
  return csv;
}

}  // namespace semitest
