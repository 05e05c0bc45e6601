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

// Whether `file` is a character device or a FIFO: no temporary file can
// replace those, so they are written straight.
bool IsDeviceOrFifo(const std::string& file);

// A device or a FIFO written straight, in parts. Opening a FIFO waits for its
// reader; a stop signal ends the wait. Each returns false with a reason.
class StraightFileWriter {
 public:
  StraightFileWriter() = default;
  ~StraightFileWriter();
  StraightFileWriter(const StraightFileWriter&) = delete;
  StraightFileWriter& operator=(const StraightFileWriter&) = delete;

  bool Open(const std::string& file, std::string* reason);
  bool Write(std::string_view bytes, std::string* reason);
  bool Close(std::string* reason);
  bool IsOpen() const { return fd_ >= 0; }

 private:
  bool Fail(int code, std::string* reason);

  std::string file_;
  int fd_ = -1;
};

// Writes `bytes` to `file`: to `out` for "-", straight into a character
// device or a FIFO (no temporary file can replace those), and through a
// temporary file renamed into place otherwise. false with a reason.
bool WriteOutputFile(const std::string& file, std::string_view bytes, std::ostream& out,
                     std::string* reason);

}  // namespace semitest
