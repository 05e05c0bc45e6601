#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace semitest {

// Measured-data files: the Japanese Windows code page (CP932, "Windows-31J")
// by default, UTF-8 when the operator chooses it for characters CP932 lacks.
enum class ListingEncoding { Cp932, Utf8 };

struct EncodedListing {
  std::string bytes;  // every line followed by CR LF, the last one too
  std::vector<std::string>
      unencodable;  // UTF-8 characters the code page cannot hold (empty for Utf8)
};

// Encodes UTF-8 lines. A character CP932 cannot hold is written as '?' and
// listed once in `unencodable`, in order of first appearance, so the caller
// can refuse to write a lossy file.
EncodedListing EncodeListing(const std::vector<std::string>& utf8Lines, ListingEncoding encoding);

// The lines of a listing file: UTF-8 when the bytes are valid UTF-8 (a
// byte-order mark is dropped), CP932 otherwise; CR LF or LF ends a line.
// nullopt when the bytes are neither (or hold a NUL: not a text file).
std::optional<std::vector<std::string>> DecodeListing(std::string_view bytes);

// Writes through a temporary file in the same folder and renames it into place, so a
// failed write leaves any old file intact; the new file keeps the old one's owner and
// permissions. A link is followed (one whose target does not exist creates that target);
// a folder, pipe or device is refused, not replaced. A write that fails, a full disk or
// a file-size limit included (with SIGXFSZ ignored), leaves no temporary file behind.
// false with a readable reason in *error.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace semitest
