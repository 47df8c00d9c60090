/*
 * Checks the built-in setup and configuration records byte for byte, the EPSON and IBM code tables
 * entry by entry, the helpers for fixed-width text fields, and the display-name lookups. Records
 * are compared through BytesOf, so the layout, padding and blanks are tested as well as the field
 * values. Each lookup is also tried just past its last valid value, where it must give an empty
 * name or nullptr.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "printer/code_tables.hpp"
#include "printer/display_names.hpp"
#include "printer/program_state.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

// The built-in setup, written out byte by byte as a setup file holds it.
std::vector<unsigned char> ExpectedBuiltinSetup() {
  std::vector<unsigned char> bytes;
  // Building a std::string from the literal drops its terminator, so the NUL that ends the
  // signature is pushed on its own just after.
  for (char c : std::string("Tinweave 3.0 Save File"))
    bytes.push_back(static_cast<unsigned char>(c));
  bytes.push_back(0x00);
  bytes.push_back(0x1A);
  // This 0x00 opens the 41-byte description at offset 24: an empty text (NUL first), 39 blanks
  // behind it, then the closing NUL pushed next. The configuration's empty names below have the
  // same shape.
  bytes.push_back(0x00);
  bytes.insert(bytes.end(), 39, 0x20);
  bytes.push_back(0x00);
  bytes.insert(bytes.end(), 16, 0x00);  // emulation .. double_width
  bytes.insert(bytes.end(), {0x00, 0x00, 0x3C, 0x00, 0x0B, 0x00, 0x0C, 0x00});
  return bytes;
}

// kDefaultSetup is checked against the same bytes, so a default that drifts from BuiltinSetup
// fails here even when BuiltinSetup is still right.
TEST(Records, BuiltinSetupIsTheDocumentedRecordAndDefaultSetupCopiesIt) {
  EXPECT_EQ(BytesOf(BuiltinSetup()), ExpectedBuiltinSetup());
  EXPECT_EQ(BytesOf(kDefaultSetup), ExpectedBuiltinSetup());
}

TEST(Records, BuiltinConfigHoldsEmptyNamesAndTheEpsonCodes) {
  const ConfigRecord config = BuiltinConfig();
  const auto bytes = BytesOf(config);
  // The signature here is 31 characters plus its NUL, 32 bytes in all, so the byte 0x1A sits at
  // offset 32.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 32),
            std::string("Tinweave 3.0 Configuration File") + '\0');
  EXPECT_EQ(bytes[32], 0x1A);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 33, bytes.begin() + 42),
            std::vector<unsigned char>(9, 0));
  EXPECT_EQ(bytes[42], 1);
  // The three names lie 41 bytes apart: 43 + 41 = 84 and 84 + 41 = 125.
  for (std::size_t start : {43u, 84u, 125u}) {
    std::vector<unsigned char> empty_name(41, 0x20);
    empty_name.front() = empty_name.back() = 0;
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + start, bytes.begin() + start + 41),
              empty_name);
  }
  // memcmp over the whole table also compares padding and the zeros after each command, not only
  // the command bytes.
  EXPECT_EQ(std::memcmp(&config.custom_codes, &kEpsonTable, sizeof kEpsonTable), 0);
}

// Written from the printers' command sets, not from the tables: each entry must hold
// these bytes and nothing after them, all 11 stored bytes checked.
TEST(CodeTables, EveryEpsonAndIbmEntryHoldsItsCommandBytes) {
  using Stored = std::vector<unsigned char>;
  const struct {
    CodeEntry entry;
    Stored epson;
    Stored ibm;
  } kEntries[] = {
      {kDraft10, {27, 120, 255, 27, 80}, {27, 73, 255}},
      {kDraft12, {27, 120, 255, 27, 77}, {27, 73, 8}},
      {kDraft17, {27, 120, 255, 27, 15}, {27, 73, 16}},
      {kLq10, {27, 120, 1, 27, 80}, {27, 73, 2}},
      {kLq12, {27, 120, 1, 27, 77}, {27, 73, 10}},
      {kLq17, {27, 120, 1, 27, 15}, {27, 73, 18}},
      {kProportional, {27, 120, 1, 27, 80, 27, 112, 1}, {27, 73, 3}},
      {kFontSelect, {27, 107}, {27, 107}},
      {kCharset1, {27, 116, 255}, {27, 7}},
      {kCharset2, {27, 7}, {27, 6}},
      {kSubscriptOn, {27, 83, 1}, {27, 83, 1}},
      {kSuperscriptOn, {27, 83, 255}, {27, 83, 255}},
      {kEmphasizedOn, {27, 69}, {27, 69}},
      {kDoubleStrikeOn, {27, 71}, {27, 71}},
      {kDoubleHeightOn, {27, 119, 1}, {27, 91, 64, 4, 255, 255, 255, 34, 1}},
      {kDoubleWidthOn, {27, 87, 1}, {27, 87, 1}},
      {kSkipPerforation, {27, 78}, {27, 78}},
      {kPageLines, {27, 67}, {27, 67}},
      {kPageInches, {27, 67, 255}, {27, 67, 255}},
      {kLineSpacing, {27, 65}, {27, 65}},
  };
  // The row count must equal kCodeEntryCount, so a new table entry cannot go untested without this
  // list growing too.
  ASSERT_EQ(std::size(kEntries), static_cast<std::size_t>(kCodeEntryCount));
  // Every stored byte of the entry is copied, zeros after the command included. A stored 255 stays
  // 255 here; it becomes 0 only when sent.
  const auto stored = [](const CodeTable& table, CodeEntry entry) {
    const auto& bytes = table.codes[entry].bytes;
    return Stored(std::begin(bytes), std::end(bytes));
  };
  // Padding the expected bytes with zeros to the entry's size makes any stray byte after the
  // command fail the comparison.
  const auto padded = [](Stored bytes) {
    bytes.resize(sizeof(EscapeCode), 0);
    return bytes;
  };
  for (const auto& e : kEntries) {
    EXPECT_EQ(stored(kEpsonTable, e.entry), padded(e.epson)) << "EPSON entry " << e.entry;
    EXPECT_EQ(stored(kIbmTable, e.entry), padded(e.ibm)) << "IBM entry " << e.entry;
  }
}

TEST(Records, FieldTextStopsAtTheEndOfAFieldWithoutNul) {
  char field[9];
  std::memset(field, 'x', sizeof field);
  // With no NUL in the field, FieldText reads all 9 bytes and stops at the field's end.
  EXPECT_EQ(FieldText(field), std::string(9, 'x'));
  // Eleven characters into a 9-byte field keep 8 of them, leaving the last byte for the NUL.
  SetFieldText(field, "abcdefghijk");  // cut to fit with its NUL
  EXPECT_EQ(FieldText(field), "abcdefgh");
}

TEST(Records, SettingTextKeepsTheBytesAfterItsNul) {
  SetupRecord setup = BuiltinSetup();
  SetFieldText(setup.description, "Letters");
  const auto bytes = BytesOf(setup);
  // The description starts at offset 24, so "Letters" and its NUL take offsets 24 to 31.
  EXPECT_EQ(std::string(bytes.begin() + 24, bytes.begin() + 32), std::string("Letters") + '\0');
  EXPECT_EQ(bytes[32], 0x20);  // the rest of the blanks stay, as the file always held them
}

TEST(DisplayNames, ValuesOutsideTheirRangeGiveAnEmptyName) {
  EXPECT_EQ(ModeName(6), "Letter Quality Proportional Spacing");
  EXPECT_EQ(FontName(5), "Bold Postscript Font");
  EXPECT_EQ(SwitchName(1), "ON");
  EXPECT_EQ(PortName(2), "LPT3");
  for (std::int16_t bad : {-1, 7, 300}) EXPECT_EQ(ModeName(bad), "") << bad;
  EXPECT_EQ(FontName(6), "");
  EXPECT_EQ(SwitchName(2), "");
  EXPECT_EQ(EmulationName(static_cast<Emulation>(3), "Custom"), "");
  EXPECT_EQ(DisplayName(25), "");
  const ProgramState state;
  // Entries run from 0 to 19 (twenty of them, as counted above), so 20 is one past the last.
  EXPECT_EQ(state.Code(20), nullptr);
  EXPECT_EQ(TableOf(static_cast<Emulation>(3), state.config), nullptr);
}

// Ports are numbered from 1, as LPT1 is port 0: stored 3 is "port 4", never read as LPT3.
TEST(DisplayNames, PortsOutsideLpt1ToLpt3AreNumberedOnFromLpt3) {
  const struct {
    std::int16_t port;
    const char* name;
  } cases[] = {
      {0, "LPT1"},        {2, "LPT3"},   {3, "port 4"},
      {4, "port 5"},      {7, "port 8"}, {static_cast<std::int16_t>(0x8000), "port 32769"},
      {-1, "port 65536"},
  };
  for (const auto& c : cases) EXPECT_EQ(PortName(c.port), c.name) << c.port;
}

TEST(DisplayNames, CharacterSetNamesPerEmulation) {
  // Custom emulation names come from the configuration's own fields, set just below. The built-in
  // names do not depend on the configuration.
  ConfigRecord config = BuiltinConfig();
  SetFieldText(config.custom_set1_name, "Custom One");
  SetFieldText(config.custom_set2_name, "Custom Two");
  struct {
    Emulation emulation;
    std::int16_t char_set;
    const char* name;
  } cases[] = {
      {Emulation::kEpson, 0, "Epson Graphics Character Set"},
      {Emulation::kEpson, 1, "Epson Italic Character Set"},
      {Emulation::kIbm, 0, "Proprinter Character Set 1"},
      {Emulation::kIbm, 1, "Proprinter Character Set 2"},
      {Emulation::kCustom, 0, "Custom One"},
      {Emulation::kCustom, 1, "Custom Two"},
      {Emulation::kEpson, 2, ""},
      {static_cast<Emulation>(3), 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CharsetName(c.emulation, c.char_set, config), c.name)
        << Stored(c.emulation) << "/" << c.char_set;
}

TEST(DisplayNames, CustomNameOfFortyCharactersIsShownWhole) {
  ConfigRecord config = BuiltinConfig();
  const std::string forty(40, 'N');
  // Forty characters fill the 41-byte name field with room left for its NUL, so nothing is cut.
  SetFieldText(config.custom_name, forty);
  ProgramState state;
  state.config = config;
  // The test calls TakeCustomDisplayName after each change of config before reading
  // CustomDisplayName. Resetting the config and taking again gives an empty name.
  state.TakeCustomDisplayName();
  EXPECT_EQ(EmulationName(Emulation::kCustom, state.CustomDisplayName()), forty);
  state.config = BuiltinConfig();
  state.TakeCustomDisplayName();
  EXPECT_EQ(EmulationName(Emulation::kCustom, state.CustomDisplayName()), "");
}

}  // namespace
}  // namespace tw::test
