#include "ui/kit/graphics/window_system.hpp"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace tw::kit::graphics {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The X display and window under an SDL window; false on any other window system.
bool X11Of(SDL_Window* window, ::Display*& display, ::Window& x_window) {
  if (window == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return false;
  display = info.info.x11.display;
  x_window = info.info.x11.window;
  return display != nullptr;
}
#endif

}  // namespace

void RingDesktopBell(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  ::Display* display = nullptr;
  ::Window x_window = 0;
  if (!X11Of(window, display, x_window)) return;
  XBell(display, 0);  // the bell at the volume the desktop set
  XFlush(display);
#else
  (void)window;
#endif
}

void DropTransientMark(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  ::Display* display = nullptr;
  ::Window x_window = 0;
  if (!X11Of(window, display, x_window)) return;
  XDeleteProperty(display, x_window, XA_WM_TRANSIENT_FOR);
  XFlush(display);
#else
  (void)window;
#endif
}

}  // namespace tw::kit::graphics
