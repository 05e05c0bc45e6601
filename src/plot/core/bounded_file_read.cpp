#include "plot/core/bounded_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace semitest {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

std::nullopt_t Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return std::nullopt;
}

std::string TooLarge(std::size_t limit) {
  return "it is larger than " + MegabytesText(limit) + ", the most this program reads";
}

}  // namespace

std::string MegabytesText(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit,
                                           std::string* error) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) return Fail(error, std::strerror(errno));
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return Fail(error, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return Fail(error, "it is not a regular file");
  if (status.st_size < 0 || static_cast<unsigned long long>(status.st_size) > limit)
    return Fail(error, TooLarge(limit));

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  std::string chunk(kChunkBytes, '\0');
  for (;;) {
    const ssize_t got = ::read(file.Get(), chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return Fail(error, std::strerror(errno));
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > limit) return Fail(error, TooLarge(limit));
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace semitest
