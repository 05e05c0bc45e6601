#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "cli/output_files.h"
#include "data/core/listing_file.h"

namespace semitest {

// The -o file of a measurement, written line by line as the run measures:
// encoded as the data window saves it (CP932, CR LF) into a temporary file
// that takes the file's place when the run ends, so a long run holds none of
// its lines in memory and a run that ends half-way leaves no half-written
// file. A FIFO or a device is written straight, line by line, instead. When
// the file cannot be written (a full disk, a name the system
// refuses, no code page) the reason goes to `err` at once, the lines written
// so far are read back onto `out`, and the rest of the listing follows there
// as it is measured: nothing measured is lost.
class ListingFileOutput {
 public:
  // `beforeMessage` runs before a message goes to `err` (clears a progress line).
  ListingFileOutput(std::string path, std::ostream& out, std::ostream& err,
                    std::function<void()> beforeMessage = nullptr);
  ~ListingFileOutput();  // without Finish the old file stays as it was
  ListingFileOutput(const ListingFileOutput&) = delete;
  ListingFileOutput& operator=(const ListingFileOutput&) = delete;

  void Append(const std::string& line);
  // The run measured: the file takes its place. false when the listing went
  // to `out` instead.
  bool Finish();

 private:
  bool Open();
  bool Write(std::string* reason);
  void FallBack(const std::string& reason, const std::string* pendingLine);
  void WriteToOut(const std::string& line);

  std::string path_;
  std::ostream& out_;
  std::ostream& err_;
  std::function<void()> beforeMessage_;
  AtomicFileWriter file_;
  StraightFileWriter straight_;  // a FIFO or a device
  bool opened_ = false;
  std::unique_ptr<ListingLineEncoder> encoder_;
  std::string bytes_;               // one encoded line, its buffer reused
  std::uint64_t bytesWritten_ = 0;  // of whole lines, in the temporary file
  bool onOut_ = false;              // the file failed: lines go to `out`
};

}  // namespace semitest
