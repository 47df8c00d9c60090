#include "app/startup.hpp"

#include "app/switches.hpp"
#include "files/setup_list.hpp"
#include "platform/exit_signal.hpp"
#include "ui/dialog.hpp"
#include "ui/kit/input_device.hpp"
#include "ui/layout.hpp"
#include "ui/main_window.hpp"

namespace tw {
namespace {

constexpr int kQueueSize = 100;
constexpr int kConfigurationError = 2;  // the exit status after the fatal configuration box

}  // namespace

Program::Program(int argc, const char* const* argv, Platform& platform, InterfaceState& state)
    : platform_(platform),
      state_(state),
      files_(state.program),
      printer_(state.program, platform.ports, platform.clock),
      dialogs_(state) {
  const Switches switches = ParseSwitches(argc, argv);
  text_display_ = switches.text_display;
  state_.program.dump_mode = switches.dump_mode;
}

Program::~Program() {
  // The window manager destroys the main window and whatever else is still shown.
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
  // A configuration that cannot be made is told by the fatal box, when it cannot be read.
  if (const Result<FirstRun> first = files_.CreateMissingConfig();
      first && *first == FirstRun::kCreated)
    std::fprintf(platform_.err, "tinweave: created %s from the built-in configuration\n",
                 files_.ConfigPath().c_str());
  // Ours before any display's: the graphics display has no handlers of its own, and the
  // terminal display's note the request the same way.
  exit_signal::Catch();
  if (!text_display_) display_ = platform_.graphics_display();
  // Without a graphics display the program comes up in its text layout, as with "-T".
  if (display_ == nullptr || !display_->Installed()) display_ = platform_.text_display();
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
  windows_->Add(std::make_unique<MainWindow>(state_, printer_, files_, LayoutOf(*display_)));
  display_->SetDocumentName(state_.program.current_setup_file);  // later changes refresh the title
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
  const ProgramState& program = state_.program;
  // The name comes from a file: only a valid setup name may name a file.
  // One that cannot be read is told by the warning, whatever the reason.
  if (!program.current_setup_file.empty() && (!DefaultSetupName(program.current_setup_file) ||
                                              !files_.ReadSetup(program.current_setup_file))) {
    if (const Status forgotten = files_.DefaultSetupMissing(dialogs_); !forgotten)
      ShowWriteError(state_, *windows_, forgotten.failure());
  }
  if (state_.exit_request) return false;
  // Only a program that will run may empty the dump file of an earlier run.
  IgnoreResult(printer_.OpenDump(program.config_directory),
               "without a dump file the program runs undumped, as it always has");
  return true;
}

MainWindow* Program::main_window() {
  return windows_ ? windows_->Find<MainWindow>() : nullptr;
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
  while (running_ && events_->GetEvent(event, kit::GetMode::kNoWait)) Handle(event);
  return running_;
}

int RunTinweave(int argc, const char* const* argv, Platform& platform, InterfaceState& state) {
  Program program(argc, argv, platform, state);
  if (program.Start()) program.Run();
  return program.status();
}

}  // namespace tw
