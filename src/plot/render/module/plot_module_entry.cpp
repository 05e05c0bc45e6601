// The drawing module semitest-cli loads for --plot (see plot_drawing_module.h).
#include <QString>
#include <exception>
#include <optional>
#include <string_view>

#include "plot/core/plot_drawing_module.h"
#include "plot/render/plot_export.h"

extern "C" __attribute__((visibility("default"))) bool semitest_draw_plot_1(
    const semitest::PlotModel* model, const char* format, int width, int height,
    std::string* picture, std::string* error) {
  try {
    const std::optional<semitest::PlotFormat> known =
        semitest::PlotFormatOf(QStringLiteral("picture.") + QString::fromUtf8(format));
    if (!known) {
      *error = std::string("no picture format ") + format;
      return false;
    }
    return semitest::DrawPlotPicture(model, *known, width > 0 ? width : semitest::kPlotWidth,
                                     height > 0 ? height : semitest::kPlotHeight, picture, error);
  } catch (const std::exception& e) {
    *error = e.what();
    return false;
  }
}

// The runner finds the entry point by this name.
static_assert(std::string_view(semitest::kPlotModuleEntryName) == "semitest_draw_plot_1");
