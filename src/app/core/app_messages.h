#pragma once

#include "measure/core/start_measure.h"

namespace semitest::messages {

// Manual SET, READ AD and a failed Port Open.
inline constexpr const char kPortNotOpen[] =
    "シリアルポートをオープンできません。RS232Cの設定を確認してください";
// START Measure and Check Offset.
inline constexpr const char* kPortNotOpenError = kStartPortClosedMessage;
// Manual SET, when a current is above the full scale of its range.
inline constexpr const char kCurrentAboveFullScale[] =
    "ERROR!  電流設定値がレンジ最大値を超えています。自動的にゼロにセットされます";

}  // namespace semitest::messages
