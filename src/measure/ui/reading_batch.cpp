#include "measure/ui/reading_batch.h"

#include <QTimer>

#include "measure/ui/front_panel.h"

namespace semitest {

ReadingBatch::ReadingBatch(FrontPanel& panel, Clock& clock)
    : panel_(panel), clock_(&clock), timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);  // never before the interval is over
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { ShowHeldWhenDue(); });
}

ReadingBatch::~ReadingBatch() = default;

void ReadingBatch::SetClock(Clock& clock) {
  clock_ = &clock;
  lastShown_.reset();  // a time of the other clock means nothing on this one
}

void ReadingBatch::Show(const VIReading& reading, const std::string& ch2Unit) {
  if (TimeToNextShow() <= Clock::Duration::zero()) {
    ShowNow(reading, ch2Unit);
    return;
  }
  held_ = Held{reading, ch2Unit};
  if (!timer_->isActive())
    timer_->start(std::chrono::ceil<std::chrono::milliseconds>(TimeToNextShow()));
}

void ReadingBatch::Flush() {
  if (held_) ShowNow(held_->reading, held_->ch2Unit);
}

void ReadingBatch::ShowNow(const VIReading& reading, const std::string& ch2Unit) {
  timer_->stop();
  lastShown_ = clock_->Now();
  Held shown{reading, ch2Unit};  // `reading` may be the held one
  held_.reset();
  panel_.ShowReading(shown.reading, shown.ch2Unit);
}

void ReadingBatch::ShowHeldWhenDue() {
  if (!held_) return;
  const Clock::Duration wait = TimeToNextShow();
  if (wait > Clock::Duration::zero()) {
    timer_->start(std::chrono::ceil<std::chrono::milliseconds>(wait));
    return;
  }
  Flush();
}

Clock::Duration ReadingBatch::TimeToNextShow() {
  if (!lastShown_) return Clock::Duration::zero();
  return *lastShown_ + kInterval - clock_->Now();
}

}  // namespace semitest
