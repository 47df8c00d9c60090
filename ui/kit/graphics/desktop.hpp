// Whether a desktop window can be had at all, decided from the environment alone, so that
// the program can choose the terminal without loading anything graphical.
#pragma once

namespace tw::kit::graphics {

// True with DISPLAY or WAYLAND_DISPLAY set, or with SDL's offscreen or dummy video
// driver asked for explicitly.
bool DesktopAvailable();

}  // namespace tw::kit::graphics
