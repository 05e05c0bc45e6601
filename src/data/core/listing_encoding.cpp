#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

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

// One direction of iconv.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("The Japanese code page (CP932) is not available on this system.");
    }
  }
  ~Iconv() { iconv_close(handle_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts as much of `in` as converts, appending to `out`; returns false
  // at the first byte sequence that does not (`in` then starts with it).
  bool Convert(std::string_view& in, std::string& out) {
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    bool complete = true;
    while (inLeft > 0) {
      char buffer[1024];
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      complete = false;  // EILSEQ or EINVAL
      break;
    }
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    in = std::string_view(inPtr, inLeft);
    return complete;
  }

 private:
  iconv_t handle_;
};

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class Cp932Converter {
 public:
  // Appends the CP932 form of `text` to `out`. A character without one, or
  // one whose CP932 bytes read back as another character (the system's table
  // maps, say, "¥" to the byte of "\\" and "〜" to "～"), becomes '?' and is
  // recorded in `unencodable`: nothing changes silently.
  void Append(const std::string& text, std::string& out, std::vector<std::string>& unencodable) {
    std::string whole;
    std::string_view rest = text;
    if (encode_.Convert(rest, whole) && (IsAscii(text) || ReadsBackAs(whole, text))) {
      out += whole;
      return;
    }
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t length = Utf8CharacterLength(text.data() + at, text.size() - at);
      const std::string character = text.substr(at, length);
      at += length;
      std::string bytes;
      std::string_view in = character;
      if (encode_.Convert(in, bytes) && ReadsBackAs(bytes, character)) {
        out += bytes;
        continue;
      }
      if (std::find(unencodable.begin(), unencodable.end(), character) == unencodable.end()) {
        unencodable.push_back(character);
      }
      out.push_back('?');
    }
  }

 private:
  bool ReadsBackAs(const std::string& cp932, const std::string& utf8) {
    std::string decoded;
    std::string_view in = cp932;
    return decode_.Convert(in, decoded) && decoded == utf8;
  }

  Iconv encode_{"CP932", "UTF-8"};
  Iconv decode_{"UTF-8", "CP932"};
};

}  // namespace

class ListingLineEncoder::Cp932 : public Cp932Converter {};

ListingLineEncoder::ListingLineEncoder(ListingEncoding encoding)
    : cp932_(encoding == ListingEncoding::Cp932 ? std::make_unique<Cp932>() : nullptr) {}

ListingLineEncoder::~ListingLineEncoder() = default;

void ListingLineEncoder::Append(const std::string& utf8Line, std::string& out) {
  if (cp932_) {
    cp932_->Append(utf8Line, out, unencodable_);
  } else {
    out += utf8Line;
  }
  out += "\r\n";
}

EncodedListing EncodeListing(const std::vector<std::string>& utf8Lines, ListingEncoding encoding) {
  EncodedListing result;
  ListingLineEncoder encoder(encoding);
  for (const std::string& line : utf8Lines) encoder.Append(line, result.bytes);
  result.unencodable = encoder.Unencodable();
  return result;
}

}  // namespace semitest
