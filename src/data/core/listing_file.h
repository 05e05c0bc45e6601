#pragma once

#include <memory>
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

// EncodeListing one line at a time, for a listing written as it is measured:
// the same bytes, without holding the lines. Throws, as EncodeListing does,
// when the system lacks the code page.
class ListingLineEncoder {
 public:
  explicit ListingLineEncoder(ListingEncoding encoding);
  ~ListingLineEncoder();
  ListingLineEncoder(const ListingLineEncoder&) = delete;
  ListingLineEncoder& operator=(const ListingLineEncoder&) = delete;

  // Appends the line's bytes and its CR LF to `out`.
  void Append(const std::string& utf8Line, std::string& out);
  const std::vector<std::string>& Unencodable() const { return unencodable_; }

 private:
  class Cp932;
  std::unique_ptr<Cp932> cp932_;  // nullptr for UTF-8
  std::vector<std::string> unencodable_;
};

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

// WriteFileAtomically in parts, for a file too long to hold in memory: Open
// checks the target and makes the temporary file, Write appends to it, Commit
// puts it in place. A writer that is not committed (a failed write, an
// exception, a run that ends without its file) removes its temporary file and
// leaves the old file as it was. After a failed Write or Commit the bytes
// written so far stay in the temporary file until Abandon (or the writer's
// end), so a caller can still read them back.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter() { Abandon(); }
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Each returns false with a readable reason in *error.
  bool Open(const std::string& path, std::string* error);
  bool Write(std::string_view bytes, std::string* error);
  bool Commit(std::string* error);
  // Removes the temporary file; the target is left as it was.
  void Abandon();

  bool IsOpen() const { return fd_ >= 0; }
  // Where the bytes written so far are until Commit or Abandon.
  const std::string& TemporaryPath() const { return temporary_; }

 private:
  bool Fail(int code, std::string* error);

  std::string path_;
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  bool targetExists_ = false;
  unsigned targetMode_ = 0;
  unsigned targetOwner_ = 0;
  unsigned targetGroup_ = 0;
};

}  // namespace semitest
