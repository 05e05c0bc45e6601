#include "measure/ui/progress_batch.h"

#include <QProgressBar>

namespace semitest {

ProgressBatch::ProgressBatch(QProgressBar& bar, Clock& clock)
    : bar_(bar), pacer_(clock, [this] { Flush(); }) {}

void ProgressBatch::SetPosition(int position) {
  if (pacer_.MayShowNow()) {
    SetNow(position);
    return;
  }
  held_ = position;
  pacer_.ShowHeldWhenDue();
}

void ProgressBatch::Flush() {
  if (held_) SetNow(*held_);
}

void ProgressBatch::SetNow(int position) {
  pacer_.Shown();
  held_.reset();
  bar_.setValue(position);
}

}  // namespace semitest
