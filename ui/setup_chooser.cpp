/*
 * Builds the modal list of setup files and carries out the user's choice, to open one or to delete
 * one. The constructor fills the list from ListSetupFiles and keeps each line's directory file
 * name in files_of_lines_, at the same index as its line. OK, Enter or a double click lead to
 * ActOnLine, which finds the line's index. It then either records the file as current and queues
 * kLoadCurrentSetup, or deletes the file. Every path through ActOnLine puts a close at the front
 * of the queue.
 */
#include "ui/setup_chooser.hpp"

#include <memory>

#include "files/settings_files.hpp"
#include "files/setup_list.hpp"
#include "printer/program_state.hpp"
#include "printer/user_dialogs.hpp"
#include "ui/commands.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/string_field.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/layout.hpp"

namespace tw {
namespace {

constexpr int kLineWidth = 61;
constexpr int kButtonWidth = 12;

}  // namespace

// The body sizes the frame and list from width_ and height_, so both are initialised first.
SetupChooser::SetupChooser(ChooserMode mode, SettingsFiles& files, Layout layout,
                           UserDialogs* dialogs)
    : Window(0, 0, 0, 0,
             kit::WindowOption::kModal | kit::WindowOption::kFixed | kit::WindowOption::kCentred),
      mode_(mode),
      files_(files),
      dialogs_(dialogs),
      width_(SizeOf(LayoutWindow::kSetupChooser, layout).width),
      height_(SizeOf(LayoutWindow::kSetupChooser, layout).height),
      drop_(OffsetOf(LayoutOffset::kChooserDrop, layout)) {
  SetFrame(0, 0, width_, height_);  // placed when it is shown

  Add(std::make_unique<kit::Border>());
  Add(std::make_unique<kit::Title>(std::string("Select a Setup File to ") +
                                   (mode == ChooserMode::kOpen ? "OPEN" : "DELETE")));
  // The list's height leaves the rows the layout reserves outside it; the buttons sit below it on
  // row height_ - 2.
  list_ = Add(std::make_unique<kit::List>(
      1, 1, width_ - 3, height_ - OffsetOf(LayoutOffset::kChooserRowsBesideList, layout)));
  list_->SetScrollBar(true);
  Fill();
  Add(std::make_unique<kit::Button>(width_ / 2 - 17, height_ - 2, kButtonWidth, "&OK", kDialogOk));
  Add(std::make_unique<kit::Button>(width_ / 2 + 5, height_ - 2, kButtonWidth, "&Cancel",
                                    kDialogCancel));
}

void SetupChooser::Place(int columns, int rows) {
  const kit::Rect centred = kit::Centred(columns, rows, width_, height_);
  // The graphics layout sits one row lower.
  SetFrame(centred.left, centred.top + drop_, centred.right, centred.bottom + drop_);
}

void SetupChooser::Fill() {
  // Each file name is pushed as its line is added, so index i of files_of_lines_ belongs to list
  // line i.
  for (const SetupListing& entry : ListSetupFiles(files_)) {
    files_of_lines_.push_back(entry.file);
    auto* line = list_->Add(std::make_unique<kit::TextField>(
        0, 0, kLineWidth, ChooserLine(entry.name, entry.description), kLineWidth + 10));
    // Enter and a double click arrive as a select event; a single click only makes the
    // line current.
    line->SetUserFunction(
        [this](kit::WindowObject* object, const kit::Event& event, kit::EventType code) {
          if (code == kit::kSelect && event.type == kit::kSelect)
            ActOnLine(static_cast<kit::TextField*>(object));
          return code;
        });
  }
}

void SetupChooser::ActOnLine(kit::TextField* line) {
  const std::string* file = nullptr;
  // The search is by pointer; a null or unlisted line leaves file null.
  for (int i = 0; i < list_->Count(); ++i)
    if (list_->Line(i) == line) file = &files_of_lines_[static_cast<std::size_t>(i)];
  // With no listed line, as when nothing is current on OK, the chooser only closes.
  if (file == nullptr) {
    PostEvent(kit::kClose, kit::QueuePlace::kFront);
    return;
  }
  // The name shown in the line, not the directory file name, is what becomes the current setup.
  const std::string name = NameOfLine(line->Text());
  if (mode_ == ChooserMode::kOpen) {
    // The close goes to the front and the load to the end, so the chooser is gone when the load
    // runs.
    PostEvent(kit::kClose, kit::QueuePlace::kFront);
    files_.state().current_setup_file = name;
    files_.ChooseFile(name, *file);
    PostEvent(kLoadCurrentSetup, kit::QueuePlace::kEnd);
    return;
  }
  // A failed delete shows its error only when dialogs were given, then closes and leaves the
  // current setup alone.
  if (const Status deleted = files_.DeleteSetupFile(*file); !deleted) {
    // Told before the chooser closes, in front of it.
    if (dialogs_ != nullptr)
      dialogs_->Message("ERROR !", kOkButton, DeleteErrorText(deleted.failure()));
    PostEvent(kit::kClose, kit::QueuePlace::kFront);
    return;
  }
  PostEvent(kit::kClose, kit::QueuePlace::kFront);
  // Exactly the same name: OFFICE typed is not office listed.
  if (name == files_.state().current_setup_file)
    PostEvent(kForgetCurrentSetup, kit::QueuePlace::kEnd);
}

// Starts with the indented "File Delete Error on" line naming what failed, then a blank line, then
// the reason indented by three blanks.
std::string DeleteErrorText(const Failure& failure) {
  return "          File Delete Error on : " + failure.what + "\n\n   " + failure.why;
}

// OK acts on the current line just as Enter does, Cancel only closes, and every other event goes
// to the window's own handling.
kit::EventType SetupChooser::HandleEvent(const kit::Event& event) {
  if (event.type == kDialogOk) {
    ActOnLine(list_->Current());
    return event.type;
  }
  if (event.type == kDialogCancel) {
    PostEvent(kit::kClose, kit::QueuePlace::kFront);
    return event.type;
  }
  return Window::HandleEvent(event);
}

}  // namespace tw
