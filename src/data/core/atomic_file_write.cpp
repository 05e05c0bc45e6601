#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>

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
void KeepOwner(int fd, const struct stat& old) {
  if (old.st_uid == geteuid() && old.st_gid == getegid()) return;
  if (fchown(fd, old.st_uid, old.st_gid) == 0) return;
  if (fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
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
  auto failWith = [&](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  auto fail = [&](int code) { return failWith(Reason(path, code)); };
  if (path.empty()) return fail(ENOENT);
  const std::string target = ResolveLink(path);
  if (target.empty()) return fail(errno);

  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return fail(EISDIR);
  // A pipe or a device would be replaced by a plain file, not written.
  if (exists && !S_ISREG(old.st_mode)) {
    return failWith("Cannot write the file \"" + path + "\": it is not a plain file");
  }
  // A read-only file stays as it is, as an in-place write would have left it.
  if (exists && access(target.c_str(), W_OK) != 0) return fail(errno);
  if (exists && !(old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return fail(EACCES);

  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryNameFor(target);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail(errno);
  }
  if (fd < 0) return fail(EEXIST);

  int code = 0;
  if (!WriteAll(fd, bytes) || fsync(fd) != 0) code = errno;
  if (code == 0 && exists) KeepOwner(fd, old);
  if (code == 0 && exists && fchmod(fd, old.st_mode & 07777) != 0) code = errno;
  if (close(fd) != 0 && code == 0) code = errno;
  if (code == 0 && rename(temporary.c_str(), target.c_str()) != 0) code = errno;
  if (code != 0) {
    unlink(temporary.c_str());
    return fail(code);
  }
  return true;
}

}  // namespace semitest
