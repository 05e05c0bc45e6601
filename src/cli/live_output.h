#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace semitest {

// "12/50 points, 0:12 elapsed, 0:38 left": the runner's progress line; the
// time left is unknown ("--:--") until a point is done.
std::string ProgressText(int done, int total, std::chrono::milliseconds elapsed);

// What a running measurement shows as it goes. Without -o the listing's lines
// go to `listing` the moment they are written, one flush per line, so a
// script can follow a long run. On a terminal (`progressLine`) a progress line
// on `err` is redrawn in place and cleared before anything else is written
// there and at the end.
class LiveOutput {
 public:
  using Now = std::function<std::chrono::steady_clock::time_point()>;

  // `listing` is nullptr when the listing goes to a file at the end.
  LiveOutput(std::ostream* listing, std::ostream& err, bool progressLine,
             Now now = std::chrono::steady_clock::now);
  LiveOutput(const LiveOutput&) = delete;
  LiveOutput& operator=(const LiveOutput&) = delete;

  void LineAppended(const std::string& line);
  void ProgressChanged(int done, int total);
  // Before a message goes to `err`.
  void MessageComing();
  // On every pass of a wait: keeps the elapsed time current, once a second.
  void Tick();
  // Clears the progress line.
  void Finish();

  // Whether `listing` stopped taking lines (a closed pipe, a full disk).
  bool ListingFailed() const { return listingFailed_; }
  // The system's error number of the failed write (EPIPE, ENOSPC, EINTR...);
  // 0 when the stream did not say.
  int ListingError() const { return listingError_; }

 private:
  void Draw();
  void Clear();

  std::ostream* listing_;
  std::ostream& err_;
  bool progressLine_;
  Now now_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point drawnAt_;
  int done_ = 0;
  int total_ = -1;  // -1: no progress yet
  std::size_t drawnLength_ = 0;
  bool listingFailed_ = false;
  int listingError_ = 0;
};

}  // namespace semitest
