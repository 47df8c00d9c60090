#include <memory>

#include "app/startup.hpp"
#include "platform/clock.hpp"
#include "platform/printer_port.hpp"
#include "printer/records.hpp"
#include "render/preview_port.hpp"
#include "ui/kit/graphics_display.hpp"
#include "ui/kit/terminal_display.hpp"

int main(int argc, char** argv) {
  tw::IgnoreBrokenPipeSignal();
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
