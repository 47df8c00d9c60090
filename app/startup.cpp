#include "app/startup.hpp"

#include "app/switches.hpp"
#include "files/setup_list.hpp"
#include "platform/exit_signal.hpp"
#include "printer/program_state.hpp"
#include "ui/dialog.hpp"
#include "ui/kit/input_device.hpp"
#include "ui/main_window.hpp"

namespace tw {
namespace {

constexpr int kQueueSize = 100;
constexpr int kConfigurationError = 2;  // the exit status after the fatal configuration box

}  // namespace

Program::Program(int argc, const char* const* argv, Platform& platform, ProgramState& state)
    : platform_(platform),
      state_(state),
      files_(state),
      printer_(state, platform.ports, platform.clock),
      dialogs_(state) {
  const Switches switches = ParseSwitches(argc, argv);
  state_.text_display = switches.text_display;
  state_.dump_mode = switches.dump_mode;
}

Program::~Program() {
  if (windows_ && main_window_ != nullptr && windows_->Shows(main_window_)) {
    windows_->RemoveWindow(main_window_);
    delete main_window_;
  }
  printer_.SetDialogs(nullptr);
  dialogs_.SetWindows(nullptr);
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
  if (!state_.text_display) {
    display_ = platform_.graphics_display();
    if (!display_->Installed()) state_.text_display = true;
  }
  if (state_.text_display) display_ = platform_.text_display();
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
  dialogs_.SetWindows(windows_.get());
  printer_.SetDialogs(&dialogs_);

  if (!Configure()) return false;
  main_window_ = new MainWindow(printer_, files_);
  windows_->AddWindow(main_window_);
  display_->SetDocumentName(state_.current_setup_file);  // later changes refresh the title
  windows_->Update();
  running_ = true;
  return true;
}

bool Program::Configure() {
  state_.exit_request = false;
  if (const Result<void> read = files_.ReadConfig(); !read) {
    files_.ConfigError(dialogs_, read.failure());
    status_ = kConfigurationError;
    return false;
  }
  // The name comes from a file: only a valid setup name may name a file.
  if (!state_.current_setup_file.empty() &&
      (!DefaultSetupName(state_.current_setup_file) ||
       !files_.ReadSetup(state_.current_setup_file)) &&
      !files_.DefaultSetupMissing(dialogs_))
    ShowWriteError(state_, *windows_, files_.path());
  if (state_.exit_request) return false;
  // Only a program that will run may empty the dump file of an earlier run.
  (void)printer_.OpenDump(state_.config_directory);  // without one the program runs undumped
  return true;
}

MainWindow* Program::main_window() {
  // The window manager destroys a window it closes: only a window it still shows is ours.
  return windows_ && windows_->Shows(main_window_) ? main_window_ : nullptr;
}

bool Program::Handle(const kit::Event& event) {
  const kit::EventType result = windows_->HandleEvent(event);
  if (result == kit::kExit || result == kit::kNoWindow) running_ = false;
  // One paint for whatever the event changed.
  if (running_) windows_->Update();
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

int RunTinweave(int argc, const char* const* argv, Platform& platform, ProgramState& state) {
  Program program(argc, argv, platform, state);
  if (program.Start()) program.Run();
  return program.status();
}

}  // namespace tw
