#include "data/core/recovery_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace semitest {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "semitest-recovery-";
constexpr std::string_view kSuffix = ".txt";
constexpr std::string_view kNewPrefix = ".new-";  // not offered: not locked yet

std::string SystemError(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// The folder and any missing parents, the new ones for the owner only.
bool MakeFolder(const std::string& folder, std::string* error) {
  if (folder.empty()) {
    *error = "no state folder (neither XDG_STATE_HOME nor HOME is set)";
    return false;
  }
  std::string path;
  for (const fs::path& part : fs::path(folder)) {
    path = (fs::path(path) / part).string();
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = SystemError("cannot make the folder " + path);
      return false;
    }
  }
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    *error = "the state folder " + folder + " is not a folder";
    return false;
  }
  return true;
}

std::string UniqueName() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::string(kPrefix) + std::to_string(getpid()) + "-" +
         std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) +
         std::string(kSuffix);
}

std::vector<std::string> ReadLines(int fd) {
  std::string bytes;
  char buffer[65536];
  ssize_t got = 0;
  lseek(fd, 0, SEEK_SET);
  while ((got = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t end = bytes.find('\n', from);
    // A last line without its LF was being written when the program ended.
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

}  // namespace

RecoveryFile::~RecoveryFile() {
  if (fd_ >= 0) close(fd_);
}

bool RecoveryFile::Fail(std::string reason) {
  failed_ = true;
  error_ = std::move(reason);
  return false;
}

bool RecoveryFile::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return Fail(SystemError("cannot write the recovery file " + path_));
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool RecoveryFile::Start(const std::vector<std::string>& lines) {
  Discard();
  std::string error;
  if (!MakeFolder(folder_, &error)) return Fail(error);
  const std::string name = UniqueName();
  // Made under a name nobody offers, locked, then given its name: no other
  // program ever sees it unlocked.
  const std::string fresh = (fs::path(folder_) / (std::string(kNewPrefix) + name)).string();
  const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(SystemError("cannot make the recovery file " + fresh));
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const std::string reason = SystemError("cannot lock the recovery file " + fresh);
    close(fd);
    unlink(fresh.c_str());
    return Fail(reason);
  }
  path_ = (fs::path(folder_) / name).string();
  if (rename(fresh.c_str(), path_.c_str()) != 0) {
    const std::string reason = SystemError("cannot name the recovery file " + path_);
    close(fd);
    unlink(fresh.c_str());
    path_.clear();
    return Fail(reason);
  }
  fd_ = fd;
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).push_back('\n');
  if (!WriteAll(bytes)) return false;
  if (fdatasync(fd_) != 0) return Fail(SystemError("cannot write the recovery file " + path_));
  return true;
}

bool RecoveryFile::Append(std::string_view line) {
  if (failed_) return false;
  if (fd_ < 0 && !Start({})) return false;
  std::string bytes(line);
  bytes.push_back('\n');
  if (!WriteAll(bytes)) return false;
  if (fdatasync(fd_) != 0) return Fail(SystemError("cannot write the recovery file " + path_));
  return true;
}

void RecoveryFile::Discard() {
  if (fd_ >= 0) {
    unlink(path_.c_str());
    close(fd_);
    fd_ = -1;
  }
  path_.clear();
  failed_ = false;
  error_.clear();
}

AbandonedListing::AbandonedListing(std::string path, int lockedFd, std::vector<std::string> lines)
    : path_(std::move(path)), fd_(lockedFd), lines_(std::move(lines)) {}

AbandonedListing::~AbandonedListing() {
  if (fd_ >= 0) close(fd_);
}

AbandonedListing::AbandonedListing(AbandonedListing&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      lines_(std::move(other.lines_)) {}

AbandonedListing& AbandonedListing::operator=(AbandonedListing&& other) noexcept {
  std::swap(path_, other.path_);
  std::swap(fd_, other.fd_);
  std::swap(lines_, other.lines_);
  return *this;
}

void AbandonedListing::Remove() {
  unlink(path_.c_str());
}

std::vector<AbandonedListing> ClaimAbandonedListings(const std::string& folder) {
  struct Found {
    fs::file_time_type written;
    AbandonedListing listing;
  };
  std::vector<Found> found;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) continue;
    const int fd = open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    // Only the user's own regular files: a file planted by someone else is
    // no listing of theirs.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() ||
        flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      continue;
    }
    std::vector<std::string> lines = ReadLines(fd);
    std::error_code timeError;
    const fs::file_time_type written = fs::last_write_time(entry.path(), timeError);
    found.push_back({written, AbandonedListing(entry.path().string(), fd, std::move(lines))});
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.written > b.written; });
  std::vector<AbandonedListing> listings;
  for (Found& each : found) listings.push_back(std::move(each.listing));
  return listings;
}

std::string DefaultRecoveryFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return (fs::path(state) / "semitest").string();
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return (fs::path(home) / ".local" / "state" / "semitest").string();
}

}  // namespace semitest
