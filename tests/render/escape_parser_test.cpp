// The parser a printer stream is read with: table commands matched whole with their
// parameter, fixed codes, and escapes outside the table skipped by their own lengths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printer/code_tables.hpp"
#include "printer/escape_parser.hpp"
#include "render_fixture.hpp"

namespace tw::test {
namespace {

// An item as the tests spell it: kind, bytes, entry, parameter.
struct Expected {
  // The defaults -1, -1 and kNone stand for no entry, no parameter and no fixed code, so text,
  // control and unknown items name only their kind and bytes.
  ItemKind kind;
  std::string bytes;
  int entry = -1;
  int parameter = -1;
  FixedCode fixed = FixedCode::kNone;
};

void ExpectItems(const EscapeParser& parser, const std::string& stream,
                 const std::vector<Expected>& expected) {
  const auto items = parser.Parse(stream);
  // A count mismatch stops the test here, which keeps expected[i] in range in the loop.
  ASSERT_EQ(items.size(), expected.size()) << "stream of " << stream.size() << " bytes";
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(items[i].kind, expected[i].kind);
    EXPECT_EQ(std::string(items[i].bytes), expected[i].bytes);
    EXPECT_EQ(items[i].entry, expected[i].entry);
    EXPECT_EQ(items[i].fixed, expected[i].fixed);
    // The parameter is optional. An absent one compares as -1, the same as the Expected default.
    EXPECT_EQ(items[i].parameter ? int{*items[i].parameter} : -1, expected[i].parameter);
  }
}

// ESC x 1 ESC P ESC p 1 must come out as one PROPORTIONAL item. ESC C 0 11 and ESC C 66 share
// their first bytes but land on different entries, and ESC W 0 is a fixed code rather than a table
// entry.
TEST(EscapeParser, EpsonTableCommandsMatchWholeWithTheirParameter) {
  const EscapeParser parser(EPSON_TABLE, CommandSet::kEpson);
  const std::string draft10 = Esc({'x', 0, 27, 'P'});
  const std::string proportional = Esc({'x', 1, 27, 'P', 27, 'p', 1});
  ExpectItems(parser,
              draft10 + "Hi" + proportional + Esc({'C', 0, 11}) + Esc({'C', 66}) + Esc({'k', 0}) +
                  "\n\r" + Esc({'W', 0}),
              {
                  {ItemKind::kCommand, draft10, DRAFT_10},
                  {ItemKind::kText, "Hi"},
                  {ItemKind::kCommand, proportional, PROPORTIONAL},  // not LQ_10 and a rest
                  {ItemKind::kCommand, Esc({'C', 0, 11}), PAGE_INCHES, 11},
                  {ItemKind::kCommand, Esc({'C', 66}), PAGE_LINES, 66},
                  {ItemKind::kCommand, Esc({'k', 0}), FONT_SELECT, 0},
                  {ItemKind::kControl, "\n"},
                  {ItemKind::kControl, "\r"},
                  {ItemKind::kCommand, Esc({'W', 0}), -1, -1, FixedCode::kDoubleWidthOff},
              });
}

// Each unknown escape is measured by its own form. ESC * 0 4 0 carries 4 + 0 × 256 = 4 data bytes
// (27, 'E', 'A', 'B'), so the ESC E inside it is not read. ESC D runs through its closing 0, and
// ESC ( is cut off by the end of the stream.
TEST(EscapeParser, UnknownEscapesTakeTheirDataWithThem) {
  const EscapeParser parser(EPSON_TABLE, CommandSet::kEpson);
  // Bit-image data may hold any byte, an ESC and text included.
  const std::string image = Esc({'*', 0, 4, 0, 27, 'E', 'A', 'B'});
  ExpectItems(parser, image + Esc({'@'}) + Esc({'D', 8, 16, 0}) + "ok" + Esc({'('}),
              {
                  {ItemKind::kUnknown, image},
                  {ItemKind::kUnknown, Esc({'@'})},
                  {ItemKind::kUnknown, Esc({'D', 8, 16, 0})},
                  {ItemKind::kText, "ok"},
                  {ItemKind::kUnknown, Esc({'('})},  // cut short by the end
              });
}

// The same bytes read by set: ESC 2 is a fixed code for IBM but unknown for Epson. In ESC [ @ the
// length word 4 0 takes the four bytes 0 0 34 1, and ESC [ T 1 0 takes one byte ('z').
TEST(EscapeParser, Esc2IsTheIbmSpacingCommandOnlyInTheIbmSet) {
  const EscapeParser ibm(IBM_TABLE, CommandSet::kIbm);
  const EscapeParser epson(EPSON_TABLE, CommandSet::kEpson);
  ExpectItems(ibm, Esc({'A', 8}) + Esc({'2'}),
              {{ItemKind::kCommand, Esc({'A', 8}), LINE_SPACING, 8},
               {ItemKind::kCommand, Esc({'2'}), -1, -1, FixedCode::kIbmSpacingOn}});
  ExpectItems(epson, Esc({'2'}), {{ItemKind::kUnknown, Esc({'2'})}});
  const std::string tall = Esc({'[', '@', 4, 0, 0, 0, 34, 1});
  ExpectItems(ibm, tall + Esc({'[', 'T', 1, 0, 'z'}),
              {{ItemKind::kCommand, tall, DOUBLE_HEIGHT_ON},
               {ItemKind::kUnknown, Esc({'[', 'T', 1, 0, 'z'})}});
}

// A custom table copied from IBM still yields kIbm, and the Epson table yields kEpson. A single
// control byte can be an entry, and an emptied entry turns its old bytes into an unknown escape.
TEST(EscapeParser, CustomTablesAreReadByTheirOwnEntries) {
  CodeTable custom = IBM_TABLE;
  custom.codes[EMPHASIZED_ON] = Code({14});  // a control byte as a command
  custom.codes[DOUBLE_WIDTH_ON] = Code({});  // empty: never matched
  EXPECT_EQ(CommandSetOf(CUSTOM, custom), CommandSet::kIbm);
  EXPECT_EQ(CommandSetOf(CUSTOM, EPSON_TABLE), CommandSet::kEpson);
  const EscapeParser parser(custom, CommandSetOf(CUSTOM, custom));
  // The literal is split in two because "\x0ea" would be read as a single hex escape that swallows
  // the 'a'.
  ExpectItems(parser,
              "\x0e"
              "a" +
                  Esc({'W', 1}),
              {{ItemKind::kCommand, "\x0e", EMPHASIZED_ON},
               {ItemKind::kText, "a"},
               {ItemKind::kUnknown, Esc({'W', 1})}});
}

}  // namespace
}  // namespace tw::test
