#include "history/core/value_filter.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace semitest {
namespace {

bool IsNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '(' || c == ')';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

// Half of the last written digit's step: "1.75" 0.005, "150" 0.5, "2e-14" 0.5e-14.
double HalfStep(std::string_view number) {
  const std::size_t exponentAt = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, exponentAt);
  const std::size_t point = mantissa.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  int exponent = 0;
  if (exponentAt != std::string_view::npos) {
    std::string_view digits = number.substr(exponentAt + 1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
  }
  return 0.5 * std::pow(10.0, exponent - decimals);
}

class ConditionParser {
 public:
  explicit ConditionParser(std::string_view text) : text_(text) {}

  std::vector<ValueCondition> Parse() {
    std::vector<ValueCondition> conditions;
    SkipSpaces();
    if (AtEnd()) throw ValueFilterError("the expression is empty");
    conditions.push_back(Condition());
    while (true) {
      SkipSpaces();
      if (AtEnd()) return conditions;
      const std::size_t wordAt = at_;
      const std::string_view word = Word();
      if (word != "and" && word != "AND") {
        at_ = wordAt;
        throw ValueFilterError(Where() + "expected 'and' or the end, found " + Found());
      }
      SkipSpaces();
      conditions.push_back(Condition());
    }
  }

 private:
  bool AtEnd() const { return at_ >= text_.size(); }
  void SkipSpaces() {
    while (!AtEnd() && IsSpace(text_[at_])) ++at_;
  }
  std::string Where() const { return "at character " + std::to_string(at_ + 1) + ": "; }
  std::string Found() const {
    if (AtEnd()) return "the end";
    std::size_t end = at_;
    while (end < text_.size() && !IsSpace(text_[end]) && end - at_ < 20) ++end;
    return "'" + std::string(text_.substr(at_, end - at_)) + "'";
  }
  std::string_view Word() {
    const std::size_t start = at_;
    while (!AtEnd() && IsNameChar(text_[at_])) ++at_;
    if (start == at_) return {};
    at_ = start + (IsNameStart(text_[start]) ? at_ - start : 0);
    return text_.substr(start, at_ - start);
  }

  ValueCondition Condition() {
    ValueCondition condition;
    if (AtEnd() || !IsNameStart(text_[at_]))
      throw ValueFilterError(Where() + "expected a value's name, found " + Found());
    const std::size_t nameAt = at_;
    condition.name = std::string(Word());
    if (condition.name == "and" || condition.name == "AND") {
      at_ = nameAt;
      throw ValueFilterError(Where() + "expected a value's name, found " + Found());
    }
    SkipSpaces();
    condition.comparison = Comparison();
    SkipSpaces();
    const std::size_t start = at_;
    while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(text_[at_])) != 0 ||
                        text_[at_] == '.' || text_[at_] == '-' || text_[at_] == '+'))
      ++at_;
    std::string_view number = text_.substr(start, at_ - start);
    at_ = start;
    if (!number.empty() && number.front() == '+') number.remove_prefix(1), ++at_;
    const char* end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, condition.number);
    if (number.empty() || ec != std::errc() || !std::isfinite(condition.number))
      throw ValueFilterError(Where() + "expected a number after " + condition.name + ", found " +
                             Found());
    at_ += static_cast<std::size_t>(ptr - number.data());
    if (ptr != end) throw ValueFilterError(Where() + "unexpected " + Found() + " in a number");
    condition.halfStep = HalfStep(number);
    return condition;
  }

  ValueCondition::Comparison Comparison() {
    using enum ValueCondition::Comparison;
    const auto take = [&](std::size_t length, ValueCondition::Comparison comparison) {
      at_ += length;
      return comparison;
    };
    const std::string_view rest = text_.substr(at_);
    if (rest.starts_with("<=")) return take(2, LessOrEqual);
    if (rest.starts_with(">=")) return take(2, GreaterOrEqual);
    if (rest.starts_with("<")) return take(1, Less);
    if (rest.starts_with(">")) return take(1, Greater);
    if (rest.starts_with("=")) return take(1, Equal);
    throw ValueFilterError(Where() + "expected one of < <= > >= = , found " + Found());
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<ValueCondition> ParseValueConditions(std::string_view text) {
  return ConditionParser(text).Parse();
}

bool IsValueName(std::string_view name) {
  if (name.empty() || !IsNameStart(name.front())) return false;
  for (const char c : name)
    if (!IsNameChar(c)) return false;
  return true;
}

}  // namespace semitest
