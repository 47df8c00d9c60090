// Until the windows are in place, tinweave starts as far as it can without a display: it
// finds its configuration, loads the default setup and shows the escape sequence that
// "Initialize Printer and Exit" would send for it.
#include <cstdio>

#include "app/switches.hpp"
#include "files/settings_files.hpp"
#include "platform/clock.hpp"
#include "platform/printer_port.hpp"
#include "printer/code_tables.hpp"
#include "printer/printer.hpp"
#include "printer/process_flags.hpp"

namespace {

// Records what would go to the port instead of sending it.
class ShowingPorts final : public tw::PrinterService {
 public:
  std::uint8_t Print(int, std::uint8_t byte) override {
    std::printf("%d ", byte);
    return tw::kStatusReady;
  }
  std::uint8_t Initialize(int) override { return tw::kStatusReady; }
  std::uint8_t Status(int) override { return tw::kStatusReady; }
};

class NoWait final : public tw::Clock {
 public:
  void Wait(int) override {}
  std::int32_t Hundredths() override { return 0; }
};

}  // namespace

int main(int argc, char** argv) {
  tw::SETTINGS_FILES files;
  const tw::Switches switches = tw::ParseSwitches(argc, argv);
  tw::text_display = switches.text_display;

  std::printf("Configuration directory: %s\n", tw::config_directory.c_str());
  if (files.ReadConfig()) {
    std::printf("Tinweave Configuration file invalid or was not found.\n");
    return 1;
  }
  if (!tw::current_setup_file.empty() &&
      (!tw::UsableSetupName(tw::current_setup_file) || files.ReadSetup(tw::current_setup_file)))
    std::printf("The current default setup file does not exist: %s\n",
                tw::current_setup_file.c_str());
  tw::active_code_table = tw::TableOf(tw::current_setup.emulation);
  if (tw::active_code_table == nullptr) tw::active_code_table = &tw::EPSON_TABLE;

  ShowingPorts ports;
  NoWait clock;
  tw::PRINTER printer(ports, clock);
  std::printf("Setup %s sends: ",
              tw::current_setup_file.empty() ? "<no file open>" : tw::current_setup_file.c_str());
  printer.InitializeAndExit();
  std::printf("\n");
  return 0;
}
