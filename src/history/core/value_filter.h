#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace semitest {

// One comparison of an extracted value with a number: "hFE>150".
struct ValueCondition {
  enum class Comparison { Less, LessOrEqual, Greater, GreaterOrEqual, Equal };
  std::string name;
  Comparison comparison = Comparison::Equal;
  double number = 0;
  // Equal matches the values that round to `number` at the digits written:
  // "n=1.75" is 1.745 <= n < 1.755.
  double halfStep = 0;

  friend bool operator==(const ValueCondition&, const ValueCondition&) = default;
};

// What is wrong with a value expression, for the operator.
class ValueFilterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "hFE>150 and n<1.9": comparisons (< <= > >= =) of a value's name with a
// number, joined by "and". Names start with a letter and hold letters,
// digits, '_' and parentheses ("Rds(on)"). Throws ValueFilterError.
std::vector<ValueCondition> ParseValueConditions(std::string_view text);

// Whether `name` can name a value in an expression or a sort.
bool IsValueName(std::string_view name);

}  // namespace semitest
