#include "measure/ui/reading_batch.h"

#include "measure/ui/front_panel.h"

namespace semitest {

ReadingBatch::ReadingBatch(FrontPanel& panel, Clock& clock)
    : panel_(panel), pacer_(clock, [this] { Flush(); }) {}

void ReadingBatch::Show(const VIReading& reading, const std::string& ch2Unit) {
  if (pacer_.MayShowNow()) {
    ShowNow(reading, ch2Unit);
    return;
  }
  held_ = Held{reading, ch2Unit};
  pacer_.ShowHeldWhenDue();
}

void ReadingBatch::Flush() {
  if (held_) ShowNow(held_->reading, held_->ch2Unit);
}

void ReadingBatch::ShowNow(const VIReading& reading, const std::string& ch2Unit) {
  pacer_.Shown();
  Held shown{reading, ch2Unit};  // `reading` may be the held one
  held_.reset();
  panel_.ShowReading(shown.reading, shown.ch2Unit);
}

}  // namespace semitest
