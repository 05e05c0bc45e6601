#include "measure/core/listing_vocabulary.h"

namespace semitest {
namespace {

constexpr std::string_view kHeaderLineStart = "! ";

}  // namespace

std::string SmallDiodeColumnTitle(std::string_view unit) {
  std::string title = "Set_V(V)     , Set_I(";
  title += unit;
  title += ")   ,Measured_V(V), Measured_I(";
  title += unit;
  title += ")";
  return title;
}

std::string HeaderLine(std::string_view label, std::size_t labelWidth, std::string_view value) {
  std::string line(kHeaderLineStart);
  line += label;
  if (label.size() < labelWidth) line.append(labelWidth - label.size(), ' ');
  line += ":  ";
  line += value;
  return line;
}

std::string PointsLine(std::string_view label, int32_t points) {
  return HeaderLine(label, label.size() + 1, std::to_string(points) + " pts");
}

bool IsHeaderLineOf(std::string_view line, std::string_view label) {
  return line.starts_with(kHeaderLineStart) &&
         line.substr(kHeaderLineStart.size()).starts_with(label);
}

}  // namespace semitest
