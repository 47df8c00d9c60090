// The whole program on a headless display: the real start-up, the real windows, a
// recording printer and a virtual clock, with its configuration in a temporary directory.
// Tests script keys and clicks, let the program handle them, and look at the screen, the
// records, the files and the bytes sent.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/startup.hpp"
#include "borrowed_display.hpp"
#include "fake_clock.hpp"
#include "fake_printer_service.hpp"
#include "test_files.hpp"
#include "ui/interface_state.hpp"
#include "ui/kit/headless_display.hpp"
#include "ui/layout.hpp"
#include "ui/main_window.hpp"

namespace tw::test {

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() : tinweave_("TINWEAVE", dir.path()) {}

  // Writes tinweave.cfg from the given record (the built-in one by default).
  void WriteConfig(const ConfigRecord& config = BuiltinConfig()) {
    WriteBytes(dir / "tinweave.cfg", BytesOf(config));
  }
  void WriteSetup(const std::string& file, const SetupRecord& setup) {
    WriteBytes(dir / file, BytesOf(setup));
  }

  // Starts the program with these arguments on a text (80 x 25) or graphics (80 x 30)
  // headless display. Input scripted before this call is handled during start-up.
  bool Start(std::vector<const char*> args = {"-T"}) {
    args_ = {"tinweave"};
    args_.insert(args_.end(), args.begin(), args.end());
    platform_ = std::make_unique<Platform>(Platform{
        [this] { return std::make_unique<BorrowedDisplay>(graphics); },
        [this] { return std::make_unique<BorrowedDisplay>(text); },
        clock,
        ports,
        nullptr,
        err,
    });
    program =
        std::make_unique<Program>(static_cast<int>(args_.size()), args_.data(), *platform_, ui);
    return program->Start();
  }

  // Lets the program handle everything scripted so far; false once it has ended.
  bool Run() { return program->RunPending(); }

  // The screen the program came up on.
  kit::HeadlessDisplay& screen() {
    const bool graphics_up = program && program->display() && program->display()->Graphics();
    return graphics_up ? graphics : text;
  }
  // The screen as the user sees it once the loop comes round: what changed is painted.
  std::string Row(int row) {
    if (program && program->windows()) program->windows()->Update();
    return screen().Screen().RowText(row);
  }
  std::string ScreenText() {
    std::string all;
    for (int r = 0; r < screen().Screen().Rows(); ++r) all += Row(r) + "\n";
    return all;
  }
  bool Shows(const std::string& text) { return ScreenText().find(text) != std::string::npos; }
  const std::vector<std::uint8_t>& Sent(int port = 0) {
    return ports.bytes[static_cast<std::size_t>(port)];
  }

  // The program's state; the printer's part of it is `state`.
  InterfaceState ui;
  ProgramState& state = ui.program;
  TempDir dir;
  ScopedEnv tinweave_;
  FakeClock clock;
  FakePrinterService ports;
  kit::HeadlessDisplay text{80, 25, false};
  kit::HeadlessDisplay graphics{80, 30, true};
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Program> program;
  std::vector<const char*> args_;
  std::FILE* err = stderr;  // where the first run's line goes
};

}  // namespace tw::test
