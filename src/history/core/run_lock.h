#pragma once

#include <cstdint>
#include <string>

namespace semitest {

// The lock a program holds on the run it writes: an flock'ed file per run in
// a folder beside the database. The system drops the lock when the program
// ends in any way, so a run whose lock can be taken has lost its writer.
class RunLock {
 public:
  RunLock() = default;
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  // The folder of the lock files for `databasePath`.
  static std::string FolderFor(const std::string& databasePath);

  // Takes the lock of run `id`, creating the folder as needed. false with a
  // reason when the file cannot be made or another program holds it.
  bool Acquire(const std::string& databasePath, std::int64_t id, std::string* reason);
  // Removes the file and drops the lock.
  void Release();
  bool Held() const { return fd_ >= 0; }

  // Whether no running program holds the lock of run `id`. When so, the
  // lock is taken (and the file removed at Release) so that only one caller
  // acts on the abandoned run at a time.
  bool AcquireIfAbandoned(const std::string& databasePath, std::int64_t id);

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace semitest
