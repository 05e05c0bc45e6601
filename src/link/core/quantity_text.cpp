#include "link/core/quantity_text.h"

#include <charconv>
#include <cstdlib>

namespace semitest {
namespace {

// The largest and smallest power of ten a quantity's leading digit may have.
constexpr int kHighestMagnitude = 24;
constexpr int kLowestMagnitude = -24;
// An exponent written with more digits than this is out of range anyway.
constexpr std::size_t kExponentDigitsMaximum = 6;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

struct Prefix {
  std::string_view symbol;
  int exponent;
};
constexpr Prefix kPrefixes[] = {{"p", -12},       {"n", -9}, {"u", -6}, {"\xC2\xB5", -6},
                                {"\xCE\xBC", -6}, {"m", -3}, {"k", 3}};

std::optional<QuantityDimension> DimensionOfSymbol(std::string_view symbol) {
  if (symbol == "V") return QuantityDimension::kVolt;
  if (symbol == "A") return QuantityDimension::kAmpere;
  if (symbol == "s") return QuantityDimension::kSecond;
  if (symbol == "W") return QuantityDimension::kWatt;
  return std::nullopt;
}

struct Unit {
  QuantityDimension dimension = QuantityDimension::kNone;
  int prefixExponent = 0;
};

// A unit with or without a prefix; nullopt when `text` is neither.
std::optional<Unit> ReadUnit(std::string_view text) {
  if (text.empty()) return Unit{};
  if (const auto dimension = DimensionOfSymbol(text)) return Unit{*dimension, 0};
  for (const Prefix& prefix : kPrefixes) {
    if (text.size() > prefix.symbol.size() &&
        text.substr(0, prefix.symbol.size()) == prefix.symbol) {
      if (const auto dimension = DimensionOfSymbol(text.substr(prefix.symbol.size())))
        return Unit{*dimension, prefix.exponent};
    }
  }
  return std::nullopt;
}

QuantityReading Refused(std::string_view text, const std::string& why) {
  // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict) on
  // "'" + std::string(...).
  std::string message = "'";
  message.append(text).append("' ").append(why);
  return {std::nullopt, message};
}

// Leading and trailing zeros go, so one value has one representation.
void Normalise(Quantity& quantity) {
  std::string& digits = quantity.digits;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    digits = "0";
    quantity.exponent = 0;
    return;
  }
  digits.erase(0, first);
  const std::size_t last = digits.find_last_not_of('0');
  quantity.exponent += static_cast<int>(digits.size() - 1 - last);
  digits.erase(last + 1);
}

}  // namespace

const char* UnitSymbol(QuantityDimension dimension) {
  switch (dimension) {
    case QuantityDimension::kVolt:
      return "V";
    case QuantityDimension::kAmpere:
      return "A";
    case QuantityDimension::kSecond:
      return "s";
    case QuantityDimension::kWatt:
      return "W";
    case QuantityDimension::kNone:
      break;
  }
  return "";
}

const char* DimensionName(QuantityDimension dimension) {
  switch (dimension) {
    case QuantityDimension::kVolt:
      return "voltage";
    case QuantityDimension::kAmpere:
      return "current";
    case QuantityDimension::kSecond:
      return "time";
    case QuantityDimension::kWatt:
      return "power";
    case QuantityDimension::kNone:
      break;
  }
  return "number";
}

double Quantity::Value() const {
  const std::string text = digits + "e" + std::to_string(exponent);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return negative ? -value : value;
}

std::string Quantity::TextIn(int unitExponent) const {
  const long long shift = static_cast<long long>(exponent) - unitExponent;
  std::string text = negative ? "-" : "";
  if (shift >= 0) {
    text += digits;
    if (digits != "0") text.append(static_cast<std::size_t>(shift), '0');
    return text;
  }
  const long long integerDigits = static_cast<long long>(digits.size()) + shift;
  if (integerDigits <= 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-integerDigits), '0');
    text += digits;
  } else {
    text += digits.substr(0, static_cast<std::size_t>(integerDigits));
    text += '.';
    text += digits.substr(static_cast<std::size_t>(integerDigits));
  }
  return text;
}

QuantityReading ReadQuantity(std::string_view text) {
  const std::string_view whole = Trimmed(text);
  std::string_view rest = whole;
  Quantity quantity;
  quantity.digits.clear();
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    quantity.negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  std::size_t fractionDigits = 0;
  bool point = false;
  while (!rest.empty() && (IsDigit(rest.front()) || (rest.front() == '.' && !point))) {
    if (rest.front() == '.') {
      point = true;
    } else {
      quantity.digits += rest.front();
      if (point) ++fractionDigits;
    }
    rest.remove_prefix(1);
  }
  if (quantity.digits.empty()) return Refused(whole, "is not a number");

  long long exponent = 0;
  if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
    rest.remove_prefix(1);
    bool negativeExponent = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
      negativeExponent = rest.front() == '-';
      rest.remove_prefix(1);
    }
    std::size_t count = 0;
    while (count < rest.size() && IsDigit(rest[count])) ++count;
    if (count == 0) return Refused(whole, "has an exponent without digits");
    if (count > kExponentDigitsMaximum) return Refused(whole, "is out of range");
    std::from_chars(rest.data(), rest.data() + count, exponent);
    if (negativeExponent) exponent = -exponent;
    rest.remove_prefix(count);
  }

  const std::string_view unitText = Trimmed(rest);
  const std::optional<Unit> unit = ReadUnit(unitText);
  if (!unit) {
    return Refused(whole, "has an unknown unit '" + std::string(unitText) +
                              "' (V, A, s or W, with a prefix p, n, u, µ, m or k)");
  }
  quantity.dimension = unit->dimension;
  exponent += unit->prefixExponent - static_cast<long long>(fractionDigits);
  quantity.exponent = 0;
  Normalise(quantity);
  // Normalise counted the trailing zeros it removed into the exponent.
  exponent += quantity.exponent;
  if (quantity.digits != "0") {
    const long long magnitude = exponent + static_cast<long long>(quantity.digits.size()) - 1;
    if (magnitude > kHighestMagnitude || magnitude < kLowestMagnitude)
      return Refused(whole, "is out of range");
    quantity.exponent = static_cast<int>(exponent);
  }
  return {quantity, ""};
}

}  // namespace semitest
