// What SDL leaves to the program on an X11 desktop: the desktop's bell, and a window that
// is the program's main window rather than a dialog of the root window (SDL marks it
// transient for the root where no window manager has claimed the Motif hints yet).
// Both do nothing on other window systems.
#pragma once

#include <SDL.h>

namespace tw::kit::graphics {

// Rings the bell of the desktop that shows the window.
void RingDesktopBell(SDL_Window* window);

// Takes away a mark that the window belongs to another one; call it before the window is
// shown, when window managers read it.
void DropTransientMark(SDL_Window* window);

}  // namespace tw::kit::graphics
