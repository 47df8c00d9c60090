// The prompts: a text, a number, or the name and description of a new setup file. They
// live in the main event loop; OK stores what the user entered where the caller asked,
// closes the prompt and tells the window behind it.
#include <memory>
#include <string>

#include "files/settings_files.hpp"
#include "printer/records.hpp"
#include "ui/commands.hpp"
#include "ui/dialog.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/integer_field.hpp"
#include "ui/kit/static_text.hpp"
#include "ui/kit/string_field.hpp"
#include "ui/layout.hpp"

namespace tw {
namespace {

// Left column that centres text in width; odd leftovers round down, e.g. width 40 and an
// 11-character text give column 14, and a text wider than width gives a negative column.
int Centered(int width, std::string_view text) {
  return (width - static_cast<int>(text.size())) / 2;
}

}  // namespace

// The buffer holds the 40 characters the field allows plus one; the dialog keeps its address, so
// the buffer must outlive the dialog.
std::unique_ptr<Dialog> Dialog::BuildTextPrompt(InterfaceState& state, Layout layout,
                                                std::string_view title, std::string_view prompt,
                                                char (&buffer)[41]) {
  const WindowSize size = SizeOf(LayoutWindow::kTextPrompt, layout);
  auto dialog = std::make_unique<Dialog>(state, kTextPrompt, size.width, size.height);
  // Only Ok writes the entered text back through this pointer.
  dialog->text_target_ = &buffer;
  dialog->Add(std::make_unique<kit::Border>());
  dialog->Add(std::make_unique<kit::Title>(title));
  // The field shares the prompt's column, so its left edge lines up under the label.
  const int column = Centered(dialog->width_, prompt);
  dialog->Add(std::make_unique<kit::Label>(column, 2, prompt));
  // The field is 40 cells wide and holds up to 40 characters, and it starts from the buffer's
  // current text.
  dialog->text_field_ =
      dialog->Add(std::make_unique<kit::TextField>(column, 4, 40, FieldText(buffer), 40));
  dialog->AddOkCancel();
  return dialog;
}

std::unique_ptr<Dialog> Dialog::BuildNumberPrompt(InterfaceState& state, Layout layout,
                                                  std::string_view title, std::string_view prompt,
                                                  std::string_view range, Int16At variable) {
  const WindowSize size = SizeOf(LayoutWindow::kNumberPrompt, layout);
  auto dialog = std::make_unique<Dialog>(state, kNumberPrompt, size.width, size.height);
  // Ok stores the field's value back through this handle, and the field starts from the variable's
  // current value.
  dialog->number_target_ = variable;
  dialog->Add(std::make_unique<kit::Border>());
  dialog->Add(std::make_unique<kit::Title>(title));
  dialog->Add(std::make_unique<kit::Label>(Centered(dialog->width_, prompt), 1, prompt));
  // The 7-wide field is centred as if it were 8 wide: a width of 40 puts it at column 16. Its row
  // depends on the layout.
  dialog->number_field_ = dialog->Add(std::make_unique<kit::NumberField>(
      (dialog->width_ - 8) / 2, OffsetOf(LayoutOffset::kNumberFieldRow, layout), 7, variable.Get(),
      range));
  dialog->AddOkCancel();
  return dialog;
}

std::unique_ptr<Dialog> Dialog::BuildNewFilePrompt(InterfaceState& state, Layout layout,
                                                   std::string_view title,
                                                   std::string_view name_label,
                                                   std::string_view description_label,
                                                   bool make_default) {
  const WindowSize size = SizeOf(LayoutWindow::kNewFilePrompt, layout);
  // The kind chosen here decides which save command AcceptNewFile posts once the name is valid.
  auto dialog = std::make_unique<Dialog>(
      state, make_default ? kNewDefaultSetupPrompt : kNewSetupPrompt, size.width, size.height);
  const ProgramState& program = state.program;
  dialog->Add(std::make_unique<kit::Border>());
  dialog->Add(std::make_unique<kit::Title>(title));
  // Both labels start at the column that centres the description label, so the name label lines up
  // with it.
  const int x = Centered(dialog->width_, description_label);
  dialog->Add(std::make_unique<kit::Label>(x, 1, name_label));
  // The field sits right after its label, is 15 cells wide, holds up to 8 characters, and starts
  // from the current setup file's name.
  dialog->text_field_ = dialog->Add(std::make_unique<kit::TextField>(
      x + static_cast<int>(name_label.size()), 1, 15, program.current_setup_file, 8));
  dialog->Add(std::make_unique<kit::Label>(x, 3, description_label));
  // The field starts six columns left of the labels, so the 50-wide field extends past the label
  // above it; it starts from the setup's description.
  dialog->description_field_ = dialog->Add(
      std::make_unique<kit::TextField>(x - 6, 4, 50, DescriptionText(program.setup), 40));
  dialog->AddOkCancel();
  return dialog;
}

// These forward to the Dialog builders; the caller owns the result and must show it.
std::unique_ptr<Dialog> PromptText(InterfaceState& state, Layout layout, std::string_view title,
                                   std::string_view prompt, char (&buffer)[41]) {
  return Dialog::BuildTextPrompt(state, layout, title, prompt, buffer);
}

std::unique_ptr<Dialog> PromptNumber(InterfaceState& state, Layout layout, std::string_view title,
                                     std::string_view prompt, std::string_view range,
                                     Int16At variable) {
  return Dialog::BuildNumberPrompt(state, layout, title, prompt, range, variable);
}

std::unique_ptr<Dialog> PromptNewFile(InterfaceState& state, Layout layout, std::string_view title,
                                      std::string_view name_label,
                                      std::string_view description_label, bool make_default) {
  return Dialog::BuildNewFilePrompt(state, layout, title, name_label, description_label,
                                    make_default);
}

// An invalid name shows an error box over the prompt and leaves the prompt open to be corrected;
// nothing is stored in that case.
void Dialog::AcceptNewFile() {
  const std::string name = text_field_->Text();
  if (!ValidSetupName(name)) {
    MessageBox(state_, *manager(), "ERROR !", kOkButton,
               "          File Open Error on : %s\n\n"
               "   You must enter a legal DOS filename with no extension.\n"
               "   The Setup file will always get the   .TW  extension. \n\n\n"
               "  See the Tinweave documentation for more information... ",
               name.c_str());
    return;
  }
  // Name and description are stored before the save is queued, since the save runs later and reads
  // them from the program state.
  state_.program.current_setup_file = name;
  SetFieldText(state_.program.setup.description, description_field_->Text());
  // The close goes to the front of the queue, so the prompt is gone before the save, queued at the
  // end, runs.
  PostEvent(kit::kClose, kit::QueuePlace::kFront);
  PostEvent(kind_ == kNewDefaultSetupPrompt ? kSaveDefaultSetup : kSaveCurrentSetup,
            kit::QueuePlace::kEnd);
}

// Each prompt kind stores its own result; the kinds that take no input do nothing on OK.
void Dialog::Ok() {
  switch (kind_) {
    case kNumberPrompt:
      // The field is checked before its value is read, so Set gets the value as it stands after
      // the check.
      number_field_->Check();
      number_target_->Set(number_field_->Value());
      PostEvent(kit::kClose, kit::QueuePlace::kFront);
      break;
    case kNewSetupPrompt:
    case kNewDefaultSetupPrompt:
      AcceptNewFile();
      break;
    case kTextPrompt: {
      // The text goes back into the caller's 41-character buffer.
      SetFieldText(*text_target_, text_field_->Text());
      PostEvent(kit::kClose, kit::QueuePlace::kFront);
      // Every text prompt posts kCustomPrinterChanged, whatever it edited, queued behind the
      // close.
      PostEvent(kCustomPrinterChanged, kit::QueuePlace::kEnd);
      break;
    }
    // These are listed so the switch covers every kind; OK on them changes nothing.
    case kMessageBox:
    case kNotice:
    case kCodeEditor:
      break;
  }
}

}  // namespace tw
