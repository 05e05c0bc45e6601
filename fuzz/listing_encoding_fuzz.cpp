// Saving a listing in the Japanese code page: whatever the lines hold, every
// line ends in CR LF, nothing is lost without being named, and what is saved
// without complaint reads back as the lines.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/core/listing_file.h"
#include "fuzz_check.h"

namespace {

std::string Cp932ToUtf8(const std::string& bytes) {
  iconv_t handle = iconv_open("UTF-8", "CP932");
  FUZZ_CHECK(handle != reinterpret_cast<iconv_t>(-1), "no CP932 decoder");
  std::string out(bytes.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(handle);
  FUZZ_CHECK(result != static_cast<size_t>(-1), "the saved bytes are not CP932");
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(static_cast<char>(data[i]));
    }
  }
  std::string joined;
  for (const std::string& line : lines) joined += line + "\r\n";

  const semitest::EncodedListing utf8 =
      semitest::EncodeListing(lines, semitest::ListingEncoding::Utf8);
  FUZZ_CHECK(utf8.bytes == joined, "UTF-8 changes the lines");
  FUZZ_CHECK(utf8.unencodable.empty(), "UTF-8 refuses a character");

  const semitest::EncodedListing cp932 =
      semitest::EncodeListing(lines, semitest::ListingEncoding::Cp932);
  FUZZ_CHECK(cp932.bytes.size() >= 2 * lines.size(), "lines lost");
  FUZZ_CHECK(cp932.bytes.ends_with("\r\n"), "the last line has no CR LF");
  for (size_t i = 0; i < cp932.unencodable.size(); ++i) {
    const std::string& character = cp932.unencodable[i];
    FUZZ_CHECK(!character.empty() && character.size() <= 4, "a strange unencodable entry");
    FUZZ_CHECK(joined.find(character) != std::string::npos, "names a character not in the lines");
    FUZZ_CHECK(std::count(cp932.unencodable.begin(), cp932.unencodable.end(), character) == 1,
               "names a character twice");
  }
  // Saved without a question: the file reads back as the lines, exactly.
  if (cp932.unencodable.empty()) {
    FUZZ_CHECK(Cp932ToUtf8(cp932.bytes) == joined, "saved silently, read back differently");
  }
  return 0;
}
