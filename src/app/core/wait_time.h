#pragma once

#include <cstdint>
#include <string_view>

namespace semitest {

// The wait-time dialog's result: the integer in `text` when it is 1 or more,
// otherwise `remembered`. Throws ConversionError for a text that is not an
// integer (WaitTime then keeps its value).
int32_t WaitTimeFromText(std::string_view text, int32_t remembered);

}  // namespace semitest
