// The printer's and the settings files' way to the user, through the program's windows.
#pragma once

#include "printer/user_dialogs.hpp"
#include "ui/interface_state.hpp"

namespace tw {

namespace kit {
class WindowManager;
}
class NoticeWindow;

class KitDialogs final : public UserDialogs {
 public:
  explicit KitDialogs(InterfaceState& state) : state_(state) {}
  // The window manager the boxes and the notice show on; without one a message counts as
  // Cancel and no notice shows.
  void SetWindows(kit::WindowManager* windows);

  Answer Message(std::string_view title, std::uint16_t buttons, std::string_view text) override;
  void ShowNotice(std::string_view text) override;
  void RemoveNotice() override;

 private:
  InterfaceState& state_;
  kit::WindowManager* windows_ = nullptr;
  // The notice while it is shown; the window manager owns it.
  NoticeWindow* notice_ = nullptr;
};

}  // namespace tw
