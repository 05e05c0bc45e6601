#pragma once

#include <QString>
#include <string>
#include <vector>

#include "history/core/run_record.h"

namespace semitest {

// Writes a recorded run to `fileName`, by its extension: .csv the points as
// the graph exports them, .png/.svg/.pdf the plot, anything else the listing
// as the data window saves it (in the Japanese code page, or in UTF-8 when
// that cannot hold a character). Written through a temporary file, so a
// failure leaves no half-written file. false with a reason in *error.
bool ExportRun(const RunRecord& run, const std::vector<std::string>& lines, const QString& fileName,
               QString* error);

// The file dialog's filters for ExportRun, listing first.
QStringList RunExportFilters();

}  // namespace semitest
