#include "cli/listing_file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <optional>
#include <vector>

namespace semitest {
namespace {

// One line of the file as written (CP932 or UTF-8, without its CR LF), as
// the listing's UTF-8 text.
std::string DecodedLine(const std::string& bytes) {
  const std::optional<std::vector<std::string>> lines = DecodeListing(bytes);
  return lines && lines->size() == 1 ? lines->front() : bytes;
}

}  // namespace

ListingFileOutput::ListingFileOutput(std::string path, std::ostream& out, std::ostream& err,
                                     std::function<void()> beforeMessage)
    : path_(std::move(path)), out_(out), err_(err), beforeMessage_(std::move(beforeMessage)) {}

ListingFileOutput::~ListingFileOutput() = default;

bool ListingFileOutput::Open() {
  if (opened_) return true;
  std::string reason;
  try {
    encoder_ = std::make_unique<ListingLineEncoder>(ListingEncoding::Cp932);
  } catch (const std::exception& e) {
    reason = e.what();
  }
  if (encoder_ && IsDeviceOrFifo(path_)) {
    opened_ = straight_.Open(path_, &reason);
  } else if (encoder_) {
    opened_ = file_.Open(path_, &reason);
  }
  if (!opened_) FallBack(reason, nullptr);
  return opened_;
}

bool ListingFileOutput::Write(std::string* reason) {
  return straight_.IsOpen() ? straight_.Write(bytes_, reason) : file_.Write(bytes_, reason);
}

void ListingFileOutput::Append(const std::string& line) {
  if (!onOut_ && Open()) {
    bytes_.clear();
    encoder_->Append(line, bytes_);
    std::string reason;
    if (Write(&reason)) {
      bytesWritten_ += bytes_.size();
      return;
    }
    FallBack(reason, &line);
    return;
  }
  WriteToOut(line);
}

bool ListingFileOutput::Finish() {
  if (onOut_ || !Open()) return false;
  std::string reason;
  if (straight_.IsOpen() ? straight_.Close(&reason) : file_.Commit(&reason)) return true;
  FallBack(reason, nullptr);
  return false;
}

void ListingFileOutput::FallBack(const std::string& reason, const std::string* pendingLine) {
  onOut_ = true;
  if (beforeMessage_) beforeMessage_();
  // What went into a FIFO or a device has gone to its reader.
  const bool restOnly = straight_.IsOpen() && bytesWritten_ > 0;
  err_ << "semitest-cli: could not write " << path_ << ": " << reason << "; the "
       << (restOnly ? "rest of the " : "") << "listing follows on standard output\n"
       << std::flush;
  // The whole lines already in the temporary file, then the one that failed.
  const int fd = file_.TemporaryPath().empty()
                     ? -1
                     : open(file_.TemporaryPath().c_str(), O_RDONLY | O_CLOEXEC);
  std::string line;
  std::uint64_t left = fd >= 0 ? bytesWritten_ : 0;
  char buffer[1 << 16];
  while (left > 0) {
    const ssize_t got = read(fd, buffer, left < sizeof buffer ? left : sizeof buffer);
    if (got <= 0) break;
    left -= static_cast<std::uint64_t>(got);
    for (ssize_t i = 0; i < got; ++i) {
      if (buffer[i] != '\n') {
        line += buffer[i];
        continue;
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      WriteToOut(DecodedLine(line));
      line.clear();
    }
  }
  if (fd >= 0) close(fd);
  file_.Abandon();
  if (pendingLine) WriteToOut(*pendingLine);
}

void ListingFileOutput::WriteToOut(const std::string& line) {
  out_ << line << '\n' << std::flush;
}

}  // namespace semitest
