#include "platform/cp437.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tw {
namespace {

struct Glyph {
  std::uint8_t byte;
  char32_t code;
  const char* utf8;
};

// One or more characters from every region of the code page, chosen where a table typed
// by hand goes wrong most easily: the graphic controls, the house, the accented letters,
// the single/double box mixtures, the blocks and shades, the Greek and maths row.
const Glyph kGlyphs[] = {
    {0x01, 0x263A, "\u263A"}, {0x07, 0x2022, "\u2022"}, {0x0A, 0x25D9, "\u25D9"},
    {0x0F, 0x263C, "\u263C"}, {0x13, 0x203C, "\u203C"}, {0x14, 0x00B6, "\u00B6"},
    {0x15, 0x00A7, "\u00A7"}, {0x1B, 0x2190, "\u2190"}, {0x1C, 0x221F, "\u221F"},
    {0x1F, 0x25BC, "\u25BC"}, {0x20, 0x0020, " "},      {0x41, 0x0041, "A"},
    {0x7E, 0x007E, "~"},      {0x7F, 0x2302, "\u2302"}, {0x80, 0x00C7, "\u00C7"},
    {0x82, 0x00E9, "\u00E9"}, {0x98, 0x00FF, "\u00FF"}, {0x9E, 0x20A7, "\u20A7"},
    {0x9F, 0x0192, "\u0192"}, {0xA9, 0x2310, "\u2310"}, {0xAE, 0x00AB, "\u00AB"},
    {0xB0, 0x2591, "\u2591"}, {0xB1, 0x2592, "\u2592"}, {0xB2, 0x2593, "\u2593"},
    {0xB3, 0x2502, "\u2502"}, {0xB5, 0x2561, "\u2561"}, {0xB8, 0x2555, "\u2555"},
    {0xBA, 0x2551, "\u2551"}, {0xBD, 0x255C, "\u255C"}, {0xBF, 0x2510, "\u2510"},
    {0xC4, 0x2500, "\u2500"}, {0xC6, 0x255E, "\u255E"}, {0xC9, 0x2554, "\u2554"},
    {0xCD, 0x2550, "\u2550"}, {0xD1, 0x2564, "\u2564"}, {0xD5, 0x2552, "\u2552"},
    {0xD8, 0x256A, "\u256A"}, {0xDA, 0x250C, "\u250C"}, {0xDB, 0x2588, "\u2588"},
    {0xDC, 0x2584, "\u2584"}, {0xDD, 0x258C, "\u258C"}, {0xDE, 0x2590, "\u2590"},
    {0xDF, 0x2580, "\u2580"}, {0xE1, 0x00DF, "\u00DF"}, {0xE6, 0x00B5, "\u00B5"},
    {0xEA, 0x03A9, "\u03A9"}, {0xED, 0x03C6, "\u03C6"}, {0xF9, 0x2219, "\u2219"},
    {0xFA, 0x00B7, "\u00B7"}, {0xFC, 0x207F, "\u207F"}, {0xFE, 0x25A0, "\u25A0"},
    {0xFF, 0x00A0, "\u00A0"},
};

TEST(Cp437, KnownGlyphsMapBothWays) {
  for (const Glyph& g : kGlyphs) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{g.byte});
    EXPECT_EQ(Cp437ToUnicode(g.byte), g.code);
    EXPECT_EQ(Cp437ToUtf8(g.byte), g.utf8);
    EXPECT_EQ(UnicodeToCp437(g.code), g.byte);
    EXPECT_EQ(Utf8ToCp437(g.utf8), std::string(1, static_cast<char>(g.byte)));
  }
}

TEST(Cp437, EveryByteHasItsOwnCharacterAndComesBack) {
  std::set<char32_t> seen;
  std::string all;
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t code = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(seen.insert(code).second)
        << "byte " << byte << " repeats U+" << std::hex << static_cast<unsigned>(code);
    EXPECT_GE(code, 0x20u) << "byte " << byte << " must show a glyph, not a control";
    EXPECT_EQ(UnicodeToCp437(code), byte);
    all.push_back(static_cast<char>(byte));
  }
  EXPECT_EQ(Utf8ToCp437(Cp437TextToUtf8(all)), all);
}

TEST(Cp437, TypedTextWithoutAPcFormIsDropped) {
  const struct {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"caf\u00E9 \u20AC5", "caf\x82 5"},  // euro sign: none
      {"\u4E2D\u6587", ""},                // CJK
      {"a\x01"
       "b\x1B"
       "c\x7F",
       "abc"},       // control codes are keys, not faces
      {"\xC3", ""},  // cut short at the end
      {"\xC3"
       "A",
       "A"},  // cut short before a letter
      {"\x80\xBF"
       "x",
       "x"},                         // stray continuation bytes
      {"\xC0\xAF\xE0\x80\xAF", ""},  // overlong forms of '/'
      {"\xED\xA0\x80"
       "y",
       "y"},  // an encoded surrogate
      {"\xF4\x90\x80\x80"
       "z",
       "z"},                       // past U+10FFFF
      {"\xF0\x9F\x98\x80!", "!"},  // an emoji: valid, but no PC form
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437)
        << "input " << testing::PrintToString(std::string(c.utf8));
  }
}

TEST(Cp437, KeyboardAliasesReachTheSharedGlyphs) {
  EXPECT_EQ(Utf8ToCp437("\u03B2\u03BC\u2126\u2211"), "\xE1\xE6\xEA\xE4");  // beta mu ohm sum
}

TEST(Cp437, Utf8EncodesEveryLength) {
  const struct {
    char32_t code;
    const char* utf8;
  } cases[] = {{0x41, "A"},
               {0x7F, "\x7F"},
               {0x80, "\xC2\x80"},
               {0x7FF, "\xDF\xBF"},
               {0x800, "\xE0\xA0\x80"},
               {0xFFFF, "\xEF\xBF\xBF"},
               {0x10000, "\xF0\x90\x80\x80"},
               {0x10FFFF, "\xF4\x8F\xBF\xBF"},
               {0xD800, ""},
               {0x110000, ""}};
  for (const auto& c : cases) {
    std::string out;
    AppendUtf8(out, c.code);
    EXPECT_EQ(out, c.utf8) << "U+" << std::hex << static_cast<unsigned>(c.code);
  }
}

}  // namespace
}  // namespace tw
