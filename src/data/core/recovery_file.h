#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace semitest {

// The recovery copy of the listing a run is writing, so a crash, a kill or a
// power cut loses at most the line being written. Each running program keeps
// its own file in the state folder, named after its process and start, held
// under an exclusive lock for as long as the program lives: a file whose lock
// is free was left by a program that is gone. Files and the folder are
// readable by their owner only. Lines are UTF-8, each ended by LF.
class RecoveryFile {
 public:
  explicit RecoveryFile(std::string folder) : folder_(std::move(folder)) {}
  ~RecoveryFile();  // closes, and keeps the file: only Discard removes it
  RecoveryFile(const RecoveryFile&) = delete;
  RecoveryFile& operator=(const RecoveryFile&) = delete;

  // Starts a new file holding `lines`, replacing this program's earlier one.
  bool Start(const std::vector<std::string>& lines);
  // Adds a line on disk before returning. Starts an empty file when none is open.
  bool Append(std::string_view line);
  // Removes the file: the listing is saved, cleared, or the program ends cleanly.
  void Discard();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  // Why the last Start or Append failed; after a failure, Append does
  // nothing until the next Start or Discard (one failure, one report).
  const std::string& Error() const { return error_; }
  bool Failed() const { return failed_; }

 private:
  bool Fail(std::string reason);
  bool WriteAll(std::string_view bytes);

  std::string folder_;
  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
  std::string error_;
};

// A recovery file left by a program that is gone, locked by the caller while
// the object lives, so no other program offers it at the same time.
class AbandonedListing {
 public:
  AbandonedListing(std::string path, int lockedFd, std::vector<std::string> lines);
  ~AbandonedListing();  // releases the lock and keeps the file
  AbandonedListing(AbandonedListing&& other) noexcept;
  AbandonedListing& operator=(AbandonedListing&& other) noexcept;
  AbandonedListing(const AbandonedListing&) = delete;

  const std::string& Path() const { return path_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  void Remove();  // deletes the file

 private:
  std::string path_;
  int fd_;
  std::vector<std::string> lines_;
};

// The state folder's recovery files whose programs are gone, newest first;
// unreadable ones and those of running programs are left alone.
std::vector<AbandonedListing> ClaimAbandonedListings(const std::string& folder);

// $XDG_STATE_HOME/semitest, or ~/.local/state/semitest when XDG_STATE_HOME is
// unset or not an absolute path; empty when neither can be told.
std::string DefaultRecoveryFolder();

}  // namespace semitest
