// The small window that asks the user to wait while the printer is initialised or the
// self test prints. It takes no input and is painted at once, because no events are
// handled while it is shown.
#pragma once

#include <string_view>

#include "ui/dialog.hpp"

namespace tw {

class NoticeWindow final : public Dialog {
 public:
  // Shows the notice in front of every other window.
  NoticeWindow(ProgramState& state, kit::WindowManager& windows, std::string_view text);
  // Takes it off the screen.
  ~NoticeWindow() override;
};

}  // namespace tw
