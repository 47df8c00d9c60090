// The rest of the program reaches the page renderer through its module.
#include <cstdlib>

#include "platform/module_files.hpp"
#include "platform/port_backends.hpp"
#include "platform/program_module.hpp"
#include "render/render_module.hpp"

namespace tw::render {
PortFactory LoadedPreviewPortFactory(const std::int16_t* emulation, const ConfigRecord* config) {
  return [emulation, config](const std::string& target, int /*timeout_ms*/) {
    std::string error;
    auto open =
        ModuleFunction<OpenPreviewPortFunction>(module_files::kRender, kOpenPreviewPort, error);
    if (open == nullptr) return MakeDeadPort(error);
    return std::unique_ptr<PrinterPort>(open(target.c_str(), emulation, config));
  };
}

bool RenderPages(const PageRequest& request, std::string& message) {
  auto render = ModuleFunction<RenderPagesFunction>(module_files::kRender, kRenderPages, message);
  if (render == nullptr) return false;
  char* text = nullptr;
  const bool written = render(&request, &text) == 1;
  message = text != nullptr ? text : "";
  std::free(text);
  return written;
}

}  // namespace tw::render
