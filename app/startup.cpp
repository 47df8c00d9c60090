#include "app/startup.hpp"

#include "app/switches.hpp"
#include "files/settings_files.hpp"
#include "printer/printer.hpp"
#include "printer/process_flags.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/input_device.hpp"
#include "ui/kit/kit.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/kit_dialogs.hpp"
#include "ui/main_window.hpp"

namespace tw {
namespace {

constexpr int kQueueSize = 100;
constexpr int kDialogBorder = 6;

// Loads the configuration and the default setup; false when the program must end.
bool Configure(SETTINGS_FILES& files, UserDialogs& dialogs) {
  exit_request = false;
  if (files.ReadConfig()) files.ConfigError(dialogs);
  if (exit_request || current_setup_file.empty()) return !exit_request;
  // The name comes from a file: only a valid setup name may name a file.
  if (!UsableSetupName(current_setup_file) || files.ReadSetup(current_setup_file))
    files.DefaultSetupMissing(dialogs);
  return !exit_request;
}

void EventLoop(kit::EventManager& events, kit::WindowManager& windows) {
  for (;;) {
    kit::Event event;
    events.GetEvent(event);
    const kit::EventType result = windows.HandleEvent(event);
    if (result == kit::kExit || result == kit::kNoWindow) return;
  }
}

}  // namespace

int RunTinweave(int argc, const char* const* argv, Platform& platform) {
  SETTINGS_FILES files;
  PRINTER printer(platform.ports, platform.clock);
  const Switches switches = ParseSwitches(argc, argv);
  text_display = switches.text_display;
  dump_mode = switches.dump_mode;
  printer.OpenDump(config_directory);

  std::unique_ptr<kit::Display> display;
  if (!text_display) {
    display = platform.graphics_display();
    if (!display->Installed()) text_display = true;
  }
  if (text_display) display = platform.text_display();
  if (!display->Installed()) {
    std::fputs("Display adapter error.  See documentation for more information..\n\n",
               platform.out);
    return 1;
  }

  int status = 0;
  {
    kit::EventManager events(*display, kQueueSize, platform.clock);
    events.Add(std::make_unique<kit::KeyboardDevice>(true));
    events.Add(std::make_unique<kit::MouseDevice>(true));
    events.Add(std::make_unique<kit::CursorDevice>(false));
    kit::WindowManager windows(*display, events);
    KitDialogs dialogs;
    printer.SetDialogs(&dialogs);

    if (Configure(files, dialogs)) {
      auto* window = new MAIN_WINDOW(printer, files);
      windows.AddWindow(window);
      kit::SetBorderWidth(kDialogBorder);
      EventLoop(events, windows);
    }
    if (main_window != nullptr && windows.Shows(main_window)) {
      MAIN_WINDOW* window = main_window;
      windows.RemoveWindow(window);
      delete window;
    }
    printer.SetDialogs(nullptr);
  }
  printer.CloseDump();
  return status;
}

}  // namespace tw
