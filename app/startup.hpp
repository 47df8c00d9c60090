// The program from its start to its end: the switches, the display, the kit, the
// configuration and the default setup, the main window and the event loop. The devices
// it runs on are handed in, so that tests run the same sequence on a headless display.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>

#include "files/settings_files.hpp"
#include "platform/clock.hpp"
#include "platform/printer_port.hpp"
#include "printer/printer.hpp"
#include "ui/interface_state.hpp"
#include "ui/kit/display.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/kit_dialogs.hpp"

namespace tw {

class MainWindow;

struct Platform {
  // The graphics display, which may report that it did not install.
  std::function<std::unique_ptr<kit::Display>()> graphics_display;
  // The text display (the terminal).
  std::function<std::unique_ptr<kit::Display>()> text_display;
  Clock& clock;
  PrinterService& ports;
  std::FILE* out = stdout;  // where the display adapter message goes
  std::FILE* err = stderr;  // where the first run says that it made the configuration
};

class Program {
 public:
  // Finds the configuration directory, creates the printer and reads the switches; the
  // program works on the state from then on.
  Program(int argc, const char* const* argv, Platform& platform, InterfaceState& state);
  // Takes the windows off the screen and the kit down, in reverse order of building.
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Brings up the display and the kit, reads the configuration and the default setup and
  // opens the main window. False when the program ends right there: no display (the
  // adapter message was written), or the configuration was refused.
  bool Start();
  // The event loop, until the exit command or no window is left.
  void Run();
  // Handles the events that are queued or scripted without waiting; false once the loop
  // has ended. For tests that look at the screen between inputs.
  bool RunPending();

  // 0 after a normal end, 1 after the display adapter message, 2 after the fatal
  // configuration box.
  int status() const { return status_; }
  Printer& printer() { return printer_; }
  SettingsFiles& files() { return files_; }
  kit::Display* display() { return display_.get(); }
  kit::EventManager* events() { return events_.get(); }
  kit::WindowManager* windows() { return windows_.get(); }
  InterfaceState& state() { return state_; }
  // The main window while it is on the screen, else null.
  MainWindow* main_window();

 private:
  bool Configure();
  bool Handle(const kit::Event& event);

  Platform& platform_;
  InterfaceState& state_;
  // "-T": the text display is wanted even where the graphics display would come up.
  bool text_display_ = false;
  SettingsFiles files_;
  Printer printer_;
  KitDialogs dialogs_;
  std::unique_ptr<kit::Display> display_;
  std::unique_ptr<kit::EventManager> events_;
  std::unique_ptr<kit::WindowManager> windows_;
  bool running_ = false;
  int status_ = 0;
};

// Runs the program; returns the process exit status.
int RunTinweave(int argc, const char* const* argv, Platform& platform, InterfaceState& state);

}  // namespace tw
