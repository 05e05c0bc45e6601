#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/core/listing_file.h"

namespace semitest {

// Turns the listing's lines into the bytes of a file; may throw (a code page
// the system does not have).
using ListingEncoder = std::function<EncodedListing(const std::vector<std::string>& lines)>;

// The data window's Save: CP932, CR LF after every line.
EncodedListing EncodeAsSaved(const std::vector<std::string>& lines);

// Writes the listing of a run and returns the exit status: `status` when it
// was written, kCliFailed otherwise. Without an output file the lines go to
// `out` in UTF-8 with LF. With one they are written to it through `encode`
// (see WriteOutputFile: a FIFO or a device is written straight);
// when that fails for any reason the reason goes to `err` and the lines to
// `out` instead, so nothing measured is lost.
int WriteListing(const std::vector<std::string>& lines, const std::string& outputFile,
                 std::ostream& out, std::ostream& err, int status,
                 const ListingEncoder& encode = EncodeAsSaved);

}  // namespace semitest
