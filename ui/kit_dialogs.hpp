// The printer's and the settings files' way to the user, through the program's windows.
#pragma once

#include <memory>

#include "printer/user_dialogs.hpp"
#include "ui/notice_window.hpp"

namespace tw {

class KitDialogs final : public UserDialogs {
 public:
  explicit KitDialogs(ProgramState& state) : state_(state) {}
  // The window manager the boxes and the notice show on; without one a message counts as
  // Cancel and no notice shows.
  void SetWindows(kit::WindowManager* windows) { windows_ = windows; }

  std::int16_t Message(std::string_view title, std::uint16_t buttons,
                       std::string_view text) override;
  void ShowNotice(std::string_view text) override;
  void RemoveNotice() override;

 private:
  ProgramState& state_;
  kit::WindowManager* windows_ = nullptr;
  std::unique_ptr<NoticeWindow> notice_;
};

}  // namespace tw
