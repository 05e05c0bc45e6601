// The expressions history list --where takes: what they mean, and that
// anything else is refused with a message saying where and what.
#include "history/core/value_filter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace semitest {
namespace {

using Comparison = ValueCondition::Comparison;
using ::testing::HasSubstr;

TEST(ValueFilterTest, GoodExpressionsReadAsTheirConditions) {
  struct Case {
    const char* text;
    std::vector<ValueCondition> conditions;
  };
  const std::vector<Case> cases{
      {"hFE>150 and n<1.9",
       {{"hFE", Comparison::Greater, 150, 0.5}, {"n", Comparison::Less, 1.9, 0.05}}},
      {"  n <= 1.75  AND  Is>=2e-14 ",
       {{"n", Comparison::LessOrEqual, 1.75, 0.005},
        {"Is", Comparison::GreaterOrEqual, 2e-14, 0.5e-14}}},
      {"Rds(on)=0.25", {{"Rds(on)", Comparison::Equal, 0.25, 0.005}}},
      {"Vce_sat<-0.1", {{"Vce_sat", Comparison::Less, -0.1, 0.05}}},
      {"VA>+1.5E+2", {{"VA", Comparison::Greater, 150, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ValueCondition> parsed = ParseValueConditions(c.text);
    ASSERT_EQ(parsed.size(), c.conditions.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
      EXPECT_EQ(parsed[i].name, c.conditions[i].name);
      EXPECT_EQ(parsed[i].comparison, c.conditions[i].comparison);
      EXPECT_DOUBLE_EQ(parsed[i].number, c.conditions[i].number);
      EXPECT_DOUBLE_EQ(parsed[i].halfStep, c.conditions[i].halfStep);
    }
  }
}

TEST(ValueFilterTest, MalformedExpressionsNameTheProblem) {
  struct Case {
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases{
      {"", "the expression is empty"},
      {"   ", "the expression is empty"},
      {"n<1; DROP TABLE runs", "at character 4: expected 'and' or the end, found ';'"},
      {"n<1 or 1=1", "expected 'and' or the end, found 'or'"},
      {"n<1' OR '1'='1", "at character 4: expected 'and' or the end, found '''"},
      {"n<1 and", "expected a value's name, found the end"},
      {"n<1 and and n>1", "expected a value's name, found 'and'"},
      {"1<n", "at character 1: expected a value's name, found '1<n'"},
      {"n", "expected one of < <= > >= = , found the end"},
      {"n==1", "expected a number after n, found '=1'"},
      {"n!=1", "expected one of < <= > >= = , found '!=1'"},
      {"n<>1", "expected a number after n, found '>1'"},
      {"n<", "expected a number after n, found the end"},
      {"n<abc", "expected a number after n, found 'abc'"},
      {"n<1.9.1", "unexpected '.1' in a number"},
      {"n<1e999", "expected a number after n"},
      {"n<inf", "expected a number after n"},
      {"n<1 andn>2", "expected 'and' or the end, found 'andn>2'"},
      {"n<1)--", "expected 'and' or the end, found ')--'"},
      {"\"n\"<1", "expected a value's name"},
      {"n;<1", "expected one of < <= > >= ="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseValueConditions(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const ValueFilterError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

}  // namespace
}  // namespace semitest
