#include "analysis/core/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace semitest::analysis {

namespace {

struct Prefix {
  const char* text;
  double scale;
};

constexpr Prefix kPrefixes[] = {{"G", 1e9},  {"M", 1e6},  {"k", 1e3},   {"", 1},     {"m", 1e-3},
                                {"µ", 1e-6}, {"n", 1e-9}, {"p", 1e-12}, {"f", 1e-15}};

bool TakesPrefix(const std::string& unit) {
  return unit == "A" || unit == "V" || unit == "S" || unit == "Ω";
}

Prefix PrefixFor(double value, const std::string& unit) {
  if (!TakesPrefix(unit) || value == 0 || !std::isfinite(value)) return {"", 1};
  for (const Prefix& prefix : kPrefixes)
    if (std::fabs(value) >= prefix.scale * 0.9995) return prefix;
  return kPrefixes[std::size(kPrefixes) - 1];
}

std::string Mantissa(double scaled) {
  if (std::isinf(scaled)) return scaled > 0 ? "∞" : "-∞";
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", scaled);
  return text;
}

std::string WithUnit(const std::string& number, const Prefix& prefix, const std::string& unit) {
  const std::string suffix = std::string(prefix.text) + unit;
  return suffix.empty() ? number : number + " " + suffix;
}

std::string Plain(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

std::string SiText(double value, const std::string& unit) {
  const Prefix prefix = PrefixFor(value, unit);
  return WithUnit(Mantissa(value / prefix.scale), prefix, unit);
}

std::string SiIntervalText(double value, double low, double high, const std::string& unit) {
  const Prefix prefix = PrefixFor(value, unit);
  std::string interval = "[";
  interval += Mantissa(low / prefix.scale);
  interval += ", ";
  interval += Mantissa(high / prefix.scale);
  interval += "]";
  return WithUnit(interval, prefix, unit);
}

std::optional<double> ParseSiNumber(const std::string& text, const std::string& unit) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  if (text[begin] == '+') ++begin;
  double number = 0;
  const auto [end, error] = std::from_chars(text.data() + begin, text.data() + text.size(), number);
  if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
  std::string rest(end, text.data() + text.size());
  rest.erase(0, rest.find_first_not_of(' '));
  rest.erase(rest.find_last_not_of(' ') + 1);
  const auto isUnit = [&](const std::string& part) {
    return part.empty() || Lower(part) == Lower(unit);
  };
  if (isUnit(rest)) return number;
  // The prefix is case-sensitive (m and M); "u" stands for µ as the listings
  // write it.
  static const Prefix kTyped[] = {{"G", 1e9},   {"M", 1e6},  {"k", 1e3},  {"m", 1e-3},
                                  {"u", 1e-6},  {"µ", 1e-6}, {"μ", 1e-6}, {"n", 1e-9},
                                  {"p", 1e-12}, {"f", 1e-15}};
  for (const Prefix& prefix : kTyped) {
    const std::string name = prefix.text;
    if (rest.compare(0, name.size(), name) == 0 && isUnit(rest.substr(name.size())))
      return number * prefix.scale;
  }
  return std::nullopt;
}

std::string ExtractionTable(const Extraction& extraction) {
  std::string table = "name\tvalue\tunit\tlow\thigh\tmethod\n";
  for (const ExtractedValue& value : extraction.values) {
    table += value.name + "\t";
    if (value.value) {
      table += Plain(*value.value) + "\t" + value.unit + "\t";
      table += value.hasInterval ? Plain(value.low) + "\t" + Plain(value.high) + "\t" : "\t\t";
      table += value.method + "\n";
    } else {
      table += "\t" + value.unit + "\t\t\tnot determined: " + value.reason + "\n";
    }
  }
  return table;
}

}  // namespace semitest::analysis
