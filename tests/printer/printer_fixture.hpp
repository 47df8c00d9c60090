// A Printer over a recording port and a virtual clock, with its dump file in a temporary
// directory.
#pragma once

#include <string>
#include <vector>

#include "fake_clock.hpp"
#include "fake_printer_service.hpp"
#include "printer/printer.hpp"
#include "scripted_dialogs.hpp"
#include "state_test.hpp"

namespace tw::test {

class PrinterTest : public StateTest {
 protected:
  PrinterTest() : printer(state, ports, clock) { printer.SetDialogs(&dialogs); }

  // Starts recording every byte in the dump file.
  void StartDump() {
    state.dump_mode = true;
    ASSERT_TRUE(printer.OpenDump(dir.path()));
  }
  std::string DumpText() {
    printer.CloseDump();
    const auto bytes = ReadBytes(DumpFilePath(dir.path()));
    return {bytes.begin(), bytes.end()};
  }
  const std::vector<std::uint8_t>& Sent(int port = 0) {
    return ports.bytes[static_cast<std::size_t>(port)];
  }

  TempDir dir;
  FakePrinterService ports;
  FakeClock clock;
  ScriptedDialogs dialogs;
  Printer printer;
};

}  // namespace tw::test
