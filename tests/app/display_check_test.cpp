#include "app/core/display_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace semitest {
namespace {

TEST(DisplayAvailable, NeedsADisplayOrAPlatformWithoutOne) {
  struct Case {
    std::map<std::string, std::string> environment;
    const char* platformArgument;
    bool expected;
  };
  const Case cases[] = {
      {{}, "", false},
      {{{"DISPLAY", ":0"}}, "", true},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, "", true},
      {{{"DISPLAY", ""}}, "", false},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, "", true},
      {{{"QT_QPA_PLATFORM", "minimal"}}, "", true},
      {{{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, "", true},
      {{{"QT_QPA_PLATFORM", "xcb"}}, "", false},
      {{{"QT_QPA_PLATFORM", "wayland;xcb"}}, "", false},
      {{{"QT_QPA_PLATFORM", "wayland;offscreen"}}, "", true},
      {{}, "offscreen", true},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, "xcb", false},  // -platform wins
  };
  for (const Case& c : cases) {
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(DisplayAvailable(lookup, c.platformArgument), c.expected)
        << "-platform '" << c.platformArgument << "', " << c.environment.size() << " variables";
  }
}

}  // namespace
}  // namespace semitest
