// Loads the graphics module (SDL and everything it brings) only when a desktop window is
// wanted and possible. A terminal session, or a machine without a desktop or without the
// SDL libraries, never loads it and comes up in the text layout.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ui/kit/graphics/desktop.hpp"
#include "ui/kit/graphics_display.hpp"

namespace tw::kit {
namespace {

constexpr const char* kModuleName = "tinweave-graphics.so";
constexpr const char* kFactory = "tinweave_graphics_display";

std::string ProgramDirectory() {
  std::vector<char> path(4096);
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  std::string exe(path.data(), static_cast<std::size_t>(n));
  const auto slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// Beside the program (a build tree), or in lib/tinweave of the installation.
std::vector<std::string> ModuleCandidates() {
  std::vector<std::string> candidates;
  if (const char* chosen = std::getenv("TINWEAVE_GRAPHICS_MODULE")) candidates.emplace_back(chosen);
  const std::string dir = ProgramDirectory();
  if (!dir.empty()) {
    candidates.push_back(dir + "/" + kModuleName);
    candidates.push_back(dir + "/../lib/tinweave/" + kModuleName);
  }
  return candidates;
}

}  // namespace

std::unique_ptr<Display> LoadGraphicsDisplay() {
  if (!graphics::DesktopAvailable()) return std::make_unique<UninstalledGraphicsDisplay>();
  for (const std::string& path : ModuleCandidates()) {
    // Kept loaded for the rest of the run: the display it makes lives that long.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) continue;
    using Factory = Display* (*)();
    if (auto factory = reinterpret_cast<Factory>(::dlsym(module, kFactory)))
      return std::unique_ptr<Display>(factory());
    ::dlclose(module);
  }
  return std::make_unique<UninstalledGraphicsDisplay>();
}

}  // namespace tw::kit
