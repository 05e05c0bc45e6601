#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "plot/core/plot_model.h"

class QCustomPlot;

namespace semitest {

// The picture formats of the plot, by file name extension.
enum class PlotFormat { Png, Svg, Pdf };
std::optional<PlotFormat> PlotFormatOf(const QString& fileName);

// The size plots are written at when no window gives one, in pixels (points
// for PDF).
inline constexpr int kPlotWidth = 900;
inline constexpr int kPlotHeight = 600;

// Writes the plot in the format of the file's extension, through a temporary
// file, so a failed write leaves no half-written picture. false with a
// readable reason in *error.
bool SavePlot(QCustomPlot& plot, const QString& fileName, int width, int height, QString* error);

// Writes `bytes` (say a CSV) through a temporary file; false with a reason.
bool SaveBytes(const QString& fileName, const std::string& bytes, QString* error);

// Draws `model` (nullptr: empty axes) offscreen at `width` x `height` and
// makes the picture in `format` into *picture. Creates the application object
// as WritePlotFile does. false with a reason.
bool DrawPlotPicture(const PlotModel* model, PlotFormat format, int width, int height,
                     std::string* picture, std::string* error);

// For semitest-cli --plot: draws the listing `lines` offscreen at `width` x
// `height` and makes the picture in `format` into *picture. Creates the
// application object as WritePlotFile does. false with a reason.
bool DrawPlotPicture(const std::vector<std::string>& lines, const ListingContext& context,
                     PlotFormat format, int width, int height, std::string* picture,
                     std::string* error);

// For semitest-cli --plot: draws the listing `lines` offscreen and writes the
// picture. Creates the application object on Qt's offscreen platform when
// there is none, so no display is needed. false with a reason.
bool WritePlotFile(const std::vector<std::string>& lines, const ListingContext& context,
                   const std::string& fileName, std::string* error);

}  // namespace semitest
