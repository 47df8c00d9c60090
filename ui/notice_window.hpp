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

  // Placed like every dialog by its size, 30 cells by 3 rows (1 on the graphics display),
  // whatever rows its border takes around that on the screen.
  void Place(int columns, int rows) override;
};

}  // namespace tw
