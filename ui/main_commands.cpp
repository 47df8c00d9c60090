// What the main window's menu items, buttons and the commands coming back from its
// dialogs do to the current setup, the configuration and the screen.
#include <cstddef>
#include <memory>
#include <string>

#include "files/settings_files.hpp"
#include "printer/code_tables.hpp"
#include "printer/command_meaning.hpp"
#include "printer/display_names.hpp"
#include "printer/printer.hpp"
#include "printer/records.hpp"
#include "printer/self_test.hpp"
#include "ui/commands.hpp"
#include "ui/custom_editor.hpp"
#include "ui/dialog.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/layout.hpp"
#include "ui/main_window.hpp"
#include "ui/setup_chooser.hpp"

namespace tw {
namespace {

// A range's place is the value the records and the code tables give the same choice.
static_assert(IndexIn(kModeCommands, kModeProportional) == kProportional);
static_assert(IndexIn(kEmulationCommands, kEmulationCustom) == Stored(Emulation::kCustom));

// The effect switches: each command flips one flag and shows it in its field.
struct Toggle {
  kit::EventType value;
  std::uint8_t SetupRecord::*flag;
  kit::TextField* MainWindow::*field;
};

// The four number prompts of the Page Layout menu.
struct NumberPrompt {
  MainAction action;
  const char* title;
  const char* prompt;
  const char* range;
  std::size_t field;  // offset of the 16-bit field of the setup it fills
};

const NumberPrompt kNumberPrompts[] = {
    {MainAction::kPageLines, "Number Lines per Page", "Enter number of lines per page (1 to 255)",
     "1..255", offsetof(SetupRecord, page_lines)},
    {MainAction::kPageInches, "Number Inches per Page",
     "Enter number of inches per page (1 to 255)", "1..255", offsetof(SetupRecord, page_inches)},
    // The unit is the one of the emulation's printer: see FeedPrompt.
    {MainAction::kPaperFeed, "Amount of Paper to Scroll Between Lines",
     "Enter paper feed amount in 60th of an inch (1 to 85)", "1..85",
     offsetof(SetupRecord, feed_amount)},
    {MainAction::kSkipPerforation, "Skip Fan-Fold Paper Perforation",
     "Enter # of lines to skip on page perforation (0 to 255)", "0..255",
     offsetof(SetupRecord, skip_perforation)},
};

// Why a failed write needs no word more where a ...OrSay function was called.
constexpr const char* kToldThere = "the box of the ...OrSay function has told the user";

constexpr const char* kNameLabel = "Enter Filename:  ";
constexpr const char* kDescriptionLabel = "Enter a description (upto 40 characters)";

// ESC A n is n/60 inch on the EPSON (24-pin) printer and n/72 on the Proprinter: the
// prompt names the unit the printer of the setup's emulation takes.
std::string FeedPrompt(const ProgramState& state) {
  return "Enter paper feed amount in " + FeedAmountUnit(EmulationOf(state.setup), state.config) +
         " of an inch (1 to 85)";
}

void ResetSettings(SetupRecord& setup) {
  CopySettings(setup, kDefaultSetup);
  SetFieldText(setup.description, "");
}

}  // namespace

struct MainWindow::Commands {
  static const Toggle kToggles[6];
};

const Toggle MainWindow::Commands::kToggles[6] = {
    {kToggleSubscript, &SetupRecord::subscript, &MainWindow::subscript_field_},
    {kToggleSuperscript, &SetupRecord::superscript, &MainWindow::superscript_field_},
    {kToggleEmphasized, &SetupRecord::emphasized, &MainWindow::emphasized_field_},
    {kToggleDoubleStrike, &SetupRecord::double_strike, &MainWindow::double_strike_field_},
    {kToggleDoubleHeight, &SetupRecord::double_height, &MainWindow::double_height_field_},
    {kToggleDoubleWidth, &SetupRecord::double_width, &MainWindow::double_width_field_},
};

Status MainWindow::WriteConfigOrSay(unsigned fields) {
  // The change stays in force for this run either way; the user must know it is not on disk.
  Status written = files_.WriteConfig(fields);
  if (!written) ShowWriteError(interface_, Windows(), written.failure());
  return written;
}

Status MainWindow::WriteSetupOrSay() {
  Status written = files_.WriteSetup();
  if (!written) ShowWriteError(interface_, Windows(), written.failure());
  return written;
}

kit::EventType MainWindow::HandleEvent(const kit::Event& event) {
  const kit::EventType type = event.type;
  SetupRecord& s = state_.setup;

  if (const int mode = IndexIn(kModeCommands, type); mode >= 0) {
    s.mode = static_cast<std::int16_t>(mode);
    mode_field_->SetText(Shown(ModeName(s.mode)));
    return type;
  }
  if (const int font = IndexIn(kFontCommands, type); font >= 0) {
    s.font = static_cast<std::int16_t>(font);
    font_field_->SetText(Shown(FontName(s.font)));
    return type;
  }
  for (const Toggle& toggle : Commands::kToggles) {
    if (type != toggle.value) continue;
    std::uint8_t& flag = s.*toggle.flag;
    flag = static_cast<std::uint8_t>((flag + 1) % 2);
    (this->*toggle.field)->SetText(Shown(SwitchName(flag)));
    return type;
  }
  if (const int emulation = IndexIn(kEmulationCommands, type); emulation >= 0) {
    s.emulation = static_cast<std::int16_t>(emulation);
    // Only a newly chosen emulation starts at its first character set.
    s.char_set = 0;
    ApplyEmulation();
    return type;
  }

  switch (type) {
    case kChangeCharset:
      s.char_set = static_cast<std::int16_t>((s.char_set + 1) % 2);
      charset_field_->SetText(charset_names_[CharsetIndex(s.char_set)]);
      return type;
    case kChangePort:
      s.port = static_cast<std::int16_t>((s.port + 1) % 3);
      RefreshTitle();
      return type;
    case kLptCheckOff:
    case kLptCheckOn:
      state_.config.lpt_check = type == kLptCheckOn ? 1 : 0;
      IgnoreResult(WriteConfigOrSay(kConfigLptCheck), kToldThere);
      return type;
    case kLoadCurrentSetup:
      // A file that cannot be read leaves the setup shown as it was, and the user hears why.
      if (const Status read = files_.ReadSetup(state_.current_setup_file); !read)
        ShowReadError(interface_, Windows(), read.failure());
      RefreshAll();
      return type;
    case kForgetCurrentSetup:
      state_.current_setup_file.clear();
      SetFieldText(s.description, "");
      RefreshTitle();
      return type;
    case kSaveCurrentSetup:
      IgnoreResult(WriteSetupOrSay(), kToldThere);
      RefreshAll();
      return type;
    case kSaveDefaultSetup:
      // A default that was not written is not named in the configuration.
      if (WriteSetupOrSay()) {
        SetFieldText(state_.config.default_setup, state_.current_setup_file);
        IgnoreResult(WriteConfigOrSay(kConfigDefaultSetup), kToldThere);
      }
      RefreshTitle();
      return type;
    case kCustomPrinterChanged:
      if (EmulationOf(s) == Emulation::kCustom) ApplyEmulation();
      return type;
    case kRedrawPrinterButtons:
      initialize_button_->Redisplay();
      reset_button_->Redisplay();
      return type;
    default:
      return Window::HandleEvent(event);
  }
}

void MainWindow::RunAction(MainAction action) {
  switch (action) {
    case MainAction::kOpen:
    case MainAction::kDelete:
      Windows().Add(std::make_unique<SetupChooser>(
          action == MainAction::kOpen ? ChooserMode::kOpen : ChooserMode::kDelete, files_,
          LayoutOf(Windows()), &printer_.dialogs()));
      break;
    case MainAction::kSave:
      if (state_.current_setup_file.empty())
        RunAction(MainAction::kSaveAs);
      else
        IgnoreResult(WriteSetupOrSay(), kToldThere);
      break;
    case MainAction::kSaveAs:
      Windows().Add(PromptNewFile(interface_, LayoutOf(Windows()), "Create a New Setup File",
                                  kNameLabel, kDescriptionLabel, false));
      break;
    case MainAction::kSaveAsDefault:
      if (state_.current_setup_file.empty())
        Windows().Add(PromptNewFile(interface_, LayoutOf(Windows()),
                                    "Create a New Default Setup File", kNameLabel,
                                    kDescriptionLabel, true));
      else
        Windows().events().PutEvent(kSaveDefaultSetup);
      break;
    case MainAction::kResetToDefault:
      ResetToDefault();
      break;
    case MainAction::kSelfTest:
      IgnoreResult(SelfTest(printer_), "the port error box has told the user");
      break;
    case MainAction::kEditCustom:
      OpenCustomEditor(interface_, files_, Windows());
      break;
    case MainAction::kPageLines:
    case MainAction::kPageInches:
    case MainAction::kPaperFeed:
    case MainAction::kSkipPerforation:
      for (const NumberPrompt& p : kNumberPrompts)
        if (p.action == action)
          Windows().Add(
              PromptNumber(interface_, LayoutOf(Windows()), p.title,
                           action == MainAction::kPaperFeed ? FeedPrompt(state_) : p.prompt,
                           p.range, Int16At(state_.setup, p.field)));
      break;
  }
}

void MainWindow::ResetToDefault() {
  const std::string default_setup = FieldText(state_.config.default_setup);
  if (default_setup.empty()) {
    ResetSettings(state_.setup);
    state_.current_setup_file.clear();
  } else if (!DefaultSetupName(default_setup) || !files_.ReadSetup(default_setup)) {
    MessageBox(interface_, Windows(), "WARNING !", kOkButton,
               "The current default setup file does not exist: %s\n"
               "Tinweave Configuration will be reset to original defaults.\n\n"
               "  See the Tinweave documentation for more information...",
               default_setup.c_str());
    state_.current_setup_file.clear();
    SetFieldText(state_.config.default_setup, "");
    IgnoreResult(WriteConfigOrSay(kConfigDefaultSetup), kToldThere);
    ResetSettings(state_.setup);
  }
  RefreshAll();
}

std::string MainWindow::JobTitle(kit::EventType button) const {
  switch (button) {
    case kLineFeedButton:
      return "Tinweave: line feed";
    case kFormFeedButton:
      return "Tinweave: form feed";
    case kResetButton:
      return "Tinweave: reset";
    default:
      return state_.current_setup_file.empty() ? "Tinweave: setup"
                                               : "Tinweave: setup " + state_.current_setup_file;
  }
}

// Each action is one job of the port; a byte that does not go out is told to the user by
// the port error box, so a failure needs no word more here.
void MainWindow::PrinterButton(kit::EventType value) {
  constexpr const char* kTold = "the port error box has told the user";
  const std::string title = JobTitle(value);
  switch (value) {
    case kLineFeedButton:
      IgnoreResult(printer_.SendLineFeed(title), kTold);
      break;
    case kFormFeedButton:
      IgnoreResult(printer_.SendFormFeed(title), kTold);
      break;
    case kResetButton:
      IgnoreResult(printer_.ResetPrinter(title), kTold);
      break;
    case kInitializeButton:
      // The program ends only once the setup went out.
      if (printer_.InitializeAndExit(title)) {
        Windows().events().PutEvent(kit::kClose);
        Windows().events().PutEvent(kit::kExit);
      }
      break;
    default:
      break;
  }
}

}  // namespace tw
