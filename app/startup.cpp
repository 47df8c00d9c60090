#include "app/startup.hpp"

#include "app/switches.hpp"
#include "files/setup_list.hpp"
#include "platform/exit_signal.hpp"
#include "printer/process_flags.hpp"
#include "ui/dialog.hpp"
#include "ui/kit/input_device.hpp"
#include "ui/kit/kit.hpp"
#include "ui/layout.hpp"
#include "ui/main_window.hpp"

namespace tw {
namespace {

constexpr int kQueueSize = 100;
constexpr int kConfigurationError = 2;  // the exit status after the fatal configuration box

}  // namespace

Program::Program(int argc, const char* const* argv, Platform& platform)
    : platform_(platform), printer_(platform.ports, platform.clock) {
  const Switches switches = ParseSwitches(argc, argv);
  text_display = switches.text_display;
  dump_mode = switches.dump_mode;
}

Program::~Program() {
  if (windows_ && main_window != nullptr && windows_->Shows(main_window)) {
    MAIN_WINDOW* window = main_window;
    windows_->RemoveWindow(window);
    delete window;
  }
  printer_.SetDialogs(nullptr);
  platform_.clock.SetWaitService(nullptr);
  windows_.reset();
  events_.reset();
  display_.reset();
  exit_signal::Release();
  printer_.CloseDump();
}

bool Program::Start() {
  // The first run makes the configuration, and says so while the terminal is still plain.
  if (files_.CreateMissingConfig() == FirstRun::kCreated)
    std::fprintf(platform_.err, "tinweave: created %s from the built-in configuration\n",
                 files_.path().c_str());
  // Ours before any display's: the graphics display has no handlers of its own, and the
  // terminal display's note the request the same way.
  exit_signal::Catch();
  if (!text_display) {
    display_ = platform_.graphics_display();
    if (!display_->Installed()) text_display = true;
  }
  if (text_display) display_ = platform_.text_display();
  if (!display_->Installed()) {
    std::fputs("Display adapter error.  See documentation for more information..\n\n",
               platform_.out);
    status_ = 1;
    return false;
  }

  // The printer's waits keep the desktop window answering.
  platform_.clock.SetWaitService([display = display_.get()] { display->ServiceWindowSystem(); });
  events_ = std::make_unique<kit::EventManager>(*display_, kQueueSize, platform_.clock);
  events_->Add(std::make_unique<kit::KeyboardDevice>(true));
  events_->Add(std::make_unique<kit::MouseDevice>(true));
  events_->Add(std::make_unique<kit::CursorDevice>(false));
  windows_ = std::make_unique<kit::WindowManager>(*display_, *events_);
  printer_.SetDialogs(&dialogs_);

  if (!Configure()) return false;
  windows_->AddWindow(new MAIN_WINDOW(printer_, files_));
  kit::SetBorderWidth(kDialogBorder);
  running_ = true;
  return true;
}

bool Program::Configure() {
  exit_request = false;
  if (files_.ReadConfig()) {
    files_.ConfigError(dialogs_);
    status_ = kConfigurationError;
    return false;
  }
  // The name comes from a file: only a valid setup name may name a file.
  if (!current_setup_file.empty() &&
      (!DefaultSetupName(current_setup_file) || files_.ReadSetup(current_setup_file)) &&
      files_.DefaultSetupMissing(dialogs_))
    ShowWriteError(files_.path());
  if (exit_request) return false;
  // Only a program that will run may empty the dump file of an earlier run.
  (void)printer_.OpenDump(config_directory);  // without one the program runs undumped
  return true;
}

bool Program::Handle(const kit::Event& event) {
  const kit::EventType result = windows_->HandleEvent(event);
  if (result == kit::kExit || result == kit::kNoWindow) running_ = false;
  return running_;
}

void Program::Run() {
  kit::Event event;
  while (running_ && events_->GetEvent(event)) Handle(event);
}

bool Program::RunPending() {
  kit::Event event;
  while (running_ && events_->GetEvent(event, kit::GetMode::NoWait)) Handle(event);
  return running_;
}

int RunTinweave(int argc, const char* const* argv, Platform& platform) {
  Program program(argc, argv, platform);
  if (program.Start()) program.Run();
  return program.status();
}

}  // namespace tw
