#include "measure/core/generated_at.h"

#include <gtest/gtest.h>
#include <locale.h>

namespace semitest {
namespace {

std::tm FixedTime() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 7;
  t.tm_sec = 9;
  return t;
}

bool LocaleInstalled(const char* name) {
  const locale_t locale = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  freelocale(locale);
  return true;
}

TEST(GeneratedAtFormat, DateTwoBlanksTimeWithoutTimeZone) {
  struct Case {
    const char* date;
    const char* time;
    const char* expected;
  };
  const Case cases[] = {
      {"%m/%d/%y", "%H:%M:%S", "%m/%d/%y  %H:%M:%S"},
      {"%d.%m.%Y", "%T %Z", "%d.%m.%Y  %T"},
      {"%Y/%m/%d", "%Z %H:%M:%S", "%Y/%m/%d  %H:%M:%S"},
      {"%d/%m/%Y", "%I:%M:%S %p %z", "%d/%m/%Y  %I:%M:%S %p"},
      {"%d", "%H%%Z", "%d  %H%%Z"},  // a literal "%Z" text stays
  };
  for (const Case& c : cases) EXPECT_EQ(GeneratedAtFormat(c.date, c.time), c.expected) << c.time;
}

TEST(GeneratedAtText, ShortDateAndLongTimeOfTheLocale) {
  EXPECT_EQ(GeneratedAtText(FixedTime(), "C"), "03/05/24  14:07:09");
  // A locale that is not installed reads as "C".
  EXPECT_EQ(GeneratedAtText(FixedTime(), "xx_NOWHERE.UTF-8"), "03/05/24  14:07:09");
  if (!LocaleInstalled("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  EXPECT_EQ(GeneratedAtText(FixedTime(), "de_DE.UTF-8"), "05.03.2024  14:07:09");
}

}  // namespace
}  // namespace semitest
