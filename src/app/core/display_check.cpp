#include "app/core/display_check.h"

#include <string>

namespace semitest {
namespace {

bool IsSet(const char* value) {
  return value != nullptr && *value != '\0';
}

// A platform that draws on an X11 or Wayland display (plugin options after ':').
bool NeedsADisplay(std::string_view platform) {
  platform = platform.substr(0, platform.find(':'));
  return platform.empty() || platform == "xcb" || platform.starts_with("wayland");
}

}  // namespace

bool DisplayAvailable(const EnvironmentLookup& environment, std::string_view platformArgument) {
  if (IsSet(environment("DISPLAY")) || IsSet(environment("WAYLAND_DISPLAY"))) return true;
  std::string_view platforms = platformArgument;
  const char* fromEnvironment = environment("QT_QPA_PLATFORM");
  if (platforms.empty() && IsSet(fromEnvironment)) platforms = fromEnvironment;
  // Qt tries a list such as "wayland;xcb" in order.
  while (!platforms.empty()) {
    const std::size_t end = platforms.find(';');
    if (!NeedsADisplay(platforms.substr(0, end))) return true;
    if (end == std::string_view::npos) break;
    platforms.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace semitest
