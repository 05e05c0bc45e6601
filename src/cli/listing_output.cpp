#include "cli/listing_output.h"

#include <exception>

#include "cli/output_files.h"
#include "cli/run_cli.h"

namespace semitest {
namespace {

// false when the stream could not take the lines (a closed pipe, a full disk).
bool WriteLines(const std::vector<std::string>& lines, std::ostream& out) {
  for (const std::string& line : lines) out << line << '\n';
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

EncodedListing EncodeAsSaved(const std::vector<std::string>& lines) {
  return EncodeListing(lines, ListingEncoding::Cp932);
}

int WriteListing(const std::vector<std::string>& lines, const std::string& outputFile,
                 std::ostream& out, std::ostream& err, int status, const ListingEncoder& encode) {
  if (outputFile.empty()) {
    if (WriteLines(lines, out)) return status;
    err << "semitest-cli: could not write the listing to standard output\n";
    return kCliFailed;
  }
  std::string reason;
  try {
    if (WriteOutputFile(outputFile, encode(lines).bytes, out, &reason)) return status;
  } catch (const std::exception& e) {
    reason = e.what();
  }
  err << "semitest-cli: could not write " << outputFile << ": " << reason
      << "; the listing follows on standard output\n";
  WriteLines(lines, out);
  return kCliFailed;
}

}  // namespace semitest
