#include "text/core/messages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string_view>

namespace semitest {
namespace {

// The "%N" placeholders of a text, each counted once.
std::set<char> Placeholders(std::string_view text) {
  std::set<char> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(text[i + 1]);
  }
  return found;
}

bool HasJapanese(std::string_view utf8) {
  // Every Hiragana, Katakana, CJK and full-width character starts with a
  // lead byte of 0xE3 to 0xE9 or 0xEF in UTF-8.
  for (const unsigned char c : utf8) {
    if ((c >= 0xE3 && c <= 0xE9) || c == 0xEF) return true;
  }
  return false;
}

TEST(MessageCatalogue, EveryMessageHasBothTextsWithItsArguments) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(MessageId::Count); ++i) {
    const MessageText& entry = CatalogueEntry(static_cast<MessageId>(i));
    SCOPED_TRACE(entry.japanese);
    ASSERT_NE(entry.english, nullptr);
    EXPECT_STRNE(entry.english, "");
    EXPECT_STRNE(entry.japanese, "");
    EXPECT_FALSE(HasJapanese(entry.english));
    std::set<char> expected;
    for (int n = 1; n <= entry.argumentCount; ++n) expected.insert(static_cast<char>('0' + n));
    EXPECT_EQ(Placeholders(entry.japanese), expected);
    EXPECT_EQ(Placeholders(entry.english), expected);
  }
}

TEST(MessageCatalogue, ArgumentsTakeThePlaceOfTheirPlaceholders) {
  EXPECT_EQ(MessageIn(Language::Japanese, MessageId::NotAFloat, {"1,5"}),
            "'1,5' は浮動小数点数ではありません");
  EXPECT_EQ(MessageIn(Language::English, MessageId::NotAFloat, {"1,5"}),
            "'1,5' is not a valid floating point value");
  // An argument that looks like a placeholder stays as it is.
  EXPECT_EQ(MessageIn(Language::English, MessageId::NotAnInteger, {"%1%"}),
            "'%1%' is not a valid integer value");
}

TEST(MessageCatalogue, MessageFollowsTheCurrentLanguage) {
  ASSERT_EQ(CurrentLanguage(), Language::Japanese);
  EXPECT_EQ(Message(MessageId::StoppedByUser), "ユーザーによって測定が中止されました");
  SetLanguage(Language::English);
  EXPECT_EQ(Message(MessageId::StoppedByUser), "The measurement was stopped by the user");
  SetLanguage(Language::Japanese);
}

TEST(LanguageCode, ReadsJaAndEnOnly) {
  EXPECT_EQ(ParseLanguageCode("ja"), Language::Japanese);
  EXPECT_EQ(ParseLanguageCode("en"), Language::English);
  for (const char* bad : {"", "EN", "de", "english", "ja "}) EXPECT_FALSE(ParseLanguageCode(bad));
  EXPECT_EQ(LanguageCode(Language::English), "en");
  EXPECT_EQ(LanguageCode(Language::Japanese), "ja");
}

}  // namespace
}  // namespace semitest
