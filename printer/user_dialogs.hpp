// How the printer and the settings files reach the user without knowing about windows:
// a message box shown modally, and the "please wait" notice. The windowing layer plugs in
// the real windows; tests plug in a script.
#pragma once

#include <cstdint>
#include <string_view>

namespace tw {

// Commands that dialog buttons post.
constexpr std::int16_t DIALOG_OK = 10700;
constexpr std::int16_t DIALOG_CANCEL = 10701;
constexpr std::int16_t DIALOG_RETRY = 10702;
constexpr std::int16_t DIALOG_EXIT = 10704;

// Button sets of a message box.
enum ButtonSet : std::uint16_t {
  OK_BUTTON = 1,
  CANCEL_BUTTON = 2,
  EXIT_BUTTON = 4,
  RETRY_BUTTON = 8,
};

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // Builds a message box with the title, buttons and (already expanded) text, runs it
  // modally with its beep and returns the dialog command that ended it.
  virtual std::int16_t Message(std::string_view title, std::uint16_t buttons,
                               std::string_view text) = 0;
  // Puts the notice window with its text in front of everything; it takes no input.
  virtual void ShowNotice(std::string_view text) = 0;
  virtual void RemoveNotice() = 0;
};

// Stands in until a display exists: shows nothing and answers every box with Cancel, or
// Exit when that is the only way out.
class SilentDialogs final : public UserDialogs {
 public:
  std::int16_t Message(std::string_view, std::uint16_t buttons, std::string_view) override {
    if (buttons & CANCEL_BUTTON) return DIALOG_CANCEL;
    if (buttons & EXIT_BUTTON) return DIALOG_EXIT;
    return DIALOG_OK;
  }
  void ShowNotice(std::string_view) override {}
  void RemoveNotice() override {}
};

}  // namespace tw
