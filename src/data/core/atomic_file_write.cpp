#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <utility>

#include "data/core/listing_file.h"

namespace semitest {
namespace {

std::string Reason(const std::string& path, int error) {
  return "Cannot write the file \"" + path + "\": " + strerror(error);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A link is replaced by writing its target, so the link itself survives; a
// link whose target does not exist yet creates that target. Follows a chain
// of links link by link (realpath needs the last one to exist). Empty, with
// errno set, for a chain that loops or a link that cannot be read.
std::string ResolveLink(const std::string& path) {
  constexpr int kMostLinks = 40;  // as the kernel allows in one path
  std::string current = path;
  for (int followed = 0; followed <= kMostLinks; ++followed) {
    struct stat info;
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), target, sizeof target - 1);
    if (length < 0) return {};
    const std::string next(target, static_cast<std::size_t>(length));
    current = next.front() == '/' ? next : FolderOf(current) + "/" + next;
  }
  errno = ELOOP;
  return {};
}

std::string TemporaryNameFor(const std::string& target) {
  // Only the start of the name, so a name as long as the folder allows still
  // leaves room for the temporary one.
  constexpr std::size_t kNameStart = 64;
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return FolderOf(target) + "/." + name.substr(0, kNameStart) + ".tmp" + std::to_string(getpid()) +
         "-" + std::to_string(counter++);
}

// The replacement belongs to whoever owned the old file, as far as the
// writer may give it away (root always, others only to a group of theirs).
void KeepOwner(int fd, uid_t owner, gid_t group) {
  if (owner == geteuid() && group == getegid()) return;
  if (fchown(fd, owner, group) == 0) return;
  if (fchown(fd, static_cast<uid_t>(-1), group) != 0) {
    // The file becomes the writer's, as any new file would.
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  AtomicFileWriter writer;
  return writer.Open(path, error) && writer.Write(bytes, error) && writer.Commit(error);
}

bool AtomicFileWriter::Fail(int code, std::string* error) {
  if (error) *error = Reason(path_, code);
  return false;
}

bool AtomicFileWriter::Open(const std::string& path, std::string* error) {
  Abandon();
  path_ = path;
  if (path.empty()) return Fail(ENOENT, error);
  target_ = ResolveLink(path);
  if (target_.empty()) return Fail(errno, error);

  struct stat old;
  targetExists_ = stat(target_.c_str(), &old) == 0;
  if (targetExists_ && S_ISDIR(old.st_mode)) return Fail(EISDIR, error);
  // A pipe or a device would be replaced by a plain file, not written.
  if (targetExists_ && !S_ISREG(old.st_mode)) {
    if (error) *error = "Cannot write the file \"" + path + "\": it is not a plain file";
    return false;
  }
  // A read-only file stays as it is, as an in-place write would have left it.
  if (targetExists_ && access(target_.c_str(), W_OK) != 0) return Fail(errno, error);
  if (targetExists_ && !(old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return Fail(EACCES, error);
  targetMode_ = old.st_mode & 07777;
  targetOwner_ = old.st_uid;
  targetGroup_ = old.st_gid;

  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = TemporaryNameFor(target_);
    fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) {
      const int code = errno;
      temporary_.clear();
      return Fail(code, error);
    }
  }
  if (fd_ < 0) {
    temporary_.clear();
    return Fail(EEXIST, error);
  }
  return true;
}

bool AtomicFileWriter::Write(std::string_view bytes, std::string* error) {
  if (fd_ < 0) return Fail(EBADF, error);
  if (!WriteAll(fd_, bytes)) return Fail(errno, error);
  return true;
}

bool AtomicFileWriter::Commit(std::string* error) {
  if (fd_ < 0) return Fail(EBADF, error);
  int code = 0;
  if (fsync(fd_) != 0) code = errno;
  if (code == 0 && targetExists_) KeepOwner(fd_, targetOwner_, targetGroup_);
  if (code == 0 && targetExists_ && fchmod(fd_, targetMode_) != 0) code = errno;
  const int fd = std::exchange(fd_, -1);
  if (close(fd) != 0 && code == 0) code = errno;
  if (code == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) code = errno;
  if (code != 0) return Fail(code, error);
  temporary_.clear();
  return true;
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace semitest
