/*
 * Decides from environment variables alone whether a desktop window is possible.
 */
#include "ui/kit/graphics/desktop.hpp"

#include <strings.h>

#include <cstdlib>

namespace tw::kit::graphics {
namespace {

bool Set(const char* name) {
  // A variable set to an empty string counts as unset.
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool DesktopAvailable() {
  if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
    // Compared without regard to case.
    if (strcasecmp(driver, "offscreen") == 0 || strcasecmp(driver, "dummy") == 0) return true;
  }
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

}  // namespace tw::kit::graphics
