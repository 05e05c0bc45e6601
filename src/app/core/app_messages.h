#pragma once

#include "measure/core/start_measure.h"
#include "text/core/messages.h"

namespace semitest::messages {

// Manual SET, READ AD and a failed Port Open.
inline constexpr const char* kPortNotOpen = JapaneseText(MessageId::PortNotOpen);
// START Measure and Check Offset.
inline constexpr const char* kPortNotOpenError = kStartPortClosedMessage;
// Manual SET, when a current is above the full scale of its range.
inline constexpr const char* kCurrentAboveFullScale =
    JapaneseText(MessageId::CurrentAboveFullScale);

}  // namespace semitest::messages
