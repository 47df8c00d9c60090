// Every message, warning, error, prompt and notice of the program is a Dialog. Its kind
// decides what OK does: message boxes are run modally by RunModal; prompts live in the
// main event loop, store what the user entered where the caller asked, close themselves
// and tell the window behind them with a command.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.hpp"
#include "printer/records.hpp"
#include "printer/user_dialogs.hpp"
#include "ui/interface_state.hpp"
#include "ui/kit/integer_field.hpp"
#include "ui/kit/string_field.hpp"
#include "ui/kit/window.hpp"
#include "ui/layout.hpp"

namespace tw {
namespace kit {
class WindowManager;
}

enum DialogKind : std::int16_t {
  kNumberPrompt = 0,
  kNewSetupPrompt = 1,
  kMessageBox = 2,
  kNewDefaultSetupPrompt = 3,
  kNotice = 4,
  kCodeEditor = 5,
  kTextPrompt = 6,
};

class Dialog : public kit::Window {
 public:
  // An empty dialog of this kind and size, centred on the screen, modal and fixed. What
  // it changes (the setup, the exit request) it changes in `state`.
  Dialog(InterfaceState& state, DialogKind kind, int width, int height);
  ~Dialog() override = default;

  kit::EventType HandleEvent(const kit::Event& event) override;

  DialogKind kind() const { return kind_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint16_t buttons() const { return buttons_; }
  InterfaceState& state() const { return state_; }

  // The builders behind MessageBox and the Prompt functions below.
  static std::unique_ptr<Dialog> BuildMessage(InterfaceState& state, Layout layout,
                                              std::string_view title, std::uint16_t buttons,
                                              std::string_view text);
  static std::unique_ptr<Dialog> BuildTextPrompt(InterfaceState& state, Layout layout,
                                                 std::string_view title, std::string_view prompt,
                                                 char (&buffer)[41]);
  static std::unique_ptr<Dialog> BuildNumberPrompt(InterfaceState& state, Layout layout,
                                                   std::string_view title, std::string_view prompt,
                                                   std::string_view range, Int16At variable);
  static std::unique_ptr<Dialog> BuildNewFilePrompt(InterfaceState& state, Layout layout,
                                                    std::string_view title,
                                                    std::string_view name_label,
                                                    std::string_view description_label,
                                                    bool make_default);

 protected:
  // Adds "&OK" and "&Cancel" on the bottom line, as every prompt ends.
  void AddOkCancel();

 private:
  void Ok();
  void AcceptNewFile();

  InterfaceState& state_;
  DialogKind kind_;
  int width_;
  int height_;
  std::uint16_t buttons_ = 0;

  // What OK fills, by kind.
  std::optional<Int16At> number_target_;  // number prompt
  char (*text_target_)[41] = nullptr;     // text prompt
  kit::NumberField* number_field_ = nullptr;
  kit::TextField* text_field_ = nullptr;         // text prompt; name field of a file prompt
  kit::TextField* description_field_ = nullptr;  // file prompts
};

// Beeps, shows the dialog in front and runs events until a dialog command arrives; then
// closes the dialog and returns the command. The Exit button sets the exit request.
std::int16_t RunModal(kit::WindowManager& windows, std::unique_ptr<Dialog> dialog);

// A message box with a title, a button set and a printf-style text, built in the layout
// of the window manager's screen and run modally there; returns the command that ended it.
std::int16_t MessageBox(InterfaceState& state, kit::WindowManager& windows, std::string_view title,
                        std::uint16_t buttons, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// The button of a message box in the printer's and the settings files' terms: OK for every
// command that ends a box without one of its buttons.
Answer AnswerOf(std::int16_t command);

// The "ERROR !" box for a file that could not be written, naming it (what failed).
void ShowWriteError(InterfaceState& state, kit::WindowManager& windows, const Failure& failure);
// The "ERROR !" box for a setup file that could not be read: the file and why.
void ShowReadError(InterfaceState& state, kit::WindowManager& windows, const Failure& failure);

// Prompts: the caller adds them to the window manager, which destroys them when they
// close themselves.
std::unique_ptr<Dialog> PromptText(InterfaceState& state, Layout layout, std::string_view title,
                                   std::string_view prompt, char (&buffer)[41]);
std::unique_ptr<Dialog> PromptNumber(InterfaceState& state, Layout layout, std::string_view title,
                                     std::string_view prompt, std::string_view range,
                                     Int16At variable);
std::unique_ptr<Dialog> PromptNewFile(InterfaceState& state, Layout layout, std::string_view title,
                                      std::string_view name_label,
                                      std::string_view description_label, bool make_default);

}  // namespace tw
