// The rest of the program reaches the page renderer through its module.
#include <array>

#include "platform/port_backends.hpp"
#include "platform/program_module.hpp"
#include "render/render_module.hpp"

namespace tw::render {
namespace {

// The module's entry point, or null with `error` saying why.
void* Entry(const char* name, std::string& error) {
  // The loader keeps a loaded module and answers the same handle again.
  void* entry = ModuleSymbol(OpenProgramModule(kRenderModule, error), name);
  if (entry == nullptr && error.empty())
    error = std::string(kRenderModule) + ": not the page renderer module";
  return entry;
}

}  // namespace

PortFactory LoadedPreviewPortFactory(const std::int16_t* emulation, const ConfigRecord* config) {
  return [emulation, config](const std::string& target, int /*timeout_ms*/) {
    std::string error;
    auto open = reinterpret_cast<OpenPreviewPortFunction>(Entry(kOpenPreviewPort, error));
    if (open == nullptr) return MakeDeadPort(error);
    return std::unique_ptr<PrinterPort>(open(target.c_str(), emulation, config));
  };
}

bool RenderPages(const PageRequest& request, std::string& message) {
  auto render = reinterpret_cast<RenderPagesFunction>(Entry(kRenderPages, message));
  if (render == nullptr) return false;
  std::array<char, 4096> text{};
  const bool written = render(&request, text.data(), text.size()) == 1;
  message = text.data();
  return written;
}

}  // namespace tw::render
