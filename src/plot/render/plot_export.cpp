#include "plot/render/plot_export.h"

#include <qcustomplot.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <memory>

#include "data/core/listing_file.h"
#include "plot/core/listing_reader.h"
#include "plot/render/plot_renderer.h"

namespace semitest {
namespace {

QByteArray Picture(QCustomPlot& plot, PlotFormat format, int width, int height) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  switch (format) {
    case PlotFormat::Png:
      plot.toPixmap(width, height).save(&buffer, "PNG");
      break;
    case PlotFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(QSize(width, height));
      svg.setViewBox(QRect(0, 0, width, height));
      svg.setTitle(QStringLiteral("semitest plot"));
      QCPPainter painter(&svg);
      painter.setMode(QCPPainter::pmVectorized);
      painter.setMode(QCPPainter::pmNoCaching);
      plot.toPainter(&painter, width, height);
      painter.end();
      break;
    }
    case PlotFormat::Pdf: {
      QPdfWriter pdf(&buffer);
      pdf.setCreator(QStringLiteral("semitest"));
      pdf.setResolution(72);  // one device pixel per point
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
      QCPPainter painter(&pdf);
      painter.setMode(QCPPainter::pmVectorized);
      painter.setMode(QCPPainter::pmNoCaching);
      plot.toPainter(&painter, width, height);
      painter.end();
      break;
    }
  }
  return buffer.data();
}

// Creates the application object the plot's widgets need, on the offscreen
// platform; none is made when one exists.
class OffscreenApplication {
 public:
  OffscreenApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Where Qt would fall back to anyway, without its warning about it.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
      qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8() + "/runtime-" +
                                     QByteArray::number(static_cast<qulonglong>(getuid())));
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[13] = "semitest-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

}  // namespace

std::optional<PlotFormat> PlotFormatOf(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("png")) return PlotFormat::Png;
  if (suffix == QLatin1String("svg")) return PlotFormat::Svg;
  if (suffix == QLatin1String("pdf")) return PlotFormat::Pdf;
  return std::nullopt;
}

bool SaveBytes(const QString& fileName, const std::string& bytes, QString* error) {
  std::string reason;
  if (WriteFileAtomically(fileName.toStdString(), bytes, &reason)) return true;
  if (error != nullptr) *error = QString::fromStdString(reason);
  return false;
}

bool SavePlot(QCustomPlot& plot, const QString& fileName, int width, int height, QString* error) {
  const std::optional<PlotFormat> format = PlotFormatOf(fileName);
  if (!format) {
    if (error != nullptr)
      *error = QStringLiteral("%1: the picture is written as .png, .svg or .pdf").arg(fileName);
    return false;
  }
  const QByteArray bytes = Picture(plot, *format, width, height);
  if (bytes.isEmpty()) {
    if (error != nullptr)
      *error = QStringLiteral("%1: the picture could not be made").arg(fileName);
    return false;
  }
  return SaveBytes(fileName, bytes.toStdString(), error);
}

bool DrawPlotPicture(const std::vector<std::string>& lines, const ListingContext& context,
                     PlotFormat format, int width, int height, std::string* picture,
                     std::string* error) {
  ListingReader reader(context);
  for (const std::string& line : lines) reader.Feed(line);
  return DrawPlotPicture(reader.Recognised() ? &reader.Model() : nullptr, format, width, height,
                         picture, error);
}

bool DrawPlotPicture(const PlotModel* model, PlotFormat format, int width, int height,
                     std::string* picture, std::string* error) {
  OffscreenApplication app;
  QCustomPlot plot;
  plot.resize(width, height);
  PlotRenderer renderer(plot);
  if (model != nullptr) {
    renderer.ApplyAxes(*model);
    renderer.SetTitle(QString::fromStdString(PlotTitle(*model)));
    renderer.UpdateCurrent(model);
  }
  renderer.FitAxes();
  const QByteArray bytes = Picture(plot, format, width, height);
  if (bytes.isEmpty()) {
    if (error != nullptr) *error = "the picture could not be made";
    return false;
  }
  if (picture != nullptr) *picture = bytes.toStdString();
  return true;
}

bool WritePlotFile(const std::vector<std::string>& lines, const ListingContext& context,
                   const std::string& fileName, std::string* error) {
  const std::optional<PlotFormat> format = PlotFormatOf(QString::fromStdString(fileName));
  if (!format) {
    if (error != nullptr) *error = fileName + ": the picture is written as .png, .svg or .pdf";
    return false;
  }
  std::string picture;
  if (!DrawPlotPicture(lines, context, *format, kPlotWidth, kPlotHeight, &picture, error))
    return false;
  return WriteFileAtomically(fileName, picture, error);
}

}  // namespace semitest
