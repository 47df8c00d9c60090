// The message box: built from a title, a button set and a text, and run modally until one
// of its buttons (or a dialog command) ends it. The prompts are in prompts.cpp.
#include "ui/dialog.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "files/settings_files.hpp"
#include "printer/program_state.hpp"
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

Dialog::Dialog(ProgramState& state, DialogKind kind, int width, int height)
    : Window(0, 0, width, height,
             kit::WindowOption::Modal | kit::WindowOption::Fixed | kit::WindowOption::Centred),
      state_(state),
      kind_(kind),
      width_(width),
      height_(height) {}

void Dialog::AddOkCancel() {
  Add(new kit::Button(width_ / 2 - 17, height_ - 2, kButtonWidth, "&OK", DIALOG_OK));
  Add(new kit::Button(width_ / 2 + 5, height_ - 2, kButtonWidth, "&Cancel", DIALOG_CANCEL));
}

std::unique_ptr<Dialog> Dialog::BuildMessage(ProgramState& state, std::string_view title,
                                             std::uint16_t buttons, std::string_view whole_text) {
  // A long path would run past the box and off the screen: it is wrapped, and shortened
  // only where the box would not fit on the screen.
  const std::string text =
      FitMessageLines(whole_text, kMessageColumns, MaxMessageLines(state.text_display));
  const MessageMeasure measure = MeasureMessage(text);
  const BoxSize size = MessageBoxSize(measure, state.text_display);
  auto box = std::make_unique<Dialog>(state, MESSAGE_BOX, size.width, size.height);
  box->buttons_ = buttons;
  box->Add(new kit::Border());
  box->Add(new kit::Title(title));
  // On the graphics display the box's right border takes the last cell's pixels: one
  // cell in from the left leaves the text the same margin on both sides.
  const int text_column = state.text_display ? 2 : 1;
  box->Add(new kit::TextBlock(text_column, 1, measure.longest, measure.lines + 2, text));

  const int row = size.height - 2;
  const int x = size.width / 2 - ((buttons & RETRY_BUTTON) ? 18 : 6);
  if (buttons & OK_BUTTON) box->Add(new kit::Button(x, row, kButtonWidth, "&OK", DIALOG_OK));
  if (buttons & CANCEL_BUTTON)
    box->Add(new kit::Button(x, row, kButtonWidth, "&Cancel", DIALOG_CANCEL));
  if (buttons & EXIT_BUTTON) box->Add(new kit::Button(x, row, kButtonWidth, "&Exit", DIALOG_EXIT));
  if (buttons & RETRY_BUTTON)
    box->Add(new kit::Button(x + 24, row, kButtonWidth, "&Retry", DIALOG_RETRY));
  return box;
}

std::unique_ptr<Dialog> MessageBox(ProgramState& state, std::string_view title,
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
  return Dialog::BuildMessage(state, title, buttons, text);
}

std::int16_t RunModal(kit::WindowManager& windows, Dialog& dialog) {
  kit::EventManager& events = windows.events();
  kit::Display& display = windows.display();
  for (int i = 0; i < 3; ++i) {
    display.Beep(800, 50);
    display.Beep(0, 50);
  }
  windows.AddWindow(&dialog);
  windows.Update();

  std::int16_t result = 0;
  while (result == 0) {
    kit::Event event;
    events.GetEvent(event);
    if (IsDialogCommand(event.type)) {
      result = event.type;
    } else if (event.type == kit::kClose && windows.Front() == &dialog) {
      // The box belongs to our caller: the kit's own close (Esc) must not destroy it.
      // It counts as Cancel where the box has one and is ignored otherwise.
      if (dialog.buttons() & CANCEL_BUTTON) result = DIALOG_CANCEL;
    } else if (event.type == kit::kExit && events.Interrupted()) {
      // Leaving the program: give the box its safe answer and let the outer loop see
      // the exit too.
      events.PutEvent(kit::kExit, kit::QueuePlace::Front);
      result = (dialog.buttons() & CANCEL_BUTTON) ? DIALOG_CANCEL
               : (dialog.buttons() & EXIT_BUTTON) ? DIALOG_EXIT
                                                  : DIALOG_OK;
    } else {
      windows.HandleEvent(event);
      windows.Update();
    }
  }

  if (result == DIALOG_CANCEL) events.PutEvent(kRedrawPrinterButtons);
  if (result == DIALOG_EXIT) dialog.state().exit_request = true;
  windows.RemoveWindow(&dialog);
  return result;
}

void ShowWriteError(ProgramState& state, kit::WindowManager& windows, const std::string& path) {
  auto box = MessageBox(state, "ERROR !", OK_BUTTON,
                        "          File Write Error on : %s\n\n"
                        "   The file could not be written.\n"
                        "   Check that the directory exists, may be written to\n"
                        "   and that the disk has room.",
                        path.c_str());
  RunModal(windows, *box);
}

kit::EventType Dialog::HandleEvent(const kit::Event& event) {
  if (event.type == DIALOG_OK) {
    Ok();
    return event.type;
  }
  if (event.type == DIALOG_CANCEL) {
    PostEvent(kit::kClose, kit::QueuePlace::Front);
    return event.type;
  }
  if (event.IsKey(kit::Key::Enter) && !menu_bar()) {
    // Enter in a field is the dialog's OK, as in every dialog kit: the field takes the key
    // first (a number field checks its entry), then OK checks and stores as the button does.
    const auto* field = dynamic_cast<const kit::TextField*>(Focus());
    if (field != nullptr && field->Editable()) {
      Window::HandleEvent(event);
      PostEvent(DIALOG_OK, kit::QueuePlace::End);
      return event.type;
    }
  }
  return Window::HandleEvent(event);
}

}  // namespace tw
