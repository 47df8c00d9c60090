// The message box: built from a title, a button set and a text, and run modally until one
// of its buttons (or a dialog command) ends it. The prompts are in prompts.cpp.
#include "ui/dialog.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "printer/records.hpp"
#include "ui/commands.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/display.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/static_text.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/layout.hpp"
#include "ui/message_layout.hpp"

namespace tw {
namespace {

constexpr int kButtonWidth = 12;

}  // namespace

Dialog::Dialog(InterfaceState& state, DialogKind kind, int width, int height)
    : Window(0, 0, width, height,
             kit::WindowOption::kModal | kit::WindowOption::kFixed | kit::WindowOption::kCentred),
      state_(state),
      kind_(kind),
      width_(width),
      height_(height) {}

void Dialog::AddOkCancel() {
  Add(std::make_unique<kit::Button>(width_ / 2 - 17, height_ - 2, kButtonWidth, "&OK", kDialogOk));
  Add(std::make_unique<kit::Button>(width_ / 2 + 5, height_ - 2, kButtonWidth, "&Cancel",
                                    kDialogCancel));
}

std::unique_ptr<Dialog> Dialog::BuildMessage(InterfaceState& state, Layout layout,
                                             std::string_view title, std::uint16_t buttons,
                                             std::string_view whole_text) {
  // A long path would run past the box and off the screen: it is wrapped, and shortened
  // only where the box would not fit on the screen.
  const std::string text = FitMessageLines(whole_text, kMessageColumns, MaxMessageLines(layout));
  const MessageMeasure measure = MeasureMessage(text);
  const BoxSize size = MessageBoxSize(measure, layout);
  auto box = std::make_unique<Dialog>(state, kMessageBox, size.width, size.height);
  box->buttons_ = buttons;
  box->Add(std::make_unique<kit::Border>());
  box->Add(std::make_unique<kit::Title>(title));
  box->Add(std::make_unique<kit::TextBlock>(OffsetOf(LayoutOffset::kMessageTextColumn, layout), 1,
                                            measure.longest, measure.lines + 2, text));

  const int row = size.height - 2;
  const int x = size.width / 2 - ((buttons & kRetryButton) ? 18 : 6);
  const struct {
    ButtonSet button;
    int column;
    const char* caption;
    Command command;
  } button_specs[] = {
      {kOkButton, x, "&OK", kDialogOk},
      {kCancelButton, x, "&Cancel", kDialogCancel},
      {kExitButton, x, "&Exit", kDialogExit},
      {kRetryButton, x + 24, "&Retry", kDialogRetry},
  };
  for (const auto& b : button_specs)
    if (buttons & b.button)
      box->Add(std::make_unique<kit::Button>(b.column, row, kButtonWidth, b.caption, b.command));
  return box;
}

std::int16_t MessageBox(InterfaceState& state, kit::WindowManager& windows, std::string_view title,
                        std::uint16_t buttons, const char* format, ...) {
  // As long as it comes: a long path is shortened by the box, not cut here.
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return RunModal(windows, Dialog::BuildMessage(state, LayoutOf(windows), title, buttons, text));
}

std::int16_t RunModal(kit::WindowManager& windows, std::unique_ptr<Dialog> owned) {
  kit::EventManager& events = windows.events();
  kit::Display& display = windows.display();
  for (int i = 0; i < 3; ++i) {
    display.Beep(800, 50);
    display.Beep(0, 50);
  }
  const std::uint16_t buttons = owned->buttons();
  InterfaceState& state = owned->state();
  Dialog* dialog = windows.Add(std::move(owned));
  windows.Update();

  std::int16_t result = 0;
  while (result == 0) {
    kit::Event event;
    events.GetEvent(event);
    if (IsDialogCommand(event.type)) {
      result = event.type;
    } else if (event.type == kit::kClose && windows.Front() == dialog) {
      // The box is closed here, once it has its answer: the kit's own close (Esc) counts
      // as Cancel where the box has one and is ignored otherwise.
      if (buttons & kCancelButton) result = kDialogCancel;
    } else if (event.type == kit::kExit && events.Interrupted()) {
      // Leaving the program: give the box its safe answer and let the outer loop see
      // the exit too.
      events.PutEvent(kit::kExit, kit::QueuePlace::kFront);
      result = (buttons & kCancelButton) ? kDialogCancel
               : (buttons & kExitButton) ? kDialogExit
                                         : kDialogOk;
    } else {
      windows.HandleEvent(event);
      windows.Update();
    }
  }

  if (result == kDialogCancel) events.PutEvent(kRedrawPrinterButtons);
  if (result == kDialogExit) state.exit_request = true;
  windows.Close(dialog);
  return result;
}

Answer AnswerOf(std::int16_t command) {
  switch (command) {
    case kDialogCancel:
      return Answer::kCancel;
    case kDialogRetry:
      return Answer::kRetry;
    case kDialogExit:
      return Answer::kExit;
    default:
      return Answer::kOk;
  }
}

void ShowWriteError(InterfaceState& state, kit::WindowManager& windows, const Failure& failure) {
  MessageBox(state, windows, "ERROR !", kOkButton,
             "          File Write Error on : %s\n\n"
             "   The file could not be written.\n"
             "   Check that the directory exists, may be written to\n"
             "   and that the disk has room.",
             failure.what.c_str());
}

void ShowReadError(InterfaceState& state, kit::WindowManager& windows, const Failure& failure) {
  MessageBox(state, windows, "ERROR !", kOkButton,
             "          File Read Error on : %s\n\n"
             "   %s\n"
             "   The settings shown have not changed.",
             failure.what.c_str(), failure.why.c_str());
}

kit::EventType Dialog::HandleEvent(const kit::Event& event) {
  if (event.type == kDialogOk) {
    Ok();
    return event.type;
  }
  if (event.type == kDialogCancel) {
    PostEvent(kit::kClose, kit::QueuePlace::kFront);
    return event.type;
  }
  if (event.IsKey(kit::Key::kEnter) && !menu_bar()) {
    // Enter in a field is the dialog's OK, as in every dialog kit: the field takes the key
    // first (a number field checks its entry), then OK checks and stores as the button does.
    const auto* field = dynamic_cast<const kit::TextField*>(Focus());
    if (field != nullptr && field->Editable()) {
      Window::HandleEvent(event);
      PostEvent(kDialogOk, kit::QueuePlace::kEnd);
      return event.type;
    }
  }
  return Window::HandleEvent(event);
}

}  // namespace tw
