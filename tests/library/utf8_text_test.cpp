#include "library/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rafton::Utf8Prefix;

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

// Well-formed characters of one to four bytes count as one each; every byte
// that begins no well-formed character counts as one and becomes U+FFFD.
TEST(Utf8TextTest, CountsCharactersAndReplacesBadBytes) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t max;
    std::string prefix;
    bool cut;
  } const cases[] = {
      {"ascii, cut", "abcdef", 4, "abcd", true},
      {"ascii, whole", "abcd", 4, "abcd", false},
      {"two-byte letters", "\xC3\xBC\xC3\xBC\xC3\xBC", 2, "\xC3\xBC\xC3\xBC", true},
      {"three bytes", "\xE2\x82\xAC" "x", 1, "\xE2\x82\xAC", true},
      {"four bytes", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 2, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", false},
      {"stray continuations", "\x80\x81", 5, kBad + kBad, false},
      {"sequence cut short by the end", "a\xE2\x82", 5, "a" + kBad + kBad, false},
      {"sequence cut short by ascii", "\xE2\x82x", 5, kBad + kBad + "x", false},
      {"overlong", "\xC0\xAF", 5, kBad + kBad, false},
      {"overlong three bytes", "\xE0\x80\xAF", 5, kBad + kBad + kBad, false},
      {"surrogate", "\xED\xA0\x80", 5, kBad + kBad + kBad, false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 5, kBad + kBad + kBad + kBad, false},
      {"bad lead byte", "\xFF" "a", 1, kBad, true},
      {"empty", "", 3, "", false},
  };
  for (const Case& c : cases) {
    bool cut = !c.cut;
    EXPECT_EQ(Utf8Prefix(c.text, c.max, &cut), c.prefix) << c.what;
    EXPECT_EQ(cut, c.cut) << c.what;
  }
}

// Every character that turns the direction of what follows shows as its
// code; its neighbours, and characters of the same bytes' range that turn
// nothing, stay as they are.
TEST(Utf8TextTest, DirectionControlsShowAsTheirCodes) {
  struct Case {
    std::string text;
    std::string shown;
  } const cases[] = {
      {"1.5\xE2\x80\xAE" "dcba", "1.5<U+202E>dcba"},
      {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", "<U+202A><U+202B><U+202C><U+202D>"},
      {"\xE2\x81\xA6" "a\xE2\x81\xA7" "b\xE2\x81\xA8" "c\xE2\x81\xA9", "<U+2066>a<U+2067>b<U+2068>c<U+2069>"},
      {"x\xE2\x80\x8E" "y\xE2\x80\x8F" "z\xD8\x9C", "x<U+200E>y<U+200F>z<U+061C>"},
      // The line and paragraph separators start a line whose direction is
      // found anew.
      {"a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", "a<U+2028>b<U+2029>c"},
      // Neighbours that turn nothing: a zero-width joiner, U+202F, U+2065,
      // U+206A, an Arabic letter.
      {"\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\xA8", "\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\xA8"},
      {"\xC3\xBC\xE2\x82\xAC", "\xC3\xBC\xE2\x82\xAC"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(rafton::Utf8WithDirectionControlsShown(c.text), c.shown) << c.shown;
}

// A bound on what is shown counts each code as the characters it shows as,
// and never cuts one in two; bad bytes are U+FFFD as in a plain prefix.
TEST(Utf8TextTest, ShownPrefixBoundsWhatIsShown) {
  const std::string rlo = "\xE2\x80\xAE";
  std::string fortyOverrides;
  for (int i = 0; i < 40; ++i) fortyOverrides += rlo;
  struct Case {
    const char* what;
    std::string text;
    std::size_t max;
    std::string shown;
    bool cut;
  } const cases[] = {
      {"forty overrides", fortyOverrides, 40, "<U+202E><U+202E><U+202E><U+202E><U+202E>", true},
      {"a code that would pass the bound", std::string(39, 'x') + rlo, 40, std::string(39, 'x'), true},
      {"a code that ends at the bound", std::string(32, 'x') + rlo, 40, std::string(32, 'x') + "<U+202E>", false},
      {"separators", "\xE2\x80\xA8\xE2\x80\xA9", 16, "<U+2028><U+2029>", false},
      {"bad bytes and letters", "\xFF\xC3\xBC" "ab", 3, kBad + "\xC3\xBC" "a", true},
      {"empty", "", 5, "", false},
  };
  for (const Case& c : cases) {
    bool cut = !c.cut;
    EXPECT_EQ(rafton::Utf8ShownPrefix(c.text, c.max, &cut), c.shown) << c.what;
    EXPECT_EQ(cut, c.cut) << c.what;
  }
}

// A text cut at a byte count loses only the start of a character the cut
// split; a bad byte at the end is no such start and stays.
TEST(Utf8TextTest, WholeLengthDropsOnlyACharacterCutInTwo) {
  struct Case {
    std::string text;
    std::size_t length;
  } const cases[] = {
      {"abc", 3},
      {"ab\xC3\xBC", 4},
      {"ab\xC3", 2},
      {"ab\xE2\x82", 2},
      {"ab\xF0\x9F\x98", 2},
      {"ab\xF0\x9F\x98\x80", 6},
      {"ab\x80", 3},
      {"ab\xFF", 3},
      {"ab\xE0\x80", 4},  // overlong, were it whole: not a cut character
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(rafton::Utf8WholeLength(c.text), c.length) << c.text;
}

}  // namespace
