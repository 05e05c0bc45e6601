#include "history/core/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace semitest {
namespace {

std::string LockPath(const std::string& databasePath, std::int64_t id) {
  return RunLock::FolderFor(databasePath) + "/run-" + std::to_string(id) + ".lock";
}

}  // namespace

RunLock::~RunLock() {
  Release();
}

std::string RunLock::FolderFor(const std::string& databasePath) {
  return databasePath + ".locks";
}

bool RunLock::Acquire(const std::string& databasePath, std::int64_t id, std::string* reason) {
  Release();
  std::error_code error;
  std::filesystem::create_directories(FolderFor(databasePath), error);
  const std::string path = LockPath(databasePath, id);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (reason) *reason = "cannot create the lock file " + path + ": " + std::strerror(errno);
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (reason) *reason = "the run's lock file " + path + " is held by another program";
    close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

void RunLock::Release() {
  if (fd_ < 0) return;
  unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  path_.clear();
}

bool RunLock::AcquireIfAbandoned(const std::string& databasePath, std::int64_t id) {
  Release();
  const std::string path = LockPath(databasePath, id);
  // A missing file (a writer gone before the folder could be written, or
  // one already cleaned up) is abandoned too: open creates it.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return access(RunLock::FolderFor(databasePath).c_str(), F_OK) != 0;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

}  // namespace semitest
