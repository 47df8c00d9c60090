// The escape code editor as a user meets it from the custom printer editor: the check of
// each code field, what OK stores and what it refuses, Cancel, and the layout.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "custom_editor_fixture.hpp"
#include "ui/kit/decorations.hpp"

namespace tw::test {
namespace {

using kit::Key;

// Mode, "&1 Draft 10 CPI": the kDraft10 entry, 27 120 255 27 80 in every table at first.
constexpr char kModeMenu = 'm';
constexpr char kDraft10Hotkey = '1';

const EscapeCode& WorkingDraft10(const CustomEditor& editor) {
  return editor.working_copy().custom_codes.codes[kDraft10];
}

TEST_F(CustomEditorTest, FieldCheckAndWhatOkStores) {
  Open();
  const struct {
    const char* entry;
    const char* shown;  // the field after the focus left it
    int stored;         // byte 0 after OK; -1 when OK is refused
  } cases[] = {
      {"-0", "-0", 255},   {"+7", "+7", 7},    {" 7", " 7", 7},   {"0", "0", 255},
      {"254", "254", 254}, {"", "", 0},        {"7 ", "BAD", -1}, {"1B", "BAD", -1},
      {"0x1B", "BAD", -1}, {"255", "BAD", -1}, {"-1", "BAD", -1}, {"-", "BAD", -1},
      {" ", "BAD", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("entry \"") + c.entry + "\"");
    Choose(kModeMenu, kDraft10Hotkey);
    EnterCodes({c.entry});
    ASSERT_TRUE(Run());
    ASSERT_NE(CodeEditorInFront(), nullptr);
    EXPECT_EQ(CodeEditorInFront()->CodeField(0)->Text(), c.shown);

    const auto before = BytesOf(WorkingDraft10(*editor));
    const std::size_t tones = keys().Tones().size();
    keys().Alt('o');
    if (c.stored < 0) keys().PressKey(Key::kEnter);  // the error box's OK
    ASSERT_TRUE(Run());
    if (c.stored < 0) {
      // The error box rang its three beeps; the editor stays open and stores nothing.
      EXPECT_EQ(keys().Tones().size(), tones + 6);
      ASSERT_NE(CodeEditorInFront(), nullptr);
      EXPECT_EQ(BytesOf(WorkingDraft10(*editor)), before);
      keys().PressKey(Key::kEscape);
      ASSERT_TRUE(Run());
    } else {
      EXPECT_EQ(keys().Tones().size(), tones);
      auto expected = before;
      expected[0] = static_cast<std::uint8_t>(c.stored);
      EXPECT_EQ(BytesOf(WorkingDraft10(*editor)), expected);
    }
    EXPECT_EQ(Front(), editor);
  }
}

TEST_F(CustomEditorTest, StoredCodeShowsAgainWhenReopened) {
  Open();
  // A typed 0, an empty field before filled ones, and a byte above 127.
  Choose(kModeMenu, kDraft10Hotkey);
  EnterCodes({"0", "", "200"});
  keys().Alt('o');
  ASSERT_TRUE(Run());
  EXPECT_EQ(BytesOf(WorkingDraft10(*editor)),
            (std::vector<std::uint8_t>{255, 0, 200, 27, 80, 0, 0, 0, 0, 0, 0}));

  Choose(kModeMenu, kDraft10Hotkey);
  ASSERT_TRUE(Run());
  ASSERT_NE(CodeEditorInFront(), nullptr);
  const char* shown[] = {"0", "", "200", "27", "80", "", "", "", "", ""};
  for (int i = 0; i < kCodeFieldCount; ++i)
    EXPECT_EQ(CodeEditorInFront()->CodeField(i)->Text(), shown[i]) << "field " << i;
  // OK without changes gives back the same bytes, those after the terminator included.
  keys().PressKey(Key::kEnter);  // the focus starts on OK
  ASSERT_TRUE(Run());
  EXPECT_EQ(Front(), editor);
  EXPECT_EQ(BytesOf(WorkingDraft10(*editor)),
            (std::vector<std::uint8_t>{255, 0, 200, 27, 80, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CustomEditorTest, AllFieldsEmptyStoresAnEmptyCode) {
  Open();
  Choose(kModeMenu, kDraft10Hotkey);
  EnterCodes({"", "", "", "", "", "", "", "", "", ""});
  keys().Alt('o');
  ASSERT_TRUE(Run());
  EXPECT_EQ(BytesOf(WorkingDraft10(*editor)), std::vector<std::uint8_t>(11, 0));
}

TEST_F(CustomEditorTest, BadFieldBlocksOkUntilMended) {
  Open();
  Choose(kModeMenu, kDraft10Hotkey);
  EnterCodes({"1", "2", "3", "1B", "5"});
  keys().Alt('o');
  keys().PressKey(Key::kEnter);  // the error box's OK; the focus is back on OK
  ASSERT_TRUE(Run());
  ASSERT_NE(CodeEditorInFront(), nullptr);
  EXPECT_EQ(CodeEditorInFront()->CodeField(3)->Text(), "BAD");
  EXPECT_TRUE(keys().EverShowed("ERROR !"));
  EXPECT_TRUE(keys().EverShowed("Invalid setup code value (marked as 'BAD')."));
  EXPECT_TRUE(keys().EverShowed("Legal codes have a value between 0 and 254."));
  EXPECT_EQ(BytesOf(WorkingDraft10(*editor)), BytesOf(kEpsonTable.codes[kDraft10]));

  for (int i = 0; i < 5; ++i) keys().PressKey(Key::kTab);  // OK, Cancel, fields 0..3
  keys().Type("66");
  keys().Alt('o');
  ASSERT_TRUE(Run());
  EXPECT_EQ(Front(), editor);
  EXPECT_EQ(BytesOf(WorkingDraft10(*editor)),
            (std::vector<std::uint8_t>{1, 2, 3, 66, 5, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CustomEditorTest, OkChecksAFieldThatWasNeverLeft) {
  Open();
  Choose(kModeMenu, kDraft10Hotkey);
  keys().PressKey(Key::kTab);
  keys().PressKey(Key::kTab);
  keys().Type("1B");  // still in the field when OK arrives from outside
  ASSERT_TRUE(Run());
  program->events()->PutEvent(kDialogOk);
  keys().PressKey(Key::kEnter);  // the error box's OK
  ASSERT_TRUE(Run());
  ASSERT_NE(CodeEditorInFront(), nullptr);
  EXPECT_EQ(BytesOf(WorkingDraft10(*editor)), BytesOf(kEpsonTable.codes[kDraft10]));
}

TEST_F(CustomEditorTest, CancelAndEscapeStoreNothing) {
  Open();
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Esc" : "Cancel");
    Choose(kModeMenu, kDraft10Hotkey);
    EnterCodes({"5", "6", ""});
    if (escape)
      keys().PressKey(Key::kEscape);
    else
      keys().Alt('c');
    ASSERT_TRUE(Run());
    EXPECT_EQ(Front(), editor);
    EXPECT_EQ(BytesOf(WorkingDraft10(*editor)), BytesOf(kEpsonTable.codes[kDraft10]));
  }
}

TEST_F(CustomEditorTest, CodeEditorLayout) {
  const struct {
    std::vector<const char*> args;
    int width, height;
  } layouts[] = {{{"-T"}, 76, 22}, {{}, 70, 10}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.args.empty() ? "graphics" : "text");
    state = ProgramState();
    program.reset();
    Open(BuiltinConfig(), l.args);
    Choose('e', '5');  // Effects, "&5 Double Height": the longest IBM code
    ASSERT_TRUE(Run());
    ASSERT_NE(CodeEditorInFront(), nullptr);
    EXPECT_EQ(CodeEditorInFront()->title()->Text(), "Double Height Printing ON Code");

    const int left = (screen().Columns() - l.width) / 2;
    const int top = (screen().Rows() - l.height) / 2;
    EXPECT_EQ(CodeEditorInFront()->frame().left, left);
    EXPECT_EQ(CodeEditorInFront()->frame().top, top);
    EXPECT_EQ(CodeEditorInFront()->frame().right, left + l.width);
    EXPECT_EQ(CodeEditorInFront()->frame().bottom, top + l.height);
    // What the window shows, cell by cell: the golden screens code_editor and
    // graphics_code_editor (golden_screens_test.cpp).
    // The focus starts on OK: Enter stores the code as it was.
    keys().PressKey(Key::kEnter);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Front(), editor);
    EXPECT_EQ(BytesOf(editor->working_copy().custom_codes.codes[kDoubleHeightOn]),
              BytesOf(kEpsonTable.codes[kDoubleHeightOn]));
  }
}

}  // namespace
}  // namespace tw::test
