#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <stdexcept>

#include "data/core/listing_file.h"

namespace semitest {
namespace {

// Length of the UTF-8 character at the start of `text`; a broken sequence
// counts as its first byte alone, so the bytes after it are still converted.
std::size_t Utf8CharacterLength(const char* text, std::size_t available) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length > available) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

class Cp932Converter {
 public:
  Cp932Converter() : handle_(iconv_open("CP932", "UTF-8")) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("The Japanese code page (CP932) is not available on this system.");
    }
  }
  ~Cp932Converter() { iconv_close(handle_); }
  Cp932Converter(const Cp932Converter&) = delete;
  Cp932Converter& operator=(const Cp932Converter&) = delete;

  // Appends the CP932 form of `text` to `out`; characters without one become
  // '?' and are recorded in `unencodable`.
  void Append(const std::string& text, std::string& out, std::vector<std::string>& unencodable) {
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[1024];
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      // EILSEQ or EINVAL: a character without a CP932 form, or broken UTF-8.
      const std::size_t length = Utf8CharacterLength(in, inLeft);
      std::string character(in, length);
      if (std::find(unencodable.begin(), unencodable.end(), character) == unencodable.end()) {
        unencodable.push_back(std::move(character));
      }
      out.push_back('?');
      in += length;
      inLeft -= length;
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
  }

 private:
  iconv_t handle_;
};

}  // namespace

EncodedListing EncodeListing(const std::vector<std::string>& utf8Lines, ListingEncoding encoding) {
  EncodedListing result;
  if (encoding == ListingEncoding::Utf8) {
    for (const std::string& line : utf8Lines) {
      result.bytes += line;
      result.bytes += "\r\n";
    }
    return result;
  }
  Cp932Converter converter;
  for (const std::string& line : utf8Lines) {
    converter.Append(line, result.bytes, result.unencodable);
    result.bytes += "\r\n";
  }
  return result;
}

}  // namespace semitest
