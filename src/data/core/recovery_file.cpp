#include "data/core/recovery_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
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
constexpr auto kSyncInterval = std::chrono::seconds(1);
constexpr std::size_t kReadPiece = 64 * 1024;  // also the tail read for the offer
constexpr std::size_t kLastLineLimit = 4096;

std::string SystemError(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// A folder other users can write to lets them delete or plant recovery
// files; one that is not this user's is no place for their listings.
bool CheckFolderIsOwn(int fd, const std::string& folder, std::string* error) {
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    *error = SystemError("cannot examine the state folder " + folder);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    *error = "the state folder " + folder + " is not a folder";
    return false;
  }
  if (info.st_uid != geteuid()) {
    *error = "the state folder " + folder + " belongs to another user; it is not used";
    return false;
  }
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    *error = "the state folder " + folder + " can be written by other users (mode " + mode +
             "); it is not used until only its owner can (chmod 700)";
    return false;
  }
  return true;
}

// Opens the folder to read it, without waiting on anything; -1 with no
// error when it does not exist, -1 with the reason otherwise.
int OpenOwnFolder(const std::string& folder, std::string* error) {
  const int fd = open(folder.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) *error = SystemError("cannot open the state folder " + folder);
    return -1;
  }
  if (!CheckFolderIsOwn(fd, folder, error)) {
    close(fd);
    return -1;
  }
  return fd;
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
  const int fd = OpenOwnFolder(folder, error);
  if (fd < 0) {
    if (error->empty()) *error = "the state folder " + folder + " is not a folder";
    return false;
  }
  close(fd);
  return true;
}

std::string UniqueName() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::string(kPrefix) + std::to_string(getpid()) + "-" +
         std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) +
         std::string(kSuffix);
}

bool ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset, std::size_t* got) {
  for (;;) {
    const ssize_t read = pread(fd, buffer, size, static_cast<off_t>(offset));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return false;
    *got = static_cast<std::size_t>(read);
    return true;
  }
}

struct Tail {
  std::string lastLine;
  bool hasLines = false;
};

// The last finished line from the file's last piece, not the whole file.
Tail ReadTail(int fd, std::uint64_t size) {
  Tail tail;
  const std::uint64_t from = size > kReadPiece ? size - kReadPiece : 0;
  std::string bytes(static_cast<std::size_t>(size - from), '\0');
  std::size_t got = 0;
  if (!ReadAt(fd, bytes.data(), bytes.size(), from, &got)) return tail;
  bytes.resize(got);
  // Lines that ended before the tail still count as lines.
  tail.hasLines = from > 0;
  const std::size_t end = bytes.rfind('\n');
  if (end == std::string::npos) return tail;
  tail.hasLines = true;
  const std::size_t previous = end == 0 ? std::string::npos : bytes.rfind('\n', end - 1);
  const std::size_t begin = previous == std::string::npos ? 0 : previous + 1;
  const std::size_t length = end - begin;
  const std::size_t kept = std::min(length, kLastLineLimit);
  tail.lastLine = bytes.substr(end - kept, kept);
  return tail;
}

}  // namespace

RecoveryFile::~RecoveryFile() {
  if (fd_ < 0) return;
  Sync();
  close(fd_);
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
    unsynced_ = true;
  }
  return true;
}

bool RecoveryFile::Sync() {
  if (fd_ < 0 || !unsynced_) return true;
  lastSync_ = std::chrono::steady_clock::now();
  if (fdatasync(fd_) != 0) return false;  // tried again, and reported, at the next line
  unsynced_ = false;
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
  const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
  // A restored listing can be large: written in pieces, not copied whole.
  std::string bytes;
  for (const std::string& line : lines) {
    bytes.append(line).push_back('\n');
    if (bytes.size() >= kReadPiece) {
      if (!WriteAll(bytes)) return false;
      bytes.clear();
    }
  }
  if (!WriteAll(bytes)) return false;
  unsynced_ = true;
  if (!Sync()) return Fail(SystemError("cannot write the recovery file " + path_));
  return true;
}

bool RecoveryFile::Append(std::string_view line) {
  if (failed_) return false;
  if (fd_ < 0 && !Start({})) return false;
  std::string bytes(line);
  bytes.push_back('\n');
  if (!WriteAll(bytes)) return false;
  // Syncing every line would cost the disk's latency per point.
  if (std::chrono::steady_clock::now() - lastSync_ >= kSyncInterval && !Sync())
    return Fail(SystemError("cannot write the recovery file " + path_));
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
  unsynced_ = false;
  error_.clear();
}

AbandonedListing::AbandonedListing(std::string path, int lockedFd, std::uint64_t size,
                                   std::string lastLine, bool hasLines)
    : path_(std::move(path)),
      fd_(lockedFd),
      size_(size),
      lastLine_(std::move(lastLine)),
      hasLines_(hasLines) {}

AbandonedListing::~AbandonedListing() {
  if (fd_ >= 0) close(fd_);
}

AbandonedListing::AbandonedListing(AbandonedListing&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      lastLine_(std::move(other.lastLine_)),
      hasLines_(other.hasLines_) {}

AbandonedListing& AbandonedListing::operator=(AbandonedListing&& other) noexcept {
  std::swap(path_, other.path_);
  std::swap(fd_, other.fd_);
  std::swap(size_, other.size_);
  std::swap(lastLine_, other.lastLine_);
  std::swap(hasLines_, other.hasLines_);
  return *this;
}

bool AbandonedListing::ReadLines(const std::function<void(std::string_view)>& each) const {
  std::array<char, kReadPiece> piece{};
  std::string partial;
  std::uint64_t offset = 0;
  for (;;) {
    std::size_t got = 0;
    if (!ReadAt(fd_, piece.data(), piece.size(), offset, &got)) return false;
    if (got == 0) break;
    offset += got;
    std::string_view bytes(piece.data(), got);
    for (std::size_t end = bytes.find('\n'); end != std::string_view::npos;
         end = bytes.find('\n')) {
      if (partial.empty()) {
        each(bytes.substr(0, end));
      } else {
        partial.append(bytes.substr(0, end));
        each(partial);
        partial.clear();
      }
      bytes.remove_prefix(end + 1);
    }
    partial.append(bytes);
  }
  // A last line without its LF was being written when the program ended.
  return true;
}

std::vector<std::string> AbandonedListing::Lines() const {
  std::vector<std::string> lines;
  ReadLines([&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

void AbandonedListing::Remove() {
  unlink(path_.c_str());
}

std::vector<AbandonedListing> ClaimAbandonedListings(const std::string& folder,
                                                     std::string* refusal) {
  std::string problem;
  const int folderFd = OpenOwnFolder(folder, &problem);
  if (folderFd < 0) {
    if (refusal != nullptr) *refusal = problem;
    return {};
  }
  DIR* const entries = fdopendir(folderFd);
  if (entries == nullptr) {
    close(folderFd);
    return {};
  }
  struct Found {
    timespec written;
    AbandonedListing listing;
  };
  std::vector<Found> found;
  while (const dirent* entry = readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) continue;
    // Never waits: a FIFO or device planted under a recovery name would
    // block a plain open.
    const int fd = openat(folderFd, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    // Only the user's own regular files: a file planted by someone else is
    // no listing of theirs.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() ||
        flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      continue;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    Tail tail = ReadTail(fd, size);
    found.push_back({info.st_mtim, AbandonedListing((fs::path(folder) / name).string(), fd, size,
                                                    std::move(tail.lastLine), tail.hasLines)});
  }
  closedir(entries);
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.written.tv_sec != b.written.tv_sec) return a.written.tv_sec > b.written.tv_sec;
    return a.written.tv_nsec > b.written.tv_nsec;
  });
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
