/*
 * Sends the printer's messages and notices to modal boxes and a notice window on the current
 * window manager. It keeps a pointer to the one notice shown, so that a new notice or a new
 * manager replaces it.
 */
#include "ui/kit_dialogs.hpp"

#include <string>

#include "ui/dialog.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/layout.hpp"
#include "ui/notice_window.hpp"

namespace tw {

void KitDialogs::SetWindows(kit::WindowManager* windows) {
  // A notice shown by the manager going away goes with it.
  notice_ = nullptr;
  windows_ = windows;
}

Answer KitDialogs::Message(std::string_view title, std::uint16_t buttons, std::string_view text) {
  if (windows_ == nullptr) return Answer::kCancel;
  return AnswerOf(
      RunModal(*windows_, Dialog::BuildMessage(state_, LayoutOf(*windows_), title, buttons, text)));
}

void KitDialogs::ShowNotice(std::string_view text) {
  // Closing first keeps at most one notice open.
  RemoveNotice();
  if (windows_ != nullptr) notice_ = OpenNotice(state_, *windows_, text);
}

void KitDialogs::RemoveNotice() {
  if (windows_ != nullptr) CloseNotice(*windows_, notice_);
  notice_ = nullptr;
}

}  // namespace tw
