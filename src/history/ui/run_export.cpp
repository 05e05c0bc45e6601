#include "history/ui/run_export.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "data/core/listing_file.h"
#include "plot/core/listing_reader.h"
#include "plot/core/plot_csv.h"
#include "plot/render/plot_export.h"

namespace semitest {

QStringList RunExportFilters() {
  return {QStringLiteral("Listing (*.txt *.dat)"), QStringLiteral("CSV (*.csv)"),
          QStringLiteral("Plot (*.png *.svg *.pdf)"), QStringLiteral("all *.*  (*.*)")};
}

bool ExportRun(const RunRecord& run, const std::vector<std::string>& lines, const QString& fileName,
               QString* error) {
  const ListingContext context{run.ch1Range, run.ch2Range};
  const std::string path = QFile::encodeName(fileName).toStdString();
  std::string reason;
  bool written = false;
  if (QFileInfo(fileName).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
    const std::optional<PlotModel> model = ReadListing(lines, context);
    if (!model) {
      reason = "the run holds no measurement to write as CSV";
    } else {
      written = WriteFileAtomically(path, PlotCsv(*model, context), &reason);
    }
  } else if (PlotFormatOf(fileName)) {
    written = WritePlotFile(lines, context, path, &reason);
  } else {
    EncodedListing encoded = EncodeListing(lines, ListingEncoding::Cp932);
    if (!encoded.unencodable.empty()) encoded = EncodeListing(lines, ListingEncoding::Utf8);
    written = WriteFileAtomically(path, encoded.bytes, &reason);
  }
  if (!written && error != nullptr) *error = QString::fromStdString(reason);
  return written;
}

}  // namespace semitest
