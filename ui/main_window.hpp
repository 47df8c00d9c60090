// The program's one permanent window: the status panel of the current settings, the menu
// bar through which everything is changed, and the four printer buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/result.hpp"
#include "ui/interface_state.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/string_field.hpp"
#include "ui/kit/window.hpp"
#include "ui/layout.hpp"
#include "ui/menus.hpp"

namespace tw {

class Printer;
class SettingsFiles;

class MainWindow : public kit::Window {
 public:
  // Shows and changes the state the printer sends from (the printer's state within
  // `state`), built in the layout.
  MainWindow(InterfaceState& state, Printer& printer, SettingsFiles& files, Layout layout);

  kit::EventType HandleEvent(const kit::Event& event) override;

  void RefreshAll();
  void RefreshTitle();
  void ApplyEmulation();

  const std::string& title_text() const { return title_text_; }
  const std::string& charset_name(int index) const { return charset_names_[index]; }

  // What a menu item with an action does.
  void RunAction(MainAction action);

 private:
  struct Commands;

  // The commands run while the window is on the screen: its manager is there.
  kit::WindowManager& Windows() const { return *manager(); }
  void BuildStatusPanel();
  void BuildButtons();
  // What the four printer buttons do.
  void PrinterButton(kit::EventType value);
  // The title of the print job that a printer button sends.
  std::string JobTitle(kit::EventType button) const;
  void ResetToDefault();
  // Writes the current setup file; says so in a box when it cannot, so that a caller may
  // drop the failure.
  [[nodiscard]] Status WriteSetupOrSay();
  // Writes these fields of the configuration, the same way.
  [[nodiscard]] Status WriteConfigOrSay(unsigned fields);

  InterfaceState& interface_;
  Printer& printer_;
  SettingsFiles& files_;
  ProgramState& state_;  // the printer's state, within interface_
  int height_;
  int width_;
  std::array<std::string, 2> charset_names_;
  std::string title_text_;
  kit::Button* initialize_button_ = nullptr;
  kit::Button* reset_button_ = nullptr;
  kit::Title* title_ = nullptr;
  kit::TextField* mode_field_ = nullptr;
  kit::TextField* font_field_ = nullptr;
  kit::TextField* charset_field_ = nullptr;
  kit::TextField* superscript_field_ = nullptr;
  kit::TextField* subscript_field_ = nullptr;
  kit::TextField* emphasized_field_ = nullptr;
  kit::TextField* double_strike_field_ = nullptr;
  kit::TextField* double_height_field_ = nullptr;
  kit::TextField* double_width_field_ = nullptr;
  kit::TextField* emulation_field_ = nullptr;
  kit::TextField* description_field_ = nullptr;
};

// The title bar text: "Tinweave 3.0", the setup file name centred on column 38 and
// "Using: " with the port name from column 63 on (further left for a longer name).
std::string BuildTitleText(std::string_view file_name, std::string_view port_name);

// Which of an emulation's two character set names a char_set value stands for: the one
// whose code the printer is sent for it.
inline int CharsetIndex(std::int16_t char_set) {
  return char_set == 0 ? 0 : 1;
}

// A name for a status field: never null, empty for a value outside its range.
const char* Shown(std::string_view name);

}  // namespace tw
