#pragma once

#include <functional>
#include <string_view>

namespace semitest {

inline constexpr const char kNoDisplayMessage[] =
    "semitest: no display found; semitest-cli runs measurements without one "
    "(semitest-cli --help)";

// Reads an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// Whether the windows have somewhere to appear: an X11 or Wayland display, or
// a Qt platform that needs none (offscreen, minimal, vnc, ...) chosen by
// `platformArgument` (the -platform option) or else QT_QPA_PLATFORM. Asked
// before Qt starts, which would otherwise abort without a display.
bool DisplayAvailable(const EnvironmentLookup& environment, std::string_view platformArgument = {});

}  // namespace semitest
