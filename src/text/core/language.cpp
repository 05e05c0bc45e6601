#include "text/core/language.h"

namespace semitest {
namespace {

// Only the GUI thread and the runner's one thread read or write it.
Language currentLanguage = Language::Japanese;

}  // namespace

Language CurrentLanguage() {
  return currentLanguage;
}

void SetLanguage(Language language) {
  currentLanguage = language;
}

std::optional<Language> ParseLanguageCode(std::string_view code) {
  if (code == "ja") return Language::Japanese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

std::string_view LanguageCode(Language language) {
  return language == Language::English ? "en" : "ja";
}

}  // namespace semitest
