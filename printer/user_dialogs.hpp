// How the printer and the settings files reach the user without knowing about windows:
// a message box shown modally, and the "please wait" notice. The windowing layer plugs in
// the real windows; tests plug in a script.
#pragma once

#include <cstdint>
#include <string_view>

namespace tw {

// Button sets of a message box.
enum ButtonSet : std::uint16_t {
  kOkButton = 1,
  kCancelButton = 2,
  kExitButton = 4,
  kRetryButton = 8,
};

// What the user answered a message box with.
enum class Answer : std::uint8_t { kOk, kCancel, kRetry, kExit };

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // Builds a message box with the title, buttons and (already expanded) text, runs it
  // modally with its beep and returns the button that ended it.
  virtual Answer Message(std::string_view title, std::uint16_t buttons, std::string_view text) = 0;
  // Puts the notice window with its text in front of everything; it takes no input.
  virtual void ShowNotice(std::string_view text) = 0;
  virtual void RemoveNotice() = 0;
};

// Stands in until a display exists: shows nothing and answers every box with Cancel, or
// Exit when that is the only way out.
class SilentDialogs final : public UserDialogs {
 public:
  Answer Message(std::string_view, std::uint16_t buttons, std::string_view) override {
    if (buttons & kCancelButton) return Answer::kCancel;
    if (buttons & kExitButton) return Answer::kExit;
    return Answer::kOk;
  }
  void ShowNotice(std::string_view) override {}
  void RemoveNotice() override {}
};

}  // namespace tw
