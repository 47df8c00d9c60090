// The program from its start to its end: the switches, the display, the kit, the
// configuration and the default setup, the main window and the event loop. The devices
// it runs on are handed in, so that tests run the same sequence on a headless display.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>

#include "platform/clock.hpp"
#include "platform/printer_port.hpp"
#include "ui/kit/display.hpp"

namespace tw {

struct Platform {
  // The graphics display, which may report that it did not install.
  std::function<std::unique_ptr<kit::Display>()> graphics_display;
  // The text display (the terminal).
  std::function<std::unique_ptr<kit::Display>()> text_display;
  Clock& clock;
  PrinterService& ports;
  std::FILE* out = stdout;  // where the display adapter message goes
};

// Runs the program; returns the process exit status.
int RunTinweave(int argc, const char* const* argv, Platform& platform);

}  // namespace tw
