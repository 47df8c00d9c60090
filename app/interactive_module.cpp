// The entry points of the interactive program's module.
#include "app/interactive_module.hpp"

#include <memory>

#include "app/startup.hpp"
#include "platform/clock.hpp"
#include "platform/printer_port.hpp"
#include "render/render_module.hpp"
#include "ui/interface_state.hpp"
#include "ui/kit/graphics_display.hpp"
#include "ui/kit/terminal/terminal_display.hpp"

// noexcept: an exception ends the process here, in the module's own copy of the runtime, as
// it would at the end of main, instead of crossing into the program's.
extern "C" __attribute__((visibility("default"))) int tinweave_run_interactive(
    int argc, char** argv) noexcept {
  tw::InterfaceState state;
  tw::SystemClock clock;
  // The preview's printer reads the bytes with the emulation of the current setup and the
  // custom codes of the configuration in force.
  auto ports = tw::MakeSystemPrinterService(
      4000, {{"preview:", tw::render::LoadedPreviewPortFactory(&state.program.setup.emulation,
                                                               &state.program.config)}});
  tw::Platform platform{
      [] { return tw::kit::LoadGraphicsDisplay(); },
      [] { return std::make_unique<tw::kit::TerminalDisplay>(); },
      clock,
      *ports,
  };
  return tw::RunTinweave(argc, argv, platform, state);
}
