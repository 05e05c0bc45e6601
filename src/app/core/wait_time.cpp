#include "app/core/wait_time.h"

#include "link/core/number_text.h"

namespace semitest {

int32_t WaitTimeFromText(std::string_view text, int32_t remembered) {
  const int32_t value = ParseIntText(text);
  return value >= 1 ? value : remembered;
}

}  // namespace semitest
