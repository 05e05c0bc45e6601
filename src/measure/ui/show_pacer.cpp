#include "measure/ui/show_pacer.h"

#include <QTimer>

namespace semitest {

ShowPacer::ShowPacer(Clock& clock, std::function<void()> showHeld)
    : clock_(&clock), showHeld_(std::move(showHeld)), timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);  // never before the interval is over
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { TimerFired(); });
}

ShowPacer::~ShowPacer() = default;

void ShowPacer::SetClock(Clock& clock) {
  clock_ = &clock;
  lastShown_.reset();  // a time of the other clock means nothing on this one
}

bool ShowPacer::MayShowNow() {
  return TimeToNextShow() <= Clock::Duration::zero();
}

void ShowPacer::Shown() {
  timer_->stop();
  lastShown_ = clock_->Now();
}

void ShowPacer::ShowHeldWhenDue() {
  if (!timer_->isActive())
    timer_->start(std::chrono::ceil<std::chrono::milliseconds>(TimeToNextShow()));
}

void ShowPacer::TimerFired() {
  const Clock::Duration wait = TimeToNextShow();
  if (wait > Clock::Duration::zero()) {
    timer_->start(std::chrono::ceil<std::chrono::milliseconds>(wait));
    return;
  }
  showHeld_();
}

Clock::Duration ShowPacer::TimeToNextShow() {
  if (!lastShown_) return Clock::Duration::zero();
  return *lastShown_ + kInterval - clock_->Now();
}

}  // namespace semitest
