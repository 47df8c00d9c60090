/*
 * Edits the CUSTOM printer's names and escape codes on a working copy of the live configuration.
 * The constructor copies the configuration, shows the three names read-only, and adds two buttons
 * and a menu bar. HandleEvent looks each command up in two tables. A code command opens a code
 * editor on one custom entry of the copy, and a name command opens a prompt on one of the copy's
 * name buffers. Those dialogs write into the copy directly. Save puts the copy in force and writes
 * the file, while Abort only closes, which drops the copy.
 */
#include "ui/custom_editor.hpp"

#include <memory>

#include "files/settings_files.hpp"
#include "printer/code_tables.hpp"
#include "ui/code_editor.hpp"
#include "ui/commands.hpp"
#include "ui/dialog.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/static_text.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/layout.hpp"
#include "ui/menus.hpp"

namespace tw {

namespace {

// Each code command: the entry it edits and the code editor's title.
struct CodeCommand {
  kit::EventType command;
  CodeEntry entry;
  const char* title;
};

// Twenty rows, one for each custom code. The mode, font and effects rows reuse the main window's
// command values. Of the font commands, only kFontDefault opens an entry, the font select code.
constexpr CodeCommand kCodeCommands[] = {
    {kModeDraft10, kDraft10, "Draft Quality 10 Characters per Inch"},
    {kModeDraft12, kDraft12, "Draft Quality 12 Characters per Inch"},
    {kModeDraft17, kDraft17, "Draft Quality 17 Characters per Inch"},
    {kModeLq10, kLq10, "Letter Quality 10 Characters per Inch"},
    {kModeLq12, kLq12, "Letter Quality 12 Characters per Inch"},
    {kModeLq17, kLq17, "Letter Quality 17 Characters per Inch"},
    {kModeProportional, kProportional, "Letter Quality Proportional Spacing"},
    {kFontDefault, kFontSelect, "Font Select Code (followed by font #)"},
    {kToggleSubscript, kSubscriptOn, "Subscript ON Code"},
    {kToggleSuperscript, kSuperscriptOn, "Superscript ON Code"},
    {kToggleEmphasized, kEmphasizedOn, "Emphasized Printing ON Code"},
    {kToggleDoubleStrike, kDoubleStrikeOn, "Double Strike Printing ON Code"},
    {kToggleDoubleHeight, kDoubleHeightOn, "Double Height Printing ON Code"},
    {kToggleDoubleWidth, kDoubleWidthOn, "Double Width Printing ON Code"},
    {kEditPageLinesCode, kPageLines, "Number of Lines per Page Code (followed by # lines)"},
    {kEditPageInchesCode, kPageInches, "Number of Inches per Page Code (followed by # inches)"},
    {kEditLineSpacingCode, kLineSpacing, "Number of n/72th Inches per Line Feed (followed by #)"},
    {kEditSkipPerforationCode, kSkipPerforation,
     "Lines to skip at paper perforation (followed by #)"},
    {kEditCharset1Code, kCharset1, "Use Character Set 1 Code"},
    {kEditCharset2Code, kCharset2, "Use Character Set 2 Code"},
};

// Each name command: the prompt's title and line, and the working copy's buffer.
struct NameCommand {
  kit::EventType command;
  const char* title;
  const char* prompt;
  // A pointer to one of ConfigRecord's 41-byte name arrays, so a row names a buffer without naming
  // a record; PromptName applies it to the working copy.
  char (ConfigRecord::*buffer)[41];
};

constexpr NameCommand kNameCommands[] = {
    {kChangePrinterName, "Custom Printer Name", "Enter the name of your custom printer",
     &ConfigRecord::custom_name},
    {kChangeSet1Name, "Custom Printer Character Set 1", "Enter the name of the first character set",
     &ConfigRecord::custom_set1_name},
    {kChangeSet2Name, "Custom Printer Character Set 2",
     "Enter the name of the second character set", &ConfigRecord::custom_set2_name},
};

}  // namespace

CustomEditor::CustomEditor(InterfaceState& state, SettingsFiles& files, Layout layout)
    : Window(0, 0, 0, 0, kit::WindowOption::kFixed | kit::WindowOption::kCentred),
      state_(state),
      files_(files),
      working_copy_(state.program.config),
      height_(static_cast<std::int16_t>(SizeOf(LayoutWindow::kCustomEditor, layout).height)),
      width_(static_cast<std::int16_t>(SizeOf(LayoutWindow::kCustomEditor, layout).width)) {
  // The base is built before width_ and height_ exist, so it starts with no size and gets it here.
  SetFrame(0, 0, width_, height_);  // centred when it is shown
  Add(std::make_unique<kit::Border>());
  Add(std::make_unique<kit::Title>("Modify Custom Printer Information"));

  const struct {
    const char* label;
    const char* buffer;
  } names[] = {
      {"Printer Name:", working_copy_.custom_name},
      {"Character Set 1:", working_copy_.custom_set1_name},
      {"Character Set 2:", working_copy_.custom_set2_name},
  };
  for (int i = 0; i < 3; ++i) {
    Add(std::make_unique<kit::Label>(8, 2 + i, names[i].label));
    name_fields_[i] = Add(
        std::make_unique<kit::TextField>(26, 2 + i, 30, names[i].buffer, 40, kit::kDisplayOnly));
  }

  // Both buttons share this function and each passes its own value, which is how ButtonFunction
  // tells Save from Abort.
  auto button = [this](kit::WindowObject* object, const kit::Event&, kit::EventType code) {
    return ButtonFunction(static_cast<kit::Button*>(object)->Value(), code);
  };
  // Both buttons are 30 wide, three rows above the bottom, on either side of the centre: in an
  // 80-column window they start at columns 4 and 45.
  Add(std::make_unique<kit::Button>(width_ / 2 - 36, height_ - 3, 30, "&Save Changes and Exit",
                                    kSaveAndExit, button));
  Add(std::make_unique<kit::Button>(width_ / 2 + 5, height_ - 3, 30, "&Abort Changes and Exit",
                                    kAbortAndExit, button));
  Add(BuildMenuBar(CustomEditorMenus()));
}

bool CustomEditor::EditEntry(kit::EventType command) {
  for (const CodeCommand& c : kCodeCommands) {
    if (c.command != command) continue;
    // The editor is given the working copy's entry beside the same EPSON and IBM entries, so its
    // edits reach the live configuration only on Save.
    EditCode(state_, *manager(), c.title, kEpsonTable.codes[c.entry], kIbmTable.codes[c.entry],
             working_copy_.custom_codes.codes[c.entry]);
    return true;
  }
  return false;
}

bool CustomEditor::PromptName(kit::EventType command) {
  for (const NameCommand& c : kNameCommands) {
    if (c.command != command) continue;
    // The prompt gets the working copy's buffer itself; the display-only name fields catch up when
    // kCustomPrinterChanged arrives.
    if (kit::WindowManager* windows = manager())
      windows->Add(
          PromptText(state_, LayoutOf(*windows), c.title, c.prompt, working_copy_.*c.buffer));
    return true;
  }
  return false;
}

void CustomEditor::Save() {
  state_.program.config = working_copy_;
  // The codes stay in force for this run either way; the user must know they are not on disk.
  if (const Status written = files_.WriteConfig(kConfigCustomPrinter); !written)
    ShowWriteError(state_, *manager(), written.failure());
  // The close is queued only after any write error box has run. A kCustomPrinterChanged is queued
  // behind the close only when a prompt changed a name.
  PostEvent(kit::kClose, kit::QueuePlace::kEnd);
  if (names_changed_) PostEvent(kCustomPrinterChanged, kit::QueuePlace::kEnd);
}

kit::EventType CustomEditor::ButtonFunction(kit::EventType value, kit::EventType code) {
  // Buttons call this for each event code they pass on; only a selection acts, and the code is
  // returned unchanged either way.
  if (code != kit::kSelect) return code;
  if (value == kSaveAndExit) Save();
  if (value == kAbortAndExit) PostEvent(kit::kClose, kit::QueuePlace::kEnd);
  return code;
}

kit::EventType CustomEditor::HandleEvent(const kit::Event& event) {
  switch (event.type) {
    case kCopyEpsonCodes:
      // Replaces all twenty codes of the copy but leaves the names; this window shows no codes, so
      // nothing is redrawn.
      working_copy_.custom_codes = kEpsonTable;
      return event.type;
    case kCopyIbmCodes:
      working_copy_.custom_codes = kIbmTable;
      return event.type;
    case kCustomPrinterChanged:
      // Marks that a name changed, so Save passes the change on, and shows the copy's names again.
      name_fields_[0]->SetText(working_copy_.custom_name);
      name_fields_[1]->SetText(working_copy_.custom_set1_name);
      name_fields_[2]->SetText(working_copy_.custom_set2_name);
      names_changed_ = true;
      return event.type;
    default:
      break;
  }
  // A command found in neither table goes on to the base window.
  if (EditEntry(event.type) || PromptName(event.type)) return event.type;
  return Window::HandleEvent(event);
}

CustomEditor* OpenCustomEditor(InterfaceState& state, SettingsFiles& files,
                               kit::WindowManager& windows) {
  if (CustomEditor* open = windows.Find<CustomEditor>()) {
    windows.BringToFront(open);
    return open;
  }
  return windows.Add(std::make_unique<CustomEditor>(state, files, LayoutOf(windows)));
}

}  // namespace tw
