#include "cli/local_time_text.h"

#include <cstdio>

namespace semitest {

std::string GeneratedAtText(const std::tm& t) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d  %d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

std::string LocalGeneratedAtText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return GeneratedAtText(local);
}

}  // namespace semitest
