// The small window that asks the user to wait while the printer is initialised or the
// self test prints. It takes no input and is painted at once, because no events are
// handled while it is shown.
#pragma once

#include <memory>
#include <string_view>

#include "ui/dialog.hpp"
#include "ui/layout.hpp"

namespace tw {

namespace kit {
class WindowManager;
}

class NoticeWindow final : public Dialog {
 public:
  // The notice with its text, for the window manager to show.
  NoticeWindow(InterfaceState& state, Layout layout, std::string_view text);

  // Placed like every dialog by its size, 30 cells by 3 rows (1 on the graphics display),
  // whatever rows its border takes around that on the screen.
  void Place(int columns, int rows) override;
};

// Shows the notice in front of every other window and paints the screen at once; answers
// it, for CloseNotice.
NoticeWindow* OpenNotice(InterfaceState& state, kit::WindowManager& windows, std::string_view text);
// Takes the notice off the screen (if it is still there) and paints the screen at once.
void CloseNotice(kit::WindowManager& windows, NoticeWindow* notice);

}  // namespace tw
