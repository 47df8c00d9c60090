// The custom printer editor as a user meets it: its window, which code each menu command
// edits, the name prompts, the copy commands, and what Save and Abort do to the live
// configuration, the configuration file and the bytes the printer receives.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "custom_editor_fixture.hpp"
#include "printer/display_names.hpp"
#include "ui/commands.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/event_manager.hpp"

namespace tw::test {
namespace {

using kit::Key;

std::vector<std::uint8_t> Bytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  return {p, p + size};
}
std::vector<std::uint8_t> Bytes(const CodeTable& table) {
  return Bytes(&table, sizeof table);
}
std::vector<std::uint8_t> Bytes(const ConfigRecord& config) {
  return Bytes(&config, sizeof config);
}

// A configuration whose CUSTOM part differs from the built-in one everywhere it can.
ConfigRecord MarkedConfig() {
  ConfigRecord config = BuiltinConfig();
  config.lpt_check = 0;
  SetFieldText(config.custom_name, "Old Printer");
  SetFieldText(config.custom_set1_name, "Old Set One");
  SetFieldText(config.custom_set2_name, "Old Set Two");
  for (int e = 0; e < kCodeEntryCount; ++e)
    for (int i = 0; i < 10; ++i)
      config.custom_codes.codes[e].bytes[i] = static_cast<std::uint8_t>(100 + e);
  return config;
}

// A default setup that uses the CUSTOM emulation, so that the main window applies it.
SetupRecord CustomSetup() {
  SetupRecord setup = BuiltinSetup();
  setup.emulation = Stored(Emulation::kCustom);
  return setup;
}

kit::Event AltKey(char letter) {
  kit::Event event(kit::kKeyEvent);
  event.key = Key::kChar;
  event.ch = static_cast<std::uint8_t>(letter);
  event.modifiers = kit::kAlt;
  return event;
}

TEST_F(CustomEditorTest, EditorLayout) {
  const struct {
    std::vector<const char*> args;
    int width, height;
  } layouts[] = {{{"-T"}, 76, 22}, {{}, 80, 18}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.args.empty() ? "graphics" : "text");
    program.reset();
    state = ProgramState();
    Open(BuiltinConfig(), l.args);
    const int left = (screen().Columns() - l.width) / 2;
    const int top = (screen().Rows() - l.height) / 2;
    EXPECT_EQ(editor->frame().left, left);
    EXPECT_EQ(editor->frame().top, top);
    EXPECT_EQ(editor->frame().right, left + l.width);
    EXPECT_EQ(editor->frame().bottom, top + l.height);
    EXPECT_EQ(editor->title()->Text(), "Modify Custom Printer Information");
    EXPECT_FALSE(editor->Modal());
    // What the window shows, cell by cell, with a name longer than its field: the golden
    // screens custom_editor and graphics_custom_editor (golden_screens_test.cpp).
  }
}

TEST_F(CustomEditorTest, EachCodeCommandEditsItsOwnEntry) {
  Open(MarkedConfig());
  const struct {
    char menu, item;
    CodeEntry entry;
    const char* title;
  } cases[] = {
      {'m', '1', kDraft10, "Draft Quality 10 Characters per Inch"},
      {'m', '2', kDraft12, "Draft Quality 12 Characters per Inch"},
      {'m', '3', kDraft17, "Draft Quality 17 Characters per Inch"},
      {'m', '4', kLq10, "Letter Quality 10 Characters per Inch"},
      {'m', '5', kLq12, "Letter Quality 12 Characters per Inch"},
      {'m', '6', kLq17, "Letter Quality 17 Characters per Inch"},
      {'m', '7', kProportional, "Letter Quality Proportional Spacing"},
      {'o', '1', kFontSelect, "Font Select Code (followed by font #)"},
      {'e', '1', kEmphasizedOn, "Emphasized Printing ON Code"},
      {'e', '2', kDoubleStrikeOn, "Double Strike Printing ON Code"},
      {'e', '3', kSubscriptOn, "Subscript ON Code"},
      {'e', '4', kSuperscriptOn, "Superscript ON Code"},
      {'e', '5', kDoubleHeightOn, "Double Height Printing ON Code"},
      {'e', '6', kDoubleWidthOn, "Double Width Printing ON Code"},
      {'p', '1', kPageLines, "Number of Lines per Page Code (followed by # lines)"},
      {'p', '2', kPageInches, "Number of Inches per Page Code (followed by # inches)"},
      {'p', '3', kLineSpacing, "Number of n/72th Inches per Line Feed (followed by #)"},
      {'p', '4', kSkipPerforation, "Lines to skip at paper perforation (followed by #)"},
      {'c', '4', kCharset1, "Use Character Set 1 Code"},
      {'c', '5', kCharset2, "Use Character Set 2 Code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Choose(c.menu, c.item);
    ASSERT_TRUE(Run());
    ASSERT_NE(CodeEditorInFront(), nullptr);
    EXPECT_EQ(CodeEditorInFront()->title()->Text(), c.title);
    // The mode codes are offered under the mode's own name.
    if (c.entry <= kProportional) {
      EXPECT_EQ(c.title, ModeName(static_cast<std::int16_t>(c.entry)));
    }
    // The CUSTOM code of this entry is in the fields: 100 + entry in each of them.
    EXPECT_EQ(CodeEditorInFront()->CodeField(9)->Text(), std::to_string(100 + c.entry));

    const CodeTable before = editor->working_copy().custom_codes;
    EnterCodes({"9"});
    keys().Alt('o');
    ASSERT_TRUE(Run());
    ASSERT_EQ(Front(), editor);
    for (int e = 0; e < kCodeEntryCount; ++e) {
      auto expected = BytesOf(before.codes[e]);
      if (e == c.entry) expected[0] = 9;
      EXPECT_EQ(BytesOf(editor->working_copy().custom_codes.codes[e]), expected) << "entry " << e;
    }
  }
  // Only the working copy changed.
  EXPECT_EQ(Bytes(state.config), Bytes(MarkedConfig()));
}

TEST_F(CustomEditorTest, CodeEditorShowsTheEpsonAndIbmCodesOfTheEntry) {
  Open();
  Choose('c', '4');  // kCharset1: EPSON 27 116 255, IBM 27 7
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Shows("EPSON Code:  27 116 0   "));
  EXPECT_TRUE(Shows("IBM Code:    27 7   "));
}

TEST_F(CustomEditorTest, NamePromptsChangeTheWorkingCopyAndShowAtOnce) {
  const struct {
    char item;
    const char* title;
    const char* prompt;
    char (ConfigRecord::*name)[41];
  } cases[] = {
      {'1', "Custom Printer Name", "Enter the name of your custom printer",
       &ConfigRecord::custom_name},
      {'2', "Custom Printer Character Set 1", "Enter the name of the first character set",
       &ConfigRecord::custom_set1_name},
      {'3', "Custom Printer Character Set 2", "Enter the name of the second character set",
       &ConfigRecord::custom_set2_name},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    program.reset();
    state = ProgramState();
    Open(MarkedConfig());

    // Cancel keeps the name and sets nothing.
    Choose('c', c.item);
    keys().Type("Never Stored");
    keys().Alt('c');
    ASSERT_TRUE(Run());
    EXPECT_EQ(Front(), editor);
    EXPECT_EQ(FieldText(editor->working_copy().*c.name), FieldText(MarkedConfig().*c.name));
    EXPECT_FALSE(editor->names_changed());

    Choose('c', c.item);
    ASSERT_TRUE(Run());
    ASSERT_NE(Front(), editor);
    ASSERT_NE(Front()->title(), nullptr);
    EXPECT_EQ(Front()->title()->Text(), c.title);
    EXPECT_TRUE(Shows(c.prompt));
    EXPECT_TRUE(Shows(FieldText(MarkedConfig().*c.name)));  // the prompt starts with it
    keys().Type("Epson FX-80");                             // replaces the marked text
    keys().Alt('o');
    ASSERT_TRUE(Run());
    EXPECT_EQ(Front(), editor);
    EXPECT_EQ(FieldText(editor->working_copy().*c.name), "Epson FX-80");
    EXPECT_TRUE(Shows("Epson FX-80"));
    EXPECT_TRUE(editor->names_changed());
    EXPECT_EQ(Bytes(state.config), Bytes(MarkedConfig()));
  }
}

TEST_F(CustomEditorTest, NamesAreCodePage437TextsOfAtMost40Characters) {
  Open();
  Choose('c', '1');
  // Accented letters and box characters are single code page 437 bytes.
  const std::string typed =
      "Caf\x82 \x81"
      "ber \xB0\xB1\xB2 0123456789012345678901234567890123";
  ASSERT_GT(typed.size(), 40u);
  keys().Type(typed);
  keys().Alt('o');
  ASSERT_TRUE(Run());
  EXPECT_EQ(FieldText(editor->working_copy().custom_name), typed.substr(0, 40));
  EXPECT_TRUE(Shows(typed.substr(0, 30)));  // the editor's field is 30 wide
  keys().Alt('s');
  ASSERT_TRUE(Run());
  const auto file = ReadBytes(dir / "tinweave.cfg");
  ASSERT_EQ(file.size(), 386u);
  EXPECT_EQ(std::string(file.begin() + 43, file.begin() + 84),
            typed.substr(0, 40) + std::string(1, '\0'));
}

TEST_F(CustomEditorTest, CopyThenSaveWritesThatTableIntoTheFile) {
  const struct {
    char item;
    const CodeTable& table;
  } cases[] = {{'6', kEpsonTable}, {'7', kIbmTable}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Configure item ") + c.item);
    program.reset();
    state = ProgramState();
    Open(MarkedConfig());
    const auto before = ReadBytes(dir / "tinweave.cfg");
    Choose('c', c.item);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Front(), editor);
    EXPECT_FALSE(editor->names_changed());
    EXPECT_EQ(Bytes(state.config), Bytes(MarkedConfig()));  // not before Save

    keys().Alt('s');
    ASSERT_TRUE(Run());
    EXPECT_EQ(program->windows()->Count(), 1);  // the editor is gone
    EXPECT_EQ(Bytes(state.config.custom_codes), Bytes(c.table));
    const auto after = ReadBytes(dir / "tinweave.cfg");
    ASSERT_EQ(after.size(), 386u);
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 166, after.end()), Bytes(c.table));
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.begin() + 166),
              std::vector<std::uint8_t>(before.begin(), before.begin() + 166));
  }
}

TEST_F(CustomEditorTest, SaveThatCannotWriteTheFileSaysSo) {
  Open(MarkedConfig());
  Choose('c', '6');
  // The configuration directory goes away under the program: the write must fail.
  std::filesystem::remove_all(dir.path());
  keys().Alt('s');
  keys().PressKey(Key::kEnter);  // answers the error box
  ASSERT_TRUE(Run());
  EXPECT_TRUE(keys().EverShowed("File Write Error on : " + (dir / "tinweave.cfg")));
  EXPECT_EQ(program->windows()->Count(), 1);                        // closed as after any Save
  EXPECT_EQ(Bytes(state.config.custom_codes), Bytes(kEpsonTable));  // in force for this run
}

TEST_F(CustomEditorTest, SavePostsNameChangeAfterItsClose) {
  for (const bool rename : {false, true}) {
    SCOPED_TRACE(rename ? "a name changed" : "codes only");
    program.reset();
    state = ProgramState();
    Open(MarkedConfig());
    Choose('c', '6');
    if (rename) {
      Choose('c', '2');
      keys().Type("Italic");
      keys().Alt('o');
    }
    ASSERT_TRUE(Run());
    ASSERT_EQ(Front(), editor);

    // Press Save and look at what it queued before anything handles it.
    kit::EventManager& events = *program->events();
    ASSERT_EQ(events.Pending(), 0);
    program->windows()->HandleEvent(AltKey('s'));
    std::vector<kit::EventType> queued;
    kit::Event event;
    while (events.GetEvent(event, kit::GetMode::kNoWait)) queued.push_back(event.type);
    std::vector<kit::EventType> expected{kit::kClose};
    if (rename) expected.push_back(kCustomPrinterChanged);
    EXPECT_EQ(queued, expected);
    EXPECT_EQ(FieldText(state.config.custom_set1_name), rename ? "Italic" : "Old Set One");
  }
}

TEST_F(CustomEditorTest, AbortLeavesTheLiveRecordAndTheFileUnchanged) {
  Open(MarkedConfig());
  const auto file_before = ReadBytes(dir / "tinweave.cfg");
  Choose('c', '7');
  Choose('m', '1');
  EnterCodes({"1", "2"});
  keys().Alt('o');
  Choose('c', '1');
  keys().Type("Changed");
  keys().Alt('o');
  ASSERT_TRUE(Run());
  ASSERT_EQ(FieldText(editor->working_copy().custom_name), "Changed");

  keys().Alt('a');
  ASSERT_TRUE(Run());
  EXPECT_EQ(program->windows()->Count(), 1);
  EXPECT_EQ(Front(), program->main_window());
  EXPECT_EQ(Bytes(state.config), Bytes(MarkedConfig()));
  EXPECT_EQ(ReadBytes(dir / "tinweave.cfg"), file_before);

  // The next editor starts from the live record again.
  OpenFromMainWindow();
  EXPECT_EQ(Bytes(editor->working_copy()), Bytes(MarkedConfig()));
  EXPECT_TRUE(Shows("Old Printer"));
  EXPECT_FALSE(editor->names_changed());
}

TEST_F(CustomEditorTest, SavedCodesReachThePrinterOnlyAfterSave) {
  ConfigRecord config = BuiltinConfig();
  SetFieldText(config.default_setup, "cust");
  WriteSetup("cust.tw", CustomSetup());
  Open(config);
  ASSERT_EQ(EmulationOf(state.setup), Emulation::kCustom);

  Choose('m', '1');  // the setup's mode, draft 10 cpi
  EnterCodes({"27", "33", "0", ""});
  keys().Alt('o');
  ASSERT_TRUE(Run());
  ASSERT_EQ(Front(), editor);
  ASSERT_TRUE(program->printer().SendSetup(false));
  const std::vector<std::uint8_t> before = Sent();
  ASSERT_GE(before.size(), 5u);
  EXPECT_EQ(std::vector<std::uint8_t>(before.begin(), before.begin() + 5),
            (std::vector<std::uint8_t>{27, 120, 0, 27, 80}));

  keys().Alt('s');
  ASSERT_TRUE(Run());
  ports.bytes[0].clear();
  ASSERT_TRUE(program->printer().SendSetup(false));
  // The mode code is the new one, the stored 255 sent as 0; the rest is as before.
  std::vector<std::uint8_t> expected{27, 33, 0};
  expected.insert(expected.end(), before.begin() + 5, before.end());
  EXPECT_EQ(Sent(), expected);
  // And the file holds it for the next start.
  const auto file = ReadBytes(dir / "tinweave.cfg");
  ASSERT_EQ(file.size(), 386u);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 166, file.begin() + 177),
            (std::vector<std::uint8_t>{27, 33, 255, 0, 80, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CustomEditorTest, SavedNameShowsInTheMainWindowWhenCustomIsTheEmulation) {
  for (const bool custom : {true, false}) {
    SCOPED_TRACE(custom ? "CUSTOM" : "EPSON");
    program.reset();
    state = ProgramState();
    ConfigRecord config = BuiltinConfig();
    SetFieldText(config.default_setup, "cust");
    WriteSetup("cust.tw", custom ? CustomSetup() : BuiltinSetup());
    Open(config);
    Choose('c', '1');
    keys().Type("Star NX-1000");
    keys().Alt('o');
    Choose('c', '2');
    keys().Type("Courier Set");
    keys().Alt('o');
    ASSERT_TRUE(Run());
    EXPECT_EQ(state.CustomDisplayName(), "");  // not before Save

    keys().Alt('s');
    ASSERT_TRUE(Run());
    ASSERT_EQ(Front(), program->main_window());
    EXPECT_EQ(Shows("Star NX-1000"), custom);
    EXPECT_EQ(Shows("Courier Set"), custom);
    EXPECT_EQ(FieldText(state.config.custom_name), "Star NX-1000");
  }
}

TEST_F(CustomEditorTest, OpeningAgainBringsTheOpenEditorForward) {
  Open();
  Choose('c', '1');
  keys().Type("Unsaved");
  keys().Alt('o');
  ASSERT_TRUE(Run());
  // The editor hides the main window entirely; bring it forward as a click on it would.
  program->windows()->BringToFront(program->main_window());
  ASSERT_EQ(Front(), program->main_window());

  CustomEditor* const first = editor;
  OpenFromMainWindow();
  EXPECT_EQ(editor, first);
  EXPECT_EQ(program->windows()->Count(), 2);
  EXPECT_EQ(FieldText(editor->working_copy().custom_name), "Unsaved");
  EXPECT_TRUE(editor->names_changed());
}

}  // namespace
}  // namespace tw::test
