/*
 * Builds the main window over the shared program state and keeps its display-only fields in step
 * with it. The constructor adds the border, the title, the status rows, the printer buttons and a
 * menu bar whose actions go to RunAction, keeping a pointer to each field it later rewrites. The
 * fields hold only text, so RefreshTitle, ApplyEmulation or RefreshAll must run after the setup
 * changes.
 */
#include "ui/main_window.hpp"

#include <memory>
#include <string>

#include "files/settings_files.hpp"
#include "printer/code_tables.hpp"
#include "printer/display_names.hpp"
#include "printer/printer.hpp"
#include "printer/program_state.hpp"
#include "printer/records.hpp"
#include "ui/commands.hpp"
#include "ui/kit/display.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/static_text.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/layout.hpp"
#include "ui/menus.hpp"

namespace tw {

namespace {

constexpr std::string_view kNoFile = "<no file open>";
// The title bar holds one screen line.
constexpr std::size_t kTitleLength = 80;

}  // namespace

// The pointer is handed on as a C string, so a non-empty name's storage must be terminated and
// outlive its use.
const char* Shown(std::string_view name) {
  return name.empty() ? "" : name.data();
}

std::string BuildTitleText(std::string_view file_name, std::string_view port_name) {
  // "Using: LPT1" ends on column 73; a longer name (a port outside LPT1..LPT3, named as the
  // record holds it) starts further left so that the title bar shows it whole.
  const std::string using_port = "Using: " + std::string(port_name);
  // This puts the port text at columns 63 to 73. For "Using: LPT1" (11 characters) the gap is 51,
  // after the 12 characters of "Tinweave 3.0". From 62 characters on, one space is kept.
  const std::size_t gap = using_port.size() < 62 ? 62 - using_port.size() : 1;
  std::string text = "Tinweave 3.0" + std::string(gap, ' ') + using_port;
  const std::string_view name = file_name.empty() ? kNoFile : file_name;
  // This centres on column 38: the 14-character "<no file open>" starts at 31 and ends at 44.
  const int start = 38 - static_cast<int>(name.size()) / 2;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(start) + i;
    // A name long enough to make start negative is not written at all. Characters past the end are
    // dropped, so a long name may overwrite the padding and the port text.
    if (start >= 0 && at < text.size()) text[at] = name[i];
  }
  // This cuts a text lengthened by a long port name.
  return text.substr(0, kTitleLength);
}

MainWindow::MainWindow(InterfaceState& state, Printer& printer, SettingsFiles& files, Layout layout)
    : Window(0, 0, 0, 0, kit::WindowOption::kFixed | kit::WindowOption::kCentred),
      interface_(state),
      printer_(printer),
      files_(files),
      state_(state.program),
      height_(SizeOf(LayoutWindow::kMain, layout).height),
      width_(SizeOf(LayoutWindow::kMain, layout).width) {
  // This runs before BuildStatusPanel, whose emulation row reads CustomDisplayName.
  state_.TakeCustomDisplayName();

  SetFrame(0, 0, width_, height_);  // centred when it is shown
  Add(std::make_unique<kit::Border>(kMainBorder));
  title_ = Add(std::make_unique<kit::Title>(" "));
  BuildStatusPanel();
  BuildButtons();
  Add(BuildMenuBar(MainWindowMenus(), [this](MainAction action) { RunAction(action); }));

  // These run last because they write through the field pointers the panel set. ApplyEmulation
  // also fills the character set field, which the table leaves empty.
  RefreshTitle();
  ApplyEmulation();
}

void MainWindow::BuildStatusPanel() {
  const SetupRecord& s = state_.setup;
  struct Row {
    const char* label;
    int row, label_column, value_column, width;
    const char* text;
    kit::TextField** field;
  };
  const Row rows[] = {
      {"Print Mode :", 1, 10, 26, 40, Shown(ModeName(s.mode)), &mode_field_},
      {"Font Selected :", 2, 10, 26, 40, Shown(FontName(s.font)), &font_field_},
      {"Emphasized :", 4, 10, 26, 5, Shown(SwitchName(s.emphasized)), &emphasized_field_},
      {"Double Strike :", 4, 45, 61, 5, Shown(SwitchName(s.double_strike)), &double_strike_field_},
      {"Subscript :", 5, 10, 26, 5, Shown(SwitchName(s.subscript)), &subscript_field_},
      {"Superscript :", 5, 45, 61, 5, Shown(SwitchName(s.superscript)), &superscript_field_},
      {"Double Width :", 6, 10, 26, 5, Shown(SwitchName(s.double_width)), &double_width_field_},
      {"Double Height :", 6, 45, 61, 5, Shown(SwitchName(s.double_height)), &double_height_field_},
      {"Printer Emulation :", 8, 7, 26, 40,
       Shown(EmulationName(EmulationOf(s), state_.CustomDisplayName())), &emulation_field_},
      {"Character Set :", 9, 7, 26, 40, "", &charset_field_},
      {"Description :", 11, 7, 26, 40, state_.setup.description, &description_field_},
  };
  for (const Row& r : rows) {
    Add(std::make_unique<kit::Label>(r.label_column, r.row, r.label));
    *r.field = Add(std::make_unique<kit::TextField>(r.value_column, r.row, r.width, r.text, r.width,
                                                    kit::DisplayOnly{}));
  }
}

void MainWindow::BuildButtons() {
  struct ButtonSpec {
    const char* caption;
    int column, row, width;
    kit::EventType value;
  };
  // Positions are relative to the centre. At width 80 half is 40, so the top three buttons start
  // at columns 4, 29 and 54.
  const int half = width_ / 2;
  const ButtonSpec buttons[] = {
      {"&Initialize Printer and Exit", half - 21, height_ - 3, 40, kInitializeButton},
      {"Send &Line Feed", half - 36, height_ - 5, 20, kLineFeedButton},
      {"&Send Form Feed", half - 11, height_ - 5, 20, kFormFeedButton},
      {"&Reset Printer", half + 14, height_ - 5, 20, kResetButton},
  };
  // All four buttons share this. Only kSelect sends, picked by the button's value, and the cast
  // relies on it being attached only to Buttons.
  auto action = [this](kit::WindowObject* object, const kit::Event&, kit::EventType code) {
    if (code == kit::kSelect) PrinterButton(static_cast<kit::Button*>(object)->Value());
    return code;
  };
  for (const ButtonSpec& b : buttons) {
    auto* button =
        Add(std::make_unique<kit::Button>(b.column, b.row, b.width, b.caption, b.value, action));
    if (b.value == kInitializeButton) initialize_button_ = button;
    if (b.value == kResetButton) reset_button_ = button;
  }
}

void MainWindow::RefreshTitle() {
  title_text_ = BuildTitleText(state_.current_setup_file, PortName(state_.setup.port));
  title_->SetText(title_text_);
  // Refreshing the description here means paths that call only RefreshTitle, such as forgetting
  // the setup, show the cleared text.
  description_field_->SetText(state_.setup.description);
  // A desktop window's own title names the file as well.
  if (kit::WindowManager* windows = manager())
    windows->display().SetDocumentName(state_.current_setup_file);
}

void MainWindow::ApplyEmulation() {
  SetupRecord& s = state_.setup;
  // Without a code table the names are not recomputed, and the previous ones stay shown.
  if (TableOf(EmulationOf(s), state_.config) != nullptr) {
    for (int i = 0; i < 2; ++i)
      charset_names_[i] = CharsetName(EmulationOf(s), static_cast<std::int16_t>(i), state_.config)
                              .substr(0, kNameLength);
    if (EmulationOf(s) == Emulation::kCustom) state_.TakeCustomDisplayName();
  }
  emulation_field_->SetText(EmulationName(EmulationOf(s), state_.CustomDisplayName()));
  charset_field_->SetText(charset_names_[CharsetIndex(s.char_set)]);
}

void MainWindow::RefreshAll() {
  const SetupRecord& s = state_.setup;
  RefreshTitle();
  ApplyEmulation();
  // ApplyEmulation covers the emulation and character set fields, so only the mode, the font and
  // the six switches are set here.
  mode_field_->SetText(Shown(ModeName(s.mode)));
  font_field_->SetText(Shown(FontName(s.font)));
  subscript_field_->SetText(Shown(SwitchName(s.subscript)));
  superscript_field_->SetText(Shown(SwitchName(s.superscript)));
  emphasized_field_->SetText(Shown(SwitchName(s.emphasized)));
  double_strike_field_->SetText(Shown(SwitchName(s.double_strike)));
  double_height_field_->SetText(Shown(SwitchName(s.double_height)));
  double_width_field_->SetText(Shown(SwitchName(s.double_width)));
}

}  // namespace tw
