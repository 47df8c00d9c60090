#include <memory>

#include "app/startup.hpp"
#include "platform/clock.hpp"
#include "platform/printer_port.hpp"
#include "printer/program_state.hpp"
#include "render/preview_port.hpp"
#include "ui/kit/graphics_display.hpp"
#include "ui/kit/terminal_display.hpp"

int main(int argc, char** argv) {
  tw::IgnoreBrokenPipeSignal();
  tw::ProgramState state;
  tw::SystemClock clock;
  // The preview's printer reads the bytes with the emulation of the current setup and the
  // custom codes of the configuration in force.
  auto ports = tw::MakeSystemPrinterService(
      4000, {{"preview:", tw::render::PreviewPortFactory([&state] { return state.setup.emulation; },
                                                         &state.config)}});
  tw::Platform platform{
      [] { return tw::kit::LoadGraphicsDisplay(); },
      [] { return std::make_unique<tw::kit::TerminalDisplay>(); },
      clock,
      *ports,
  };
  return tw::RunTinweave(argc, argv, platform, state);
}
