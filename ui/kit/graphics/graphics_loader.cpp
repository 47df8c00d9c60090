// Loads the graphics module (SDL and everything it brings) only when a desktop window is
// wanted and possible. A terminal session, or a machine without a desktop or without the
// SDL libraries, never loads it and comes up in the text layout.
#include <memory>
#include <string>

#include "platform/module_files.hpp"
#include "platform/program_module.hpp"
#include "ui/kit/graphics/desktop.hpp"
#include "ui/kit/graphics_display.hpp"

namespace tw::kit {
namespace {

constexpr const char* kFactory = "tinweave_graphics_display";

}  // namespace

std::unique_ptr<Display> LoadGraphicsDisplay() {
  if (!graphics::DesktopAvailable()) return std::make_unique<UninstalledGraphicsDisplay>();
  // Kept loaded for the rest of the run: the display it makes lives that long. A module
  // that cannot be loaded (SDL missing) is a display that is not installed.
  std::string error;
  using Factory = Display* (*)();
  if (auto factory = ModuleFunction<Factory>(module_files::kGraphics, kFactory, error))
    return std::unique_ptr<Display>(factory());
  return std::make_unique<UninstalledGraphicsDisplay>();
}

}  // namespace tw::kit
