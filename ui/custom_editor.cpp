#include "ui/custom_editor.hpp"

#include <initializer_list>

#include "files/settings_files.hpp"
#include "printer/code_tables.hpp"
#include "printer/program_state.hpp"
#include "ui/code_editor.hpp"
#include "ui/dialog.hpp"
#include "ui/dialog_commands.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/menu.hpp"
#include "ui/kit/static_text.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/layout.hpp"

namespace tw {

namespace {

// Menu items post their value; text null marks a separator.
struct MenuLine {
  const char* text;
  kit::EventType value;
};
constexpr MenuLine kSeparator{nullptr, 0};

struct PullDown {
  const char* text;
  std::initializer_list<MenuLine> items;
};

const PullDown kMenus[] = {
    {" &Mode ",
     {{"&1 Draft 10 CPI", 10002},
      {"&2 Draft 12 CPI", 10003},
      {"&3 Draft 17 CPI", 10004},
      kSeparator,
      {"&4 LQ 10 CPI", 10005},
      {"&5 LQ 12 CPI", 10006},
      {"&6 LQ 17 CPI", 10007},
      kSeparator,
      {"&7 Proportional", 10008}}},
    {" F&ont ", {{"&1 Font Selection", 10102}, kSeparator}},
    {" &Effects ",
     {{"&1 Emphasized", 10204},
      {"&2 Double Strike", 10205},
      kSeparator,
      {"&3 Subscript", 10202},
      {"&4 Superscript", 10203},
      kSeparator,
      {"&5 Double Height", 10206},
      {"&6 Double Width", 10207}}},
    {" &Page Layout ",
     {{"&1 Page Length (lines)", EDIT_PAGE_LINES_CODE},
      {"&2 Page Length (inches)", EDIT_PAGE_INCHES_CODE},
      {"&3 Paper Feed Amount", EDIT_LINE_SPACING_CODE},
      {"&4 Skip Perforation", EDIT_SKIP_PERFORATION_CODE}}},
    {" &Configure ",
     {{"&1 Change Printer Name", CHANGE_PRINTER_NAME},
      {"&2 Change Set 1 Name", CHANGE_SET_1_NAME},
      {"&3 Change Set 2 Name", CHANGE_SET_2_NAME},
      kSeparator,
      {"&4 Change Set 1 Code", EDIT_CHARSET_1_CODE},
      {"&5 Change Set 2 Code", EDIT_CHARSET_2_CODE},
      kSeparator,
      {"&6 Copy EPSON->CUSTOM", COPY_EPSON_CODES},
      {"&7 Copy IBM->CUSTOM", COPY_IBM_CODES}}},
};

// Each code command: the entry it edits and the code editor's title.
struct CodeCommand {
  kit::EventType command;
  CodeEntry entry;
  const char* title;
};

constexpr CodeCommand kCodeCommands[] = {
    {10002, DRAFT_10, "Draft Quality 10 Characters per Inch"},
    {10003, DRAFT_12, "Draft Quality 12 Characters per Inch"},
    {10004, DRAFT_17, "Draft Quality 17 Characters per Inch"},
    {10005, LQ_10, "Letter Quality 10 Characters per Inch"},
    {10006, LQ_12, "Letter Quality 12 Characters per Inch"},
    {10007, LQ_17, "Letter Quality 17 Characters per Inch"},
    {10008, PROPORTIONAL, "Letter Quality Proportional Spacing"},
    {10102, FONT_SELECT, "Font Select Code (followed by font #)"},
    {10202, SUBSCRIPT_ON, "Subscript ON Code"},
    {10203, SUPERSCRIPT_ON, "Superscript ON Code"},
    {10204, EMPHASIZED_ON, "Emphasized Printing ON Code"},
    {10205, DOUBLE_STRIKE_ON, "Double Strike Printing ON Code"},
    {10206, DOUBLE_HEIGHT_ON, "Double Height Printing ON Code"},
    {10207, DOUBLE_WIDTH_ON, "Double Width Printing ON Code"},
    {EDIT_PAGE_LINES_CODE, PAGE_LINES, "Number of Lines per Page Code (followed by # lines)"},
    {EDIT_PAGE_INCHES_CODE, PAGE_INCHES, "Number of Inches per Page Code (followed by # inches)"},
    {EDIT_LINE_SPACING_CODE, LINE_SPACING, "Number of n/72th Inches per Line Feed (followed by #)"},
    {EDIT_SKIP_PERFORATION_CODE, SKIP_PERFORATION,
     "Lines to skip at paper perforation (followed by #)"},
    {EDIT_CHARSET_1_CODE, CHARSET_1, "Use Character Set 1 Code"},
    {EDIT_CHARSET_2_CODE, CHARSET_2, "Use Character Set 2 Code"},
};

// Each name command: the prompt's title and line, and the working copy's buffer.
struct NameCommand {
  kit::EventType command;
  const char* title;
  const char* prompt;
  char (ConfigRecord::*buffer)[41];
};

constexpr NameCommand kNameCommands[] = {
    {CHANGE_PRINTER_NAME, "Custom Printer Name", "Enter the name of your custom printer",
     &ConfigRecord::custom_name},
    {CHANGE_SET_1_NAME, "Custom Printer Character Set 1",
     "Enter the name of the first character set", &ConfigRecord::custom_set1_name},
    {CHANGE_SET_2_NAME, "Custom Printer Character Set 2",
     "Enter the name of the second character set", &ConfigRecord::custom_set2_name},
};

}  // namespace

CustomEditor::CustomEditor(SettingsFiles& files, CustomEditor*& open)
    : Window(0, 0, 0, 0, kit::WindowOption::Fixed | kit::WindowOption::Centred),
      files_(files),
      open_(&open),
      working_copy_(files.state().config),
      height_(SizeOf(LayoutWindow::CustomEditor, files.state().text_display).height),
      width_(SizeOf(LayoutWindow::CustomEditor, files.state().text_display).width) {
  open = this;

  SetFrame(0, 0, width_, height_);  // centred when it is shown
  Add(new kit::Border());
  Add(new kit::Title("Modify Custom Printer Information"));

  const struct {
    const char* label;
    const char* buffer;
  } names[] = {
      {"Printer Name:", working_copy_.custom_name},
      {"Character Set 1:", working_copy_.custom_set1_name},
      {"Character Set 2:", working_copy_.custom_set2_name},
  };
  for (int i = 0; i < 3; ++i) {
    Add(new kit::Label(8, 2 + i, names[i].label));
    name_fields_[i] =
        Add(new kit::TextField(26, 2 + i, 30, names[i].buffer, 40, kit::kDisplayOnly));
  }

  auto button = [this](kit::WindowObject* object, const kit::Event&, kit::EventType code) {
    return ButtonFunction(static_cast<kit::Button*>(object)->Value(), code);
  };
  Add(new kit::Button(width_ / 2 - 36, height_ - 3, 30, "&Save Changes and Exit", SAVE_AND_EXIT,
                      button));
  Add(new kit::Button(width_ / 2 + 5, height_ - 3, 30, "&Abort Changes and Exit", ABORT_AND_EXIT,
                      button));
  BuildMenuBar();
}

CustomEditor::~CustomEditor() {
  if (open_ != nullptr && *open_ == this) *open_ = nullptr;
}

void CustomEditor::BuildMenuBar() {
  auto* bar = new kit::MenuBar();
  for (const PullDown& menu : kMenus) {
    auto* pull_down = bar->Add(new kit::PullDownMenu(menu.text));
    for (const MenuLine& item : menu.items) {
      if (item.text == nullptr)
        pull_down->Add(new kit::Separator());
      else
        pull_down->Add(new kit::MenuItem(item.text, item.value));
    }
  }
  Add(bar);
}

bool CustomEditor::EditEntry(kit::EventType command) {
  for (const CodeCommand& c : kCodeCommands) {
    if (c.command != command) continue;
    EditCode(files_.state(), *manager(), c.title, EPSON_TABLE.codes[c.entry],
             IBM_TABLE.codes[c.entry], working_copy_.custom_codes.codes[c.entry]);
    return true;
  }
  return false;
}

bool CustomEditor::PromptName(kit::EventType command) {
  for (const NameCommand& c : kNameCommands) {
    if (c.command != command) continue;
    Dialog* prompt = PromptText(files_.state(), c.title, c.prompt, working_copy_.*c.buffer);
    if (manager())
      manager()->AddWindow(prompt);
    else
      delete prompt;
    return true;
  }
  return false;
}

void CustomEditor::Save() {
  files_.state().config = working_copy_;
  // The codes stay in force for this run either way; the user must know they are not on disk.
  if (!files_.WriteConfig(CONFIG_CUSTOM_PRINTER))
    ShowWriteError(files_.state(), *manager(), files_.path());
  PostEvent(kit::kClose, kit::QueuePlace::End);
  if (names_changed_) PostEvent(CUSTOM_PRINTER_CHANGED, kit::QueuePlace::End);
}

kit::EventType CustomEditor::ButtonFunction(kit::EventType value, kit::EventType code) {
  if (code != kit::kSelect) return code;
  if (value == SAVE_AND_EXIT) Save();
  if (value == ABORT_AND_EXIT) PostEvent(kit::kClose, kit::QueuePlace::End);
  return code;
}

kit::EventType CustomEditor::HandleEvent(const kit::Event& event) {
  switch (event.type) {
    case COPY_EPSON_CODES:
      working_copy_.custom_codes = EPSON_TABLE;
      return event.type;
    case COPY_IBM_CODES:
      working_copy_.custom_codes = IBM_TABLE;
      return event.type;
    case CUSTOM_PRINTER_CHANGED:
      name_fields_[0]->SetText(working_copy_.custom_name);
      name_fields_[1]->SetText(working_copy_.custom_set1_name);
      name_fields_[2]->SetText(working_copy_.custom_set2_name);
      names_changed_ = true;
      return event.type;
    default:
      break;
  }
  if (EditEntry(event.type) || PromptName(event.type)) return event.type;
  return Window::HandleEvent(event);
}

CustomEditor* OpenCustomEditor(SettingsFiles& files, kit::WindowManager& windows,
                               CustomEditor*& open) {
  CustomEditor* editor = open;
  if (editor == nullptr || !windows.Shows(editor)) editor = new CustomEditor(files, open);
  windows.AddWindow(editor);
  return editor;
}

}  // namespace tw
