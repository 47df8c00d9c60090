// cups: bindings reach the print queue client through its module.
#include "platform/module_files.hpp"
#include "platform/port_backends.hpp"
#include "platform/port_cups.hpp"
#include "platform/program_module.hpp"

namespace tw {

std::unique_ptr<PrinterPort> MakeCupsPort(const std::string& queue, int timeout_ms) {
  const auto open = ModuleFunction<OpenCupsPortFunction>(module_files::kCups, kOpenCupsPort);
  if (!open) return MakeDeadPort(open.failure().Message());
  return std::unique_ptr<PrinterPort>((*open)(queue.c_str(), timeout_ms));
}

}  // namespace tw
