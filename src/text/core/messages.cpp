#include "text/core/messages.h"

#include <vector>

namespace semitest {
namespace {

// Every entry sits at its own id's place, checked when the program is built.
constexpr bool CatalogueInIdOrder() {
  for (std::size_t i = 0; i < kMessageCatalogue.size(); ++i) {
    if (static_cast<std::size_t>(kMessageCatalogue[i].id) != i) return false;
  }
  return true;
}
static_assert(CatalogueInIdOrder());
static_assert(kMessageCatalogue.size() == static_cast<std::size_t>(MessageId::Count));

}  // namespace

std::string MessageIn(Language language, MessageId id,
                      std::initializer_list<std::string_view> arguments) {
  const MessageText& entry = CatalogueEntry(id);
  const std::string_view pattern = language == Language::English ? entry.english : entry.japanese;
  const std::vector<std::string_view> given(arguments);
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                             pattern[i + 1] <= '9';
    if (!placeholder) {
      text += pattern[i];
      continue;
    }
    const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
    if (index < given.size()) text.append(given[index]);
    ++i;
  }
  return text;
}

}  // namespace semitest
