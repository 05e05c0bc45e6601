#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/core/listing_file.h"

namespace semitest {
namespace {

TEST(EncodeListing, Cp932EndsEveryLineWithCrLfTheLastOneToo) {
  const EncodedListing encoded =
      EncodeListing({"! credit", "", "1.000 , 2.5"}, ListingEncoding::Cp932);
  EXPECT_EQ(encoded.bytes, "! credit\r\n\r\n1.000 , 2.5\r\n");
  EXPECT_TRUE(encoded.unencodable.empty());
}

TEST(EncodeListing, NoLinesNoBytes) {
  EXPECT_EQ(EncodeListing({}, ListingEncoding::Cp932).bytes, "");
  EXPECT_EQ(EncodeListing({}, ListingEncoding::Utf8).bytes, "");
}

TEST(EncodeListing, JapaneseCharactersOfTheListingsHaveTheirCp932Bytes) {
  struct Case {
    const char* utf8;
    std::string cp932;
  };
  const std::vector<Case> cases = {
      {"－", "\x81\x7c"},                      // full-width hyphen-minus
      {"　", "\x81\x40"},                      // ideographic space
      {"０９", "\x82\x4f\x82\x58"},            // full-width digits
      {"アイウ", "\x83\x41\x83\x43\x83\x45"},  // katakana
      {"ｱ", "\xb1"},                           // half-width katakana
      {"測定", "\x91\xaa\x92\xe8"},            // kanji
      {"～①", "\x81\x60\x87\x40"},             // Windows-only additions
  };
  for (const Case& c : cases) {
    const EncodedListing encoded = EncodeListing({c.utf8}, ListingEncoding::Cp932);
    EXPECT_EQ(encoded.bytes, c.cp932 + "\r\n") << c.utf8;
    EXPECT_TRUE(encoded.unencodable.empty()) << c.utf8;
  }
}

TEST(EncodeListing, ReportsEachCharacterCp932CannotHoldOnceInOrder) {
  const EncodedListing encoded =
      EncodeListing({"5 µA é", "µ again €", "ok"}, ListingEncoding::Cp932);
  EXPECT_EQ(encoded.unencodable, (std::vector<std::string>{"µ", "é", "€"}));
  // The rest of each line is still converted, so the caller sees what was lost.
  EXPECT_EQ(encoded.bytes, "5 ?A ?\r\n? again ?\r\nok\r\n");
}

// The system's table gives these the bytes of another character: saved
// silently they would read back changed.
TEST(EncodeListing, CharactersThatWouldReadBackAsOthersAreReported) {
  const EncodedListing encoded =
      EncodeListing({"¥500 〜 1 — 2 − 3 ‖ ¢£¬‾", "～－∥ stay"}, ListingEncoding::Cp932);
  EXPECT_EQ(encoded.unencodable,
            (std::vector<std::string>{"¥", "〜", "—", "−", "‖", "¢", "£", "¬", "‾"}));
  EXPECT_EQ(encoded.bytes, "?500 ? 1 ? 2 ? 3 ? ????\r\n\x81\x60\x81\x7c\x81\x61 stay\r\n");
}

TEST(EncodeListing, BrokenUtf8IsReportedNotDropped) {
  const std::string broken = std::string("a\xff") + "b\xe3" + "c";  // stray byte, cut sequence
  const EncodedListing encoded = EncodeListing({broken}, ListingEncoding::Cp932);
  EXPECT_EQ(encoded.bytes, "a?b?c\r\n");
  EXPECT_EQ(encoded.unencodable, (std::vector<std::string>{"\xff", "\xe3"}));
}

TEST(EncodeListing, Utf8KeepsTheTextAsItIs) {
  const EncodedListing encoded = EncodeListing({"µA －", "€"}, ListingEncoding::Utf8);
  EXPECT_EQ(encoded.bytes, "µA －\r\n€\r\n");
  EXPECT_TRUE(encoded.unencodable.empty());
}

}  // namespace
}  // namespace semitest
