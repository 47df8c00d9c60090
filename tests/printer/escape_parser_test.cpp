// The parser a printer stream is read with: table entries matched whole with their
// parameter, every command of the set taken by its true length (so that no parameter or
// data byte is ever read as text), in pieces of any size; and the words of each command in
// the units of the model's head.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "printer/code_tables.hpp"
#include "printer/command_meaning.hpp"
#include "printer/escape_parser.hpp"

namespace tw::test {
namespace {

std::string Esc(std::initializer_list<int> bytes) {
  std::string out(1, '\x1b');
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}
std::string Bytes(std::size_t n, char c = '\x55') {
  return std::string(n, c);
}

const PrinterModel kEpson24 = ModelOf(CommandSet::kEpson, 24);
const PrinterModel kEpson9 = ModelOf(CommandSet::kEpson, 9);
const PrinterModel kIbm9 = ModelOf(CommandSet::kIbm, 9);
const PrinterModel kIbm24 = ModelOf(CommandSet::kIbm, 24);

const CodeTable& TableOfSet(const PrinterModel& model) {
  return model.set == CommandSet::kIbm ? kIbmTable : kEpsonTable;
}

// An item as the tests spell it: kind, bytes, entry, parameter.
struct Expected {
  ItemKind kind;
  std::string bytes;
  int entry = -1;
  int parameter = -1;
};

void ExpectItems(const std::vector<EscapeItem>& items, const std::vector<Expected>& expected) {
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(items[i].kind, expected[i].kind);
    EXPECT_EQ(std::string(items[i].bytes), expected[i].bytes);
    EXPECT_EQ(items[i].entry, expected[i].entry);
    EXPECT_EQ(items[i].parameter ? int{*items[i].parameter} : -1, expected[i].parameter);
  }
}

TEST(EscapeParser, EpsonTableEntriesMatchWholeWithTheirParameter) {
  EscapeParser parser(kEpsonTable, kEpson24);
  const std::string draft10 = Esc({'x', 0, 27, 'P'});
  const std::string proportional = Esc({'x', 1, 27, 'P', 27, 'p', 1});
  ExpectItems(parser.Parse(draft10 + "Hi" + proportional + Esc({'C', 0, 11}) + Esc({'C', 66}) +
                           Esc({'k', 0}) + "\n\r" + Esc({'W', 0})),
              {
                  {ItemKind::kEntry, draft10, kDraft10},
                  {ItemKind::kText, "Hi"},
                  {ItemKind::kEntry, proportional, kProportional},  // not kLq10 and a rest
                  {ItemKind::kEntry, Esc({'C', 0, 11}), kPageInches, 11},
                  {ItemKind::kEntry, Esc({'C', 66}), kPageLines, 66},
                  {ItemKind::kEntry, Esc({'k', 0}), kFontSelect, 0},
                  {ItemKind::kControl, "\n"},
                  {ItemKind::kControl, "\r"},
                  {ItemKind::kCommand, Esc({'W', 0})},
              });
}

// One row per command whose length a parser can get wrong: the stream is the command
// then "AB"; the command must come out whole as one item of the kind given, and "AB" as
// text after it.
struct LengthCase {
  const char* name;
  PrinterModel model;
  std::string command;
  ItemKind kind;
};

const std::vector<LengthCase>& LengthCases() {
  static const std::vector<LengthCase> cases = {
      // Bit images: the data may hold any byte, an ESC and text included.
      {"Star8Dot", kEpson24, Esc({'*', 0, 4, 0, 27, 'E', 'A', 'B'}), ItemKind::kCommand},
      {"Star24DotThreeBytesAColumn", kEpson24, Esc({'*', 39, 2, 0}) + Bytes(6), ItemKind::kCommand},
      {"Star360DpiThreeBytesAColumn", kEpson24, Esc({'*', 40, 1, 0}) + Bytes(3),
       ItemKind::kCommand},
      {"Star48DotSixBytesAColumn", kEpson24, Esc({'*', 71, 1, 0}) + Bytes(6), ItemKind::kCommand},
      {"Star24DotOnNinePinsIsUnknownButWhole", kEpson9, Esc({'*', 39, 1, 0}) + Bytes(3),
       ItemKind::kCommand},
      {"LetterK", kEpson24, Esc({'K', 3, 0}) + Bytes(3), ItemKind::kCommand},
      {"LetterZ", kEpson9, Esc({'Z', 2, 0}) + Bytes(2), ItemKind::kCommand},
      {"NineDotTwoBytesAColumn", kEpson9, Esc({'^', 0, 2, 0}) + Bytes(4), ItemKind::kCommand},
      {"NineDotOnTwentyFourPins", kEpson24, Esc({'^', 1, 2, 0}) + Bytes(4), ItemKind::kUnknown},
      {"RasterPlain", kEpson24, Esc({'.', 0, 10, 10, 2, 9, 0}) + Bytes(4), ItemKind::kCommand},
      // Runs: 2 literal bytes (count 1), then one byte 3 times (count 254); 2 rows of 1 byte
      // would be 2 bytes, here 2 rows of 16 dots = 4 bytes: 1 + 2 + 2 = 5 data bytes.
      {"RasterRunLength", kEpson24, Esc({'.', 1, 10, 10, 2, 16, 0, 1, 0xFF, 0x0F, 254, 0xAA}),
       ItemKind::kCommand},
      {"DownloadTwentyFourPins", kEpson24,
       Esc({0x26, 0, 'A', 'B', 0, 2, 0}) + Bytes(6) + std::string("\0\1\0", 3) + Bytes(3),
       ItemKind::kCommand},
      {"DownloadNinePins", kEpson9, Esc({0x26, 0, 'A', 'A'}) + Bytes(12), ItemKind::kCommand},
      {"ExtendedKnown", kEpson24, Esc({'(', 'U', 1, 0, 10}), ItemKind::kCommand},
      {"ExtendedUnknown", kEpson24, Esc({'(', 'z', 3, 0, 'x', 'y', 'z'}), ItemKind::kUnknown},
      {"ExtendedOnNinePins", kEpson9, Esc({'(', 'U', 1, 0, 10}), ItemKind::kUnknown},
      {"PrintDataAsCharacters", kEpson24, Esc({'(', '^', 2, 0, 1, 2}), ItemKind::kCommand},
      {"CutSheetFeeder", kEpson24, Esc({25, '1'}), ItemKind::kCommand},
      {"ReassignMode", kEpson24, Esc({'?', 'K', 40}), ItemKind::kCommand},
      {"Enlarge", kEpson24, Esc({'h', 1}), ItemKind::kCommand},
      {"PitchAndPoint", kEpson24, Esc({'X', 0, 21, 0}), ItemKind::kCommand},
      {"AbsolutePosition", kEpson24, Esc({'$', 'A', 'B'}), ItemKind::kCommand},
      {"RelativePosition", kEpson24, Esc({'\\', 0xF0, 0xFF}), ItemKind::kCommand},
      {"PageLengthInInches", kEpson24, Esc({'C', 0, 'A'}), ItemKind::kCommand},
      {"CopyRom", kEpson24, Esc({':', 0, 'A', 'B'}), ItemKind::kCommand},
      {"Tabs", kEpson24, Esc({'D', 8, 16, 0}), ItemKind::kCommand},
      // A tab list without its NUL ends after the most stops a printer takes.
      {"TabsWithoutTheirEnd", kEpson24, Esc({'D'}) + Bytes(32, 'x'), ItemKind::kCommand},
      {"VerticalTabsOfAChannel", kEpson24, Esc({'b', 1, 6, 12, 0}), ItemKind::kCommand},
      {"NecLineSpacing", kEpson24,
       "\x1c"
       "3\x01",
       ItemKind::kCommand},
      {"Plus360OnNinePins", kEpson9, Esc({'+', 'A'}), ItemKind::kUnknown},
      {"NotACommand", kEpson24, Esc({'z'}), ItemKind::kUnknown},
      // The Proprinter.
      {"IbmStarAsGhostscriptSendsIt", kIbm9, Esc({'*', 3, 2, 0, 'A', 'B'}), ItemKind::kCommand},
      {"IbmLetterL", kIbm9, Esc({'L', 2, 0}) + Bytes(2), ItemKind::kCommand},
      {"IbmGraphicsWithMode", kIbm24, Esc({'[', 'g', 7, 0, 8}) + Bytes(6), ItemKind::kCommand},
      {"IbmCodePage", kIbm9, Esc({'[', 'T', 4, 0, 0, 0, 1, 0xB5}), ItemKind::kCommand},
      {"IbmLineMode", kIbm9, Esc({'[', '@', 4, 0, 0, 0, 0x22, 1}), ItemKind::kCommand},
      {"IbmRelativeMove", kIbm9, Esc({'d', 'A', 0}), ItemKind::kCommand},
      {"IbmDownload", kIbm9, Esc({'=', 3, 0, 'A', 'B', 'C'}), ItemKind::kCommand},
      {"IbmAutoLineFeed", kIbm9, Esc({'5', 1}), ItemKind::kCommand},
      {"IbmMargins", kIbm9, Esc({'X', 5, 75}), ItemKind::kCommand},
      {"IbmPrintAll", kIbm9, Esc({'\\', 2, 0, 1, 2}), ItemKind::kCommand},
      {"IbmPrintOne", kIbm9, Esc({'^', 7}), ItemKind::kCommand},
      {"IbmPrintMode", kIbm9, Esc({'I', 'A'}), ItemKind::kCommand},
  };
  return cases;
}

class CommandLengths : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CommandLengths, TakeTheWholeCommandAndNoMore) {
  const LengthCase& c = LengthCases()[GetParam()];
  // No table entries: the set's own commands alone.
  EscapeParser parser(CodeTable{}, c.model);
  const std::string stream = c.command + "AB";  // the items are views into it
  const auto items = parser.Parse(stream);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, c.kind);
  EXPECT_EQ(items[0].bytes.size(), c.command.size());
  EXPECT_EQ(items[1].kind, ItemKind::kText);
  EXPECT_EQ(std::string(items[1].bytes), "AB");
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandLengths,
                         ::testing::Range<std::size_t>(0, LengthCases().size()),
                         [](const auto& info) {
                           return std::string(LengthCases()[info.param].name);
                         });

// ESC ? gives a letter the length of another mode; ESC @ takes it back.
TEST(EscapeParser, ReassignedLettersTakeTheirNewModesLength) {
  EscapeParser parser(CodeTable{}, kEpson24);
  const std::string stream = Esc({'?', 'K', 39}) + Esc({'K', 1, 0}) + Bytes(3) + Esc({'@'}) +
                             Esc({'K', 1, 0}) + Bytes(1) + "AB";
  const auto items = parser.Parse(stream);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[1].bytes.size(), 4u + 3);
  EXPECT_EQ(items[1].image_mode, 39);
  EXPECT_EQ(items[3].bytes.size(), 4u + 1);
  EXPECT_EQ(items[3].image_mode, 0);
  EXPECT_EQ(std::string(items[4].bytes), "AB");
}

// A stream in pieces of any size gives the items it gives whole.
TEST(EscapeParser, PiecesOfAnySizeGiveTheSameItems) {
  for (const PrinterModel& model : {kEpson24, kIbm9}) {
    std::string stream = Esc({'x', 1, 27, 'M'}) + "Hello" + Esc({'*', 39, 2, 0}) + Bytes(6) +
                         "\r\n" + Esc({'C', 0, 11}) + Esc({'[', '@', 4, 0, 0, 0, 0x22, 1}) +
                         Esc({'K', 3, 0}) + Bytes(3) + Esc({'D', 8, 16, 0}) + "World" +
                         Esc({'(', 'U', 1});
    EscapeParser whole(TableOfSet(model), model);
    std::vector<std::string> expected;
    for (const auto& item : whole.Parse(stream)) expected.emplace_back(item.bytes);
    for (std::size_t size = 1; size <= 9; ++size) {
      EscapeParser parser(TableOfSet(model), model);
      std::vector<std::string> got;
      const auto take = [&got](const EscapeItem& item) { got.emplace_back(item.bytes); };
      for (std::size_t at = 0; at < stream.size(); at += size)
        parser.Push(std::string_view(stream).substr(at, size), take);
      parser.Finish(take);
      EXPECT_EQ(got, expected) << "pieces of " << size << " bytes";
    }
  }
}

TEST(EscapeParser, Esc2IsTheIbmSpacingCommandAndAnEpsonSpacingOfItsOwn) {
  EscapeParser ibm(kIbmTable, kIbm9);
  EscapeParser epson(kEpsonTable, kEpson24);
  const std::string ibm_stream = Esc({'A', 8}) + Esc({'2'});
  const auto ibm_items = ibm.Parse(ibm_stream);
  ASSERT_EQ(ibm_items.size(), 2u);
  EXPECT_EQ(ibm_items[0].entry, kLineSpacing);
  ASSERT_NE(ibm_items[1].command, nullptr);
  EXPECT_EQ(ibm_items[1].command->op, Op::kIbmSpacingOn);
  const std::string epson_stream = Esc({'2'});
  const auto epson_items = epson.Parse(epson_stream);
  ASSERT_EQ(epson_items.size(), 1u);
  ASSERT_NE(epson_items[0].command, nullptr);
  EXPECT_EQ(epson_items[0].command->op, Op::kSpacingSixth);
}

TEST(EscapeParser, CustomTablesAreReadByTheirOwnEntries) {
  CodeTable custom = kIbmTable;
  custom.codes[kEmphasizedOn] = Code({14});  // a control byte as a command
  custom.codes[kDoubleWidthOn] = Code({});   // empty: never matched
  EXPECT_EQ(CommandSetOf(Emulation::kCustom, custom), CommandSet::kIbm);
  EXPECT_EQ(CommandSetOf(Emulation::kCustom, kEpsonTable), CommandSet::kEpson);
  EscapeParser parser(custom, ModelOf(CommandSetOf(Emulation::kCustom, custom)));
  ExpectItems(parser.Parse("\x0e"
                           "a" +
                           Esc({'W', 1})),
              {{ItemKind::kEntry, "\x0e", kEmphasizedOn},
               {ItemKind::kText, "a"},
               {ItemKind::kCommand, Esc({'W', 1})}});  // the set's own double width
}

// What decode and show say a command does, in the units of the head in force: the same
// units the renderer moves the paper by.
TEST(CommandMeaning, WordsNameTheUnitsOfTheModel) {
  struct Case {
    PrinterModel model;
    std::string bytes;
    std::string words;
  } cases[] = {
      {kEpson24, Esc({'A', 8}), "line spacing 8/60 inch"},
      {kEpson9, Esc({'A', 8}), "line spacing 8/72 inch"},
      {kIbm9, Esc({'A', 8}), "line spacing to be set 8/72 inch"},
      {kEpson24, Esc({'3', 30}), "line spacing 30/180 inch"},
      {kEpson9, Esc({'3', 30}), "line spacing 30/216 inch"},
      {kIbm9, Esc({'3', 30}), "line spacing 30/216 inch"},
      {kEpson24, Esc({'J', 45}), "feed 45/180 inch"},
      {kEpson9, Esc({'J', 45}), "feed 45/216 inch"},
      {kEpson24, Esc({'+', 1}), "line spacing 1/360 inch"},
      {kEpson9, Esc({'+', 1}), "line spacing n/360 inch, not on a 9-pin printer"},
      {kEpson24, Esc({'*', 40, 2, 0}) + Bytes(6), "bit image, 360 dots per inch, 2 columns of 24"},
      {kEpson9, Esc({'*', 3, 2, 0}) + Bytes(2), "bit image, 240 dots per inch, 2 columns of 8"},
      {kEpson9, Esc({'*', 40, 2, 0}) + Bytes(6),
       "bit image of a density this printer does not have"},
      {kIbm9, Esc({'d', 60, 0}), "relative print position 60/120 inch"},
      {kEpson24, Esc({'$', 60, 0}), "absolute print position 60/60 inch"},
      {kEpson24, "\x0f", "condensed"},
      {kIbm9, "\x12", "condensed off"},
      {kEpson24, Esc({'@'}), "initialize the printer"},
      {kEpson24, Esc({'z'}), "escape sequence not in the command set"},
  };
  for (const Case& c : cases) {
    EscapeParser parser(CodeTable{}, c.model);
    const auto items = parser.Parse(c.bytes);
    ASSERT_EQ(items.size(), 1u) << c.words;
    EXPECT_EQ(Describe(items[0], c.model, Emulation::kEpson, BuiltinConfig()), c.words);
  }
  // The program's own entry speaks the same units.
  EscapeParser ibm(kIbmTable, kIbm9);
  EXPECT_EQ(Describe(ibm.Parse(Esc({'A', 8}))[0], kIbm9, Emulation::kIbm, BuiltinConfig()),
            "line spacing 8/72 inch");
  EscapeParser epson(kEpsonTable, kEpson24);
  EXPECT_EQ(Describe(epson.Parse(Esc({'A', 8}))[0], kEpson24, Emulation::kEpson, BuiltinConfig()),
            "line spacing 8/60 inch");
}

}  // namespace
}  // namespace tw::test
