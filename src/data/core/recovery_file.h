#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace semitest {

// The largest left-over listing the data window restores (64 MiB, some
// 800,000 lines); a larger one is only offered for deletion.
inline constexpr std::uint64_t kMaxRestorableListingBytes = 64ull << 20;

// The recovery copy of the listing a run is writing, so a crash or a kill
// loses at most the line being written and a power cut at most the last
// second. Each running program keeps its own file in the state folder, named
// after its process and start, held under an exclusive lock for as long as the
// program lives: a file whose lock is free was left by a program that is gone.
// Files and the folder are readable by their owner only, and a folder that
// other users can write to is not used. Lines are UTF-8, each ended by LF.
class RecoveryFile {
 public:
  explicit RecoveryFile(std::string folder) : folder_(std::move(folder)) {}
  ~RecoveryFile();  // syncs, closes, and keeps the file: only Discard removes it
  RecoveryFile(const RecoveryFile&) = delete;
  RecoveryFile& operator=(const RecoveryFile&) = delete;

  // Starts a new file holding `lines`, replacing this program's earlier one.
  bool Start(const std::vector<std::string>& lines);
  // Writes a line to the file before returning; the disk is synced when the
  // last sync is a second old. Starts an empty file when none is open.
  bool Append(std::string_view line);
  // Syncs to the disk what was written since the last sync (at the end of a
  // run, and once a second while a run goes on). A failure is reported by the
  // next Append, which tries again.
  bool Sync();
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
  bool unsynced_ = false;
  std::chrono::steady_clock::time_point lastSync_{};
  std::string error_;
};

// A recovery file left by a program that is gone, locked by the caller while
// the object lives, so no other program offers it at the same time. Only a
// bounded tail of it is read when it is found; its lines are read on demand.
class AbandonedListing {
 public:
  AbandonedListing(std::string path, int lockedFd, std::uint64_t size, std::string lastLine,
                   bool hasLines);
  ~AbandonedListing();  // releases the lock and keeps the file
  AbandonedListing(AbandonedListing&& other) noexcept;
  AbandonedListing& operator=(AbandonedListing&& other) noexcept;
  AbandonedListing(const AbandonedListing&) = delete;

  const std::string& Path() const { return path_; }
  std::uint64_t Size() const { return size_; }
  // Whether any line was finished before its program ended.
  bool HasLines() const { return hasLines_; }
  // The last finished line, cut to its last 4 KiB.
  const std::string& LastLine() const { return lastLine_; }
  bool Restorable() const { return size_ <= kMaxRestorableListingBytes; }
  // Hands each finished line to `each`, from the first, reading the file in
  // small pieces. False when the file cannot be read.
  bool ReadLines(const std::function<void(std::string_view)>& each) const;
  std::vector<std::string> Lines() const;
  void Remove();  // deletes the file

 private:
  std::string path_;
  int fd_;
  std::uint64_t size_;
  std::string lastLine_;
  bool hasLines_;
};

// The state folder's recovery files whose programs are gone, newest first;
// unreadable ones, those of running programs and anything that is not a
// regular file of this user are left alone. A folder that is not this user's
// alone gives none, with the reason in *refusal.
std::vector<AbandonedListing> ClaimAbandonedListings(const std::string& folder,
                                                     std::string* refusal = nullptr);

// $XDG_STATE_HOME/semitest, or ~/.local/state/semitest when XDG_STATE_HOME is
// unset or not an absolute path; empty when neither can be told.
std::string DefaultRecoveryFolder();

}  // namespace semitest
