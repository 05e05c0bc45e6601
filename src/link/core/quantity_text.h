#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace semitest {

// What a quantity measures, by the unit written after its number.
enum class QuantityDimension {
  kNone,    // a bare number
  kVolt,    // V
  kAmpere,  // A
  kSecond,  // s
  kWatt     // W
};

// "V", "A", "s", "W"; "" for a bare number.
const char* UnitSymbol(QuantityDimension dimension);
// "voltage", "current", "time", "power"; "number" for a bare number.
const char* DimensionName(QuantityDimension dimension);

// A number read from a text, kept as the exact decimal that was written:
// value = sign * digits * 10^exponent, in the SI unit of its dimension (the
// prefix already applied), so converting it into another unit never rounds.
struct Quantity {
  bool negative = false;
  std::string digits = "0";  // no leading or trailing zeros; "0" for zero
  int exponent = 0;          // the power of ten of the last digit
  QuantityDimension dimension = QuantityDimension::kNone;

  // The value in the SI unit (V, A, s, W), correctly rounded to a double.
  double Value() const;
  // The value in units of 10^unitExponent of the SI unit (-3 for mA, -6 for
  // µA, 0 for V), as plain decimal digits without an exponent or trailing
  // zeros: "-0.5", "2000", "20". Zero keeps the sign it was written with.
  std::string TextIn(int unitExponent) const;
};

// The result of reading a quantity text: the quantity, or why the text is not
// one (an English phrase naming the text, for a message).
struct QuantityReading {
  std::optional<Quantity> quantity;
  std::string error;
};

// Reads "-0.5", "-500mV", "2 mA", "20uA", "20µA", "1e-3A", "2.5E3mV", "0.5s":
// blanks around the text and between number and unit, an optional sign, an
// optional exponent, '.' as the decimal separator; a prefix p, n, u, µ (U+00B5
// or U+03BC), m or k, then V, A, s or W. A prefix needs a unit after it.
// Magnitudes from 1e-24 to 1e24 (and zero) are accepted.
QuantityReading ReadQuantity(std::string_view text);

}  // namespace semitest
