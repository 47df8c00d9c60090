#include <memory>

#include "app/startup.hpp"
#include "platform/clock.hpp"
#include "platform/printer_port.hpp"
#include "ui/kit/graphics_display.hpp"
#include "ui/kit/terminal_display.hpp"

int main(int argc, char** argv) {
  tw::IgnoreBrokenPipeSignal();
  auto ports = tw::MakeSystemPrinterService();
  tw::Platform platform{
      [] { return tw::kit::LoadGraphicsDisplay(); },
      [] { return std::make_unique<tw::kit::TerminalDisplay>(); },
      tw::SystemClock(),
      *ports,
  };
  return tw::RunTinweave(argc, argv, platform);
}
