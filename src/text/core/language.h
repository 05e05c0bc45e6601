#pragma once

#include <optional>
#include <string_view>

namespace semitest {

// The language of the operator's messages. Japanese is the program's own;
// listings, saved files and column names never change with it.
enum class Language { Japanese, English };

// The process-wide language: set once at start and by the Language menu.
Language CurrentLanguage();
void SetLanguage(Language language);

// "ja" or "en", as --language and the remembered setting spell them.
std::optional<Language> ParseLanguageCode(std::string_view code);
std::string_view LanguageCode(Language language);

}  // namespace semitest
