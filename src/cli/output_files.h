#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/cli_options.h"

namespace semitest {

// The file name that stands for standard output.
inline constexpr std::string_view kStandardOutputName = "-";

// Whether an output option may be "-": those whose content is made at the
// end of a run from its listing.
bool MayGoToStandardOutput(std::string_view option);

// What is wrong with the files a run would write (-o, --trace, --plot,
// --csv) before anything is touched: "-" where it cannot stand, more than one
// "-", a "-" while the listing itself goes to standard output, a missing
// folder, one file named twice, a file that is the controller library the run
// loads (by device and inode when it exists, and by its resolved name).
// nullopt when nothing is.
std::optional<std::string> OutputFilesProblem(const CliOptions& options);

// Writes `bytes` to `file`: to `out` for "-", straight into a character
// device or a FIFO (no temporary file can replace those), and through a
// temporary file renamed into place otherwise. false with a reason.
bool WriteOutputFile(const std::string& file, std::string_view bytes, std::ostream& out,
                     std::string* reason);

}  // namespace semitest
