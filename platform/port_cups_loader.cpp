// cups: bindings reach the print queue client through its module.
#include "platform/port_backends.hpp"
#include "platform/port_cups.hpp"
#include "platform/program_module.hpp"

namespace tw {

std::unique_ptr<PrinterPort> MakeCupsPort(const std::string& queue, int timeout_ms) {
  // The loader keeps a loaded module and answers the same handle again.
  std::string error;
  void* module = OpenProgramModule(kCupsModule, error);
  auto open = reinterpret_cast<OpenCupsPortFunction>(ModuleSymbol(module, kOpenCupsPort));
  if (open == nullptr)
    return MakeDeadPort(error.empty() ? std::string(kCupsModule) + ": not a print queue module"
                                      : error);
  return std::unique_ptr<PrinterPort>(open(queue.c_str(), timeout_ms));
}

}  // namespace tw
