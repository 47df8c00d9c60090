// Message boxes and prompts on their own, shown over the main window.
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "program_fixture.hpp"
#include "ui/code_editor.hpp"
#include "ui/commands.hpp"
#include "ui/dialog.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/layout.hpp"
#include "ui/notice_window.hpp"
#include "ui/setup_chooser.hpp"

namespace tw::test {
namespace {

using kit::Key;

class DialogsTest : public ProgramTest {
 protected:
  void StartText() {
    WriteConfig();
    ASSERT_TRUE(Start({"-T"}));
  }
  kit::EventManager& events() { return *program->events(); }
};

TEST_F(DialogsTest, AnyDialogCommandAlreadyQueuedEndsTheModalRunAtOnce) {
  StartText();
  for (std::int16_t command : std::initializer_list<std::int16_t>{
           kDialogOk, kDialogRetry, kLoadCurrentSetup, kRedrawPrinterButtons}) {
    events().PutEvent(command);
    EXPECT_EQ(MessageBox(ui, *program->windows(), "T", kOkButton, "text"), command);
    EXPECT_EQ(program->windows()->Front(), program->main_window()) << "the box is closed";
    EXPECT_EQ(program->windows()->Count(), 1);
    EXPECT_EQ(events().Pending(), 0) << command;  // only Cancel posts anything
  }
  events().PutEvent(kDialogCancel);
  EXPECT_EQ(MessageBox(ui, *program->windows(), "T", kCancelButton, "text"), kDialogCancel);
  kit::Event posted;
  ASSERT_TRUE(events().GetEvent(posted, kit::GetMode::kNoWait));
  EXPECT_EQ(posted.type, kRedrawPrinterButtons);
}

TEST_F(DialogsTest, EscapeIsCancelOnlyWhereTheBoxHasCancel) {
  StartText();
  text.PressKey(Key::kEscape);
  text.PressKey(Key::kEnter);
  EXPECT_EQ(MessageBox(ui, *program->windows(), "T", kOkButton, "text"), kDialogOk);
  EXPECT_TRUE(text.ScriptEmpty());

  text.PressKey(Key::kEscape);
  EXPECT_EQ(MessageBox(ui, *program->windows(), "T", kCancelButton | kRetryButton, "text"),
            kDialogCancel);
  EXPECT_FALSE(text.Starved());
}

TEST_F(DialogsTest, ExitButtonSetsTheExitRequest) {
  StartText();
  text.Alt('e');
  EXPECT_EQ(MessageBox(ui, *program->windows(), "T", kExitButton, "%s and %d", "text", 7),
            kDialogExit);
  EXPECT_TRUE(ui.exit_request);
  EXPECT_TRUE(text.EverShowed("text and 7"));
  // Three 800 Hz tones of 50 ms, each followed by 50 ms of silence.
  const std::vector<kit::Tone> beep = {{800, 50}, {0, 50}, {800, 50}, {0, 50}, {800, 50}, {0, 50}};
  EXPECT_EQ(text.Tones(), beep);
}

// The printer and the settings files hear which button ended a box in their own terms;
// a command that ends a box without being one of its buttons counts as OK.
TEST_F(DialogsTest, TheButtonThatEndsABoxReachesThePrinterInItsOwnTerms) {
  StartText();
  const struct {
    std::int16_t command;
    Answer answer;
  } cases[] = {
      {kDialogOk, Answer::kOk},         {kDialogCancel, Answer::kCancel},
      {kDialogRetry, Answer::kRetry},   {kDialogExit, Answer::kExit},
      {kLoadCurrentSetup, Answer::kOk},
  };
  UserDialogs& dialogs = program->printer().dialogs();
  for (const auto& c : cases) {
    events().PutEvent(c.command);
    EXPECT_EQ(dialogs.Message("T", kCancelButton | kRetryButton, "text"), c.answer) << c.command;
    // Only Cancel leaves a command behind (the printer buttons' redraw).
    kit::Event left;
    while (events().GetEvent(left, kit::GetMode::kNoWait)) program->windows()->HandleEvent(left);
  }
  EXPECT_EQ(program->windows()->Front(), program->main_window());
}

// Each layout places its dialogs its own way: the number prompt's field, the setup
// chooser's place and list, and the message box's text column.
TEST_F(DialogsTest, EachLayoutPlacesItsDialogsItsOwnWay) {
  const struct {
    std::vector<const char*> args;
    int number_row;     // the field's row in the prompt's client area
    int chooser_top;    // the chooser's top row on the screen
    int chooser_lines;  // rows of its list
    int text_column;    // the screen column of a message's first character
  } cases[] = {
      // 76 x 22 windows on 80 x 25; a box at (2,1), its text two cells in.
      {{"-T"}, 3, 1, 16, 2 + 1 + 2},
      // 80 x 30: the chooser 70 x 14 one row below the centre; a box of "marker" is 10
      // wide at column 35, its text one cell in.
      {{}, 2, (30 - 14) / 2 + 1, 10, 35 + 1 + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "graphics" : "text");
    WriteConfig();
    ASSERT_TRUE(Start(c.args));
    screen().Alt('p');
    screen().TypeChar('1');
    Run();
    ASSERT_NE(program->windows()->Front()->Focus(), nullptr);
    EXPECT_EQ(program->windows()->Front()->Focus()->row(), c.number_row);
    screen().PressKey(Key::kEscape);
    screen().Alt('f');
    screen().TypeChar('o');
    Run();
    const auto* chooser = dynamic_cast<const SetupChooser*>(program->windows()->Front());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->frame().top, c.chooser_top);
    EXPECT_EQ(chooser->list()->height(), c.chooser_lines);
    screen().PressKey(Key::kEscape);
    Run();
    events().PutEvent(kDialogOk);
    program->printer().dialogs().Message("T", kOkButton, "marker");
    const std::string frame = screen().LastFrameShowing("marker");
    const std::size_t at = frame.find("marker");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(static_cast<int>(at - (frame.rfind('\n', at) + 1)), c.text_column);
    program.reset();
  }
}

TEST_F(DialogsTest, MessageBoxSizesAndButtonPlaces) {
  WriteConfig();
  ASSERT_TRUE(Start({}));  // graphics layout
  auto built = Dialog::BuildMessage(
      ui, Layout::kGraphics, "T", kCancelButton | kRetryButton,
      "Invalid setup code value (marked as 'BAD').\nLegal codes have a value "
      "between 0 and 254.\n\n\nSee the Tinweave documentation for more information...");
  EXPECT_EQ(built->width(), 58);
  EXPECT_EQ(built->height(), 9);  // a blank row above the buttons, as there is above the text
  // Centred on the screen it is shown on.
  Dialog* box = program->windows()->Add(std::move(built));
  EXPECT_EQ(box->frame().left, (80 - 58) / 2);
  EXPECT_EQ(box->frame().top, (30 - 9) / 2);
  program->windows()->Close(box);

  // Buttons are 12 wide on row height - 2 of the client area: OK alone at width / 2 - 6;
  // with Retry, Cancel at width / 2 - 18 and Retry 24 further. A click on a button's first
  // or last cell presses it; one just beside it, above it or below it presses nothing.
  const std::string line(54, 'x');  // a box 58 wide and 7 high
  struct {
    std::uint16_t buttons;
    int column;
    int rows_below;  // from the button row
    std::vector<kit::EventType> pressed;
  } cases[] = {
      {kOkButton, 23, 0, {kDialogOk}},
      {kOkButton, 34, 0, {kDialogOk}},
      {kOkButton, 22, 0, {}},
      {kOkButton, 35, 0, {}},
      {kCancelButton | kRetryButton, 11, 0, {kDialogCancel}},
      {kCancelButton | kRetryButton, 22, 0, {kDialogCancel}},
      {kCancelButton | kRetryButton, 35, 0, {kDialogRetry}},
      {kCancelButton | kRetryButton, 46, 0, {kDialogRetry}},
      {kCancelButton | kRetryButton, 10, 0, {}},
      {kCancelButton | kRetryButton, 23, 0, {}},
      {kCancelButton | kRetryButton, 34, 0, {}},
      {kCancelButton | kRetryButton, 47, 0, {}},
      {kCancelButton | kRetryButton, 11, -1, {}},
      {kCancelButton | kRetryButton, 35, 1, {}},
  };
  for (const auto& c : cases) {
    Dialog* placed = program->windows()->Add(
        Dialog::BuildMessage(ui, LayoutOf(*program->windows()), "T", c.buttons, line));
    ASSERT_EQ(placed->width(), 58);
    ASSERT_EQ(placed->height(), 7);
    const kit::Rect client = placed->ClientArea();
    graphics.Click(client.left + c.column, client.top + placed->height() - 2 + c.rows_below);
    // The dialog commands that the click makes the box post.
    std::vector<kit::EventType> pressed;
    kit::Event event;
    while (events().GetEvent(event, kit::GetMode::kNoWait)) {
      if (IsDialogCommand(event.type))
        pressed.push_back(event.type);
      else
        program->windows()->HandleEvent(event);
    }
    program->windows()->Close(placed);
    EXPECT_EQ(pressed, c.pressed) << c.buttons << " column " << c.column << " " << c.rows_below;
  }
  auto empty = Dialog::BuildMessage(ui, Layout::kGraphics, "T", kOkButton, "");
  EXPECT_EQ(empty->width(), 4);
  EXPECT_EQ(empty->height(), 8);
}

// A long path in a message is wrapped onto further lines of the box and shows whole; only
// one that cannot fit the screen is shortened in the middle, the file's own name kept
// whole. The box stays on the screen on both layouts (the graphics screen of 80 x 20).
TEST_F(DialogsTest, LongPathsAreWrappedAndTheBoxStaysOnScreen) {
  const std::string tail = "/tail-of-the-path.tw";
  const struct {
    bool text_layout;
    std::string path;
    bool whole;
  } cases[] = {
      {true, "/home/user/" + std::string(200, 'd') + tail, true},
      {false, "/home/user/" + std::string(200, 'd') + tail, true},
      {true, "/srv/first-level/second-level/third-level-of-nesting/cfg/blocked.tw", true},
      {false, "/srv/first-level/second-level/third-level-of-nesting/cfg/blocked.tw", true},
      {true, "/home/user/" + std::string(3000, 'd') + tail, false},
      {false, "/home/user/" + std::string(3000, 'd') + tail, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text_layout ? "text, " : "graphics, ") +
                 std::to_string(c.path.size()));
    WriteConfig();
    graphics.ResizeTo(80, 20);
    ASSERT_TRUE(Start(c.text_layout ? std::vector<const char*>{"-T"} : std::vector<const char*>{}));
    Run();
    ASSERT_EQ(screen().Screen().Rows(), c.text_layout ? 25 : 20);
    Dialog* box = program->windows()->Add(
        Dialog::BuildMessage(ui, LayoutOf(*program->windows()), "ERROR !", kOkButton,
                             "          File Write Error on : " + c.path + "\n\nshort"));
    const kit::Rect frame = box->frame();
    EXPECT_GE(frame.left, 0);
    EXPECT_GE(frame.top, 0);
    EXPECT_LT(frame.right, screen().Screen().Columns());
    EXPECT_LT(frame.bottom, screen().Screen().Rows());
    // The box's rows inside its border, each without its blanks, one after the other.
    std::string inside;
    for (int row = frame.top + 1; row < frame.bottom; ++row) {
      std::string line = Row(row).substr(static_cast<std::size_t>(frame.left + 1),
                                         static_cast<std::size_t>(frame.right - frame.left - 1));
      line.erase(0, line.find_first_not_of(' '));
      line.erase(line.find_last_not_of(' ') + 1);
      inside += line;
    }
    EXPECT_NE(inside.find("File Write Error on : " + c.path.substr(0, 20)), std::string::npos)
        << inside;
    // The file's own name whole, right before the text that follows it.
    EXPECT_NE(inside.find(c.path.substr(c.path.rfind('/')) + "short"), std::string::npos) << inside;
    EXPECT_EQ(inside.find(c.path) != std::string::npos, c.whole) << inside;
    EXPECT_EQ(inside.find("...") != std::string::npos, !c.whole) << inside;
    program.reset();
  }
}

// Every box the program shows keeps a blank row between its last text row and its buttons
// on the graphics display (80 x 20, as the window has), as it keeps one above the text.
TEST_F(DialogsTest, BoxTextStaysClearOfTheButtonsOnTheGraphicsDisplay) {
  const struct {
    const char* box;
    std::function<void()> open;  // scripts the keys that bring the box and end it
    const char* title;
  } cases[] = {
      {"port error",
       [this] {
         ports.status = kStatusIoError;
         graphics.Alt('i');
         graphics.Alt('c');
       },
       "ERROR:  Hardware I/O Error"},
      {"write error",
       [this] {
         state.current_setup_file = "office";
         std::filesystem::create_directory(dir / "office.tw");
         graphics.Alt('f');
         graphics.TypeChar('s');
         graphics.PressKey(Key::kEnter);
       },
       "File Write Error on"},
      {"bad code",
       [this] {
         graphics.Alt('c');
         graphics.TypeChar('9');  // the custom printer editor
         graphics.Alt('m');
         graphics.TypeChar('1');  // the code editor of Draft 10 CPI
         graphics.PressKey(Key::kTab);
         graphics.PressKey(Key::kTab);
         graphics.Type("1B");
         graphics.Alt('o');
         graphics.PressKey(Key::kEnter);
       },
       "Invalid setup code value"},
      {"fatal error",
       [this] {
         WriteBytes(dir / "tinweave.cfg", std::vector<unsigned char>(385, 0));
         graphics.Alt('e');
       },
       "FATAL ERROR !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    WriteConfig();
    graphics.ResizeTo(80, 20);
    if (std::string_view(c.box) == "fatal error") {
      c.open();
      EXPECT_FALSE(Start({}));
    } else {
      ASSERT_TRUE(Start({}));
      c.open();
      Run();
    }
    const std::string frame = graphics.LastFrameShowing(c.title);
    ASSERT_FALSE(frame.empty());
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < frame.size();) {
      const std::size_t end = frame.find('\n', at);
      rows.push_back(frame.substr(at, end - at));
      at = end + 1;
    }
    ASSERT_EQ(rows.size(), 20u);
    // The box: from the row of its title (its corners either side of the title) to the row
    // of its bottom left corner.
    int top = 0;
    std::size_t title_at = std::string::npos;
    for (; top < 20 && title_at == std::string::npos; ++top) {
      title_at = rows[static_cast<std::size_t>(top)].find(c.title);
      if (title_at == std::string::npos)
        title_at = rows[static_cast<std::size_t>(top)].find("ERROR");
    }
    --top;
    ASSERT_NE(title_at, std::string::npos);
    const std::size_t left = rows[static_cast<std::size_t>(top)].rfind('\xDA', title_at);
    const std::size_t right = rows[static_cast<std::size_t>(top)].find('\xBF', title_at);
    ASSERT_NE(left, std::string::npos);
    ASSERT_NE(right, std::string::npos);
    int bottom = top + 1;
    while (bottom < 20 && rows[static_cast<std::size_t>(bottom)][left] != '\xC0') ++bottom;
    ASSERT_LT(bottom, 20) << "the box runs off the screen";
    // Rows with anything inside the border; the last one is the buttons'.
    std::vector<int> filled;
    for (int row = top + 1; row < bottom; ++row) {
      const std::string inside =
          rows[static_cast<std::size_t>(row)].substr(left + 1, right - left - 1);
      if (inside.find_first_not_of(' ') != std::string::npos) filled.push_back(row);
    }
    ASSERT_GE(filled.size(), 2u);
    const int buttons = filled.back();
    const int last_text = filled[filled.size() - 2];
    EXPECT_GE(buttons - last_text, 2) << frame;
    EXPECT_GE(filled.front() - top, 2) << "a blank row above the text";
    program.reset();
  }
}

// The notice is placed like every dialog, by its 30 x 3 cells: left = (columns - 30) / 2,
// top = (rows - 3) / 2, on any terminal size.
TEST_F(DialogsTest, NoticeStandsWhereEveryDialogOfItsSizeStands) {
  const struct {
    int columns, rows, left, top;
  } cases[] = {
      {80, 25, 25, 11}, {81, 26, 25, 11}, {120, 40, 45, 18}, {100, 31, 35, 14}, {133, 50, 51, 23},
  };
  StartText();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    text.ResizeTo(c.columns, c.rows);
    Run();
    NoticeWindow* notice = OpenNotice(ui, *program->windows(), "   Initializing Printer...");
    const kit::CellGrid& screen = text.Screen();
    ASSERT_EQ(screen.Columns(), c.columns);
    EXPECT_EQ(notice->frame().left, c.left);
    EXPECT_EQ(notice->frame().top, c.top);
    // The half-block frame's corners, where the user sees them.
    EXPECT_EQ(screen.At(c.left, c.top).ch, 0xDE);
    EXPECT_EQ(screen.At(c.left + 29, c.top + 2).ch, 0xDD);
    EXPECT_NE(Row(c.top + 1).find("Initializing Printer...", c.left), std::string::npos);
    CloseNotice(*program->windows(), notice);
    EXPECT_EQ(program->windows()->Front(), program->main_window());
  }
}

// In the graphics layout the notice's text ran into the right border.
TEST_F(DialogsTest, NoticeTextIsCentredInsideItsBorder) {
  WriteConfig();
  ASSERT_TRUE(Start({}));
  for (const char* text : {"   Initializing Printer...", "Printing Self Test..."}) {
    NoticeWindow* notice = OpenNotice(ui, *program->windows(), text);
    const kit::Rect frame = notice->frame();
    const std::string row = Row(frame.top + 1);
    const std::string shown = std::string(text).substr(std::string(text).find_first_not_of(' '));
    const auto at = row.find(shown, static_cast<std::size_t>(frame.left));
    ASSERT_NE(at, std::string::npos) << row;
    // Blank cells between the border cells and the text, on either side.
    const int left_gap = static_cast<int>(at) - (frame.left + 1);
    const int right_gap = (frame.right - 1) - (static_cast<int>(at + shown.size()) - 1);
    EXPECT_LE(std::abs(left_gap - right_gap), 1) << text << ": " << left_gap << " / " << right_gap;
    CloseNotice(*program->windows(), notice);
  }
}

// Enter in a field presses the dialog's OK after the field's own check, in every kind of
// field: the new-file prompt's two fields, a number field, a text field and a code field.
TEST_F(DialogsTest, EnterInAFieldPressesOk) {
  using Step = std::function<void()>;
  char name_buffer[41] = {};
  EscapeCode custom{};
  const Step new_file = [&] {
    program->windows()->Add(PromptNewFile(ui, Layout::kText, "Create a New Setup File",
                                          "Enter Filename:  ", "Description", false));
  };
  const Step feed_prompt = [&] {
    program->windows()->Add(PromptNumber(ui, Layout::kText, "Feed", "Enter paper feed amount",
                                         "1..85",
                                         Int16At(state.setup, offsetof(SetupRecord, feed_amount))));
  };
  const Step name_prompt = [&] {
    SetFieldText(name_buffer, "old");
    program->windows()->Add(PromptText(ui, Layout::kText, "Name", "Enter the name", name_buffer));
  };
  // The code editor opens on its OK button, the code fields come after Cancel.
  const Step code_editor = [&] {
    custom = EscapeCode{};
    EditCode(ui, *program->windows(), "Code", EscapeCode{}, EscapeCode{}, custom);
  };
  const struct {
    const char* what;
    Step open;
    int tabs;  // from the first object that takes input to the field
    const char* typed;
    const char* second;  // typed in the dialog's second field after a Tab, if given
    bool closes;         // false: the check refuses, a box says why and the dialog stays
    Step check;
  } cases[] = {
      {"name field", new_file, 0, "enter", nullptr, true,
       [&] {
         EXPECT_EQ(state.current_setup_file, "enter");
         EXPECT_TRUE(std::filesystem::exists(dir / "enter.tw"));
       }},
      {"description field", new_file, 0, "desc", "described", true,
       [&] {
         EXPECT_EQ(FieldText(state.setup.description), "described");
         EXPECT_TRUE(std::filesystem::exists(dir / "desc.tw"));
       }},
      {"name field, refused name", new_file, 0, "enter.x", nullptr, false,
       [&] { EXPECT_TRUE(text.EverShowed("File Open Error on : enter.x")); }},
      {"number field", feed_prompt, 0, "42", nullptr, true,
       [&] { EXPECT_EQ(+state.setup.feed_amount, 42); }},
      // Out of range: the field goes back to its last valid value, and OK stores tha
      {"number field, out of range", feed_prompt, 0, "99", nullptr, true,
       [&] { EXPECT_EQ(+state.setup.feed_amount, 12); }},
      {"text field", name_prompt, 0, "new name", nullptr, true,
       [&] { EXPECT_EQ(std::string(name_buffer), "new name"); }},
      {"code field", code_editor, 2, "42", nullptr, true, [&] { EXPECT_EQ(custom.bytes[0], 42); }},
      {"code field, bad entry", code_editor, 2, "1B", nullptr, false,
       [&] {
         EXPECT_TRUE(text.EverShowed("Invalid setup code value"));
         EXPECT_EQ(custom.bytes[0], 0);
       }},
  };
  StartText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state.setup = BuiltinSetup();
    state.current_setup_file.clear();
    ASSERT_EQ(+state.setup.feed_amount, 12);
    c.open();
    const kit::Window* dialog = program->windows()->Front();
    for (int i = 0; i < c.tabs; ++i) text.PressKey(Key::kTab);
    text.Type(c.typed);
    if (c.second != nullptr) {
      text.PressKey(Key::kTab);
      text.Type(c.second);
    }
    text.PressKey(Key::kEnter);
    if (!c.closes) text.PressKey(Key::kEnter);  // OK of the box that says why
    Run();
    c.check();
    EXPECT_EQ(program->windows()->Shows(dialog), !c.closes);
    if (!c.closes) {
      text.PressKey(Key::kEscape);
      Run();
    }
    EXPECT_EQ(program->windows()->Front(), program->main_window());
  }
}

TEST_F(DialogsTest, TextPromptStoresOnOkAndPostsTheChange) {
  StartText();
  char buffer[41] = "old name";
  program->windows()->Add(PromptText(ui, Layout::kText, "Name", "Enter the printer name", buffer));
  text.Type("New Printer");
  text.Alt('o');
  Run();
  EXPECT_EQ(std::string(buffer), "New Printer");
  EXPECT_EQ(program->windows()->Front(), program->main_window());

  program->windows()->Add(PromptText(ui, Layout::kText, "Name", "Enter the printer name", buffer));
  text.Type("Dropped");
  text.Alt('c');
  Run();
  EXPECT_EQ(std::string(buffer), "New Printer");
}

}  // namespace
}  // namespace tw::test
