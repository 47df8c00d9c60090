// The entry points of the interactive program's module.
#include "app/interactive_module.hpp"

#include <memory>

#include "app/startup.hpp"
#include "platform/clock.hpp"
#include "platform/printer_port.hpp"
#include "printer/records.hpp"
#include "render/preview_port.hpp"
#include "ui/kit/graphics_display.hpp"
#include "ui/kit/terminal_display.hpp"

extern "C" __attribute__((visibility("default"))) int tinweave_run_interactive(int argc,
                                                                               char** argv) {
  // The preview's printer reads the bytes with the emulation of the current setup.
  auto ports = tw::MakeSystemPrinterService(
      4000,
      {{"preview:", tw::render::PreviewPortFactory([] { return tw::current_setup.emulation; })}});
  tw::Platform platform{
      [] { return tw::kit::LoadGraphicsDisplay(); },
      [] { return std::make_unique<tw::kit::TerminalDisplay>(); },
      tw::SystemClock(),
      *ports,
  };
  return tw::RunTinweave(argc, argv, platform);
}

extern "C" __attribute__((visibility("default"))) tw::PrinterPort* tinweave_open_module_port(
    const char* binding, int timeout_ms, const tw::CONFIG_RECORD* config, std::int16_t emulation) {
  // The module has its own copy of the records; a CUSTOM preview reads the codes from it.
  if (config != nullptr) tw::current_config = *config;
  return tw::OpenPrinterPort(
             binding, timeout_ms,
             {{"preview:", tw::render::PreviewPortFactory([emulation] { return emulation; })}})
      .release();
}
