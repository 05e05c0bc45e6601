#pragma once

#include <string>

#include "plot/core/plot_model.h"

namespace semitest {

// semitest-cli draws --plot pictures with Qt, which it loads only when asked
// for a picture: the drawing code is a module (a shared library built beside
// the runner) with one entry point of this type. It draws `model` (nullptr:
// a listing that is not one of the six, drawn as empty axes) offscreen at
// `width` x `height` in `format` ("png", "svg" or "pdf") into *picture;
// false with a reason in *error.
using PlotModuleEntry = bool (*)(const PlotModel* model, const char* format, int width, int height,
                                 std::string* picture, std::string* error);

// The entry point's symbol; its version changes with the type above.
inline constexpr const char* kPlotModuleEntryName = "semitest_draw_plot_1";

// The module's file name, beside the runner.
inline constexpr const char* kPlotModuleFileName = "semitest-cli-plot.so";

// The variable that names another module file (tests, an installed runner).
inline constexpr const char* kPlotModuleVariable = "SEMITEST_CLI_PLOT_MODULE";

}  // namespace semitest
