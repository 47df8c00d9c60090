// Loads the graphics module (SDL and everything it brings) only when a desktop window is
// wanted and possible. A terminal session, or a machine without a desktop or without the
// SDL libraries, never loads it and comes up in the text layout.
#include <memory>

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
  // that cannot be loaded (SDL missing) is a display that is not installed, and the
  // program comes up in its text layout without a word, as on a machine without a desktop.
  using Factory = Display* (*)();
  const Result<Factory> factory = ModuleFunction<Factory>(module_files::kGraphics, kFactory);
  if (!factory) return std::make_unique<UninstalledGraphicsDisplay>();
  return std::unique_ptr<Display>((*factory)());
}

}  // namespace tw::kit
