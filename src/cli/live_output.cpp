#include "cli/live_output.h"

#include <cerrno>
#include <cstdio>

namespace semitest {
namespace {

std::string Duration(std::chrono::seconds time) {
  const long long total = time.count() < 0 ? 0 : time.count();
  char text[32];
  if (total >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
  }
  return text;
}

}  // namespace

std::string ProgressText(int done, int total, std::chrono::milliseconds elapsed) {
  using std::chrono::duration_cast;
  using std::chrono::seconds;
  std::string left = "--:--";
  if (done > 0 && total >= done) {
    const auto perPoint = elapsed / done;
    left = Duration(duration_cast<seconds>(perPoint * (total - done)));
  }
  return std::to_string(done) + "/" + std::to_string(total) + " points, " +
         Duration(duration_cast<seconds>(elapsed)) + " elapsed, " + left + " left";
}

LiveOutput::LiveOutput(std::ostream* listing, std::ostream& err, bool progressLine, Now now)
    : listing_(listing),
      err_(err),
      progressLine_(progressLine),
      now_(std::move(now)),
      start_(now_()),
      drawnAt_(start_) {}

void LiveOutput::LineAppended(const std::string& line) {
  if (listing_ == nullptr || listingFailed_) return;
  Clear();
  errno = 0;
  *listing_ << line << '\n' << std::flush;
  listingFailed_ = !*listing_;
  if (listingFailed_) listingError_ = errno;
  Draw();
}

void LiveOutput::ProgressChanged(int done, int total) {
  done_ = done;
  total_ = total;
  Draw();
}

void LiveOutput::MessageComing() {
  Clear();
}

void LiveOutput::Tick() {
  if (now_() - drawnAt_ >= std::chrono::seconds(1)) Draw();
}

void LiveOutput::Finish() {
  Clear();
}

void LiveOutput::Draw() {
  if (!progressLine_ || total_ < 0) return;
  drawnAt_ = now_();
  const std::string text = ProgressText(
      done_, total_, std::chrono::duration_cast<std::chrono::milliseconds>(drawnAt_ - start_));
  // Blanks over the rest of a longer line drawn before.
  const std::size_t blanks = drawnLength_ > text.size() ? drawnLength_ - text.size() : 0;
  err_ << '\r' << text << std::string(blanks, ' ') << std::flush;
  drawnLength_ = text.size() + blanks;
}

void LiveOutput::Clear() {
  if (drawnLength_ == 0) return;
  err_ << '\r' << std::string(drawnLength_, ' ') << '\r' << std::flush;
  drawnLength_ = 0;
}

}  // namespace semitest
