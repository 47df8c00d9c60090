// The prompts: a text, a number, or the name and description of a new setup file. They
// live in the main event loop; OK stores what the user entered where the caller asked,
// closes the prompt and tells the window behind it.
#include <string>

#include "files/settings_files.hpp"
#include "printer/program_state.hpp"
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

int Centered(int width, std::string_view text) {
  return (width - static_cast<int>(text.size())) / 2;
}

}  // namespace

Dialog* Dialog::BuildTextPrompt(ProgramState& state, std::string_view title,
                                std::string_view prompt, char (&buffer)[41]) {
  auto* dialog =
      new Dialog(state, TEXT_PROMPT, SizeOf(LayoutWindow::TextPrompt, state.text_display).width,
                 SizeOf(LayoutWindow::TextPrompt, state.text_display).height);
  dialog->text_target_ = &buffer;
  dialog->Add(new kit::Border());
  dialog->Add(new kit::Title(title));
  const int column = Centered(dialog->width_, prompt);
  dialog->Add(new kit::Label(column, 2, prompt));
  dialog->text_field_ = dialog->Add(new kit::TextField(column, 4, 40, FieldText(buffer), 40));
  dialog->AddOkCancel();
  return dialog;
}

Dialog* Dialog::BuildNumberPrompt(ProgramState& state, std::string_view title,
                                  std::string_view prompt, std::string_view range,
                                  Int16At variable) {
  auto* dialog =
      new Dialog(state, NUMBER_PROMPT, SizeOf(LayoutWindow::NumberPrompt, state.text_display).width,
                 SizeOf(LayoutWindow::NumberPrompt, state.text_display).height);
  dialog->number_target_ = variable;
  dialog->Add(new kit::Border());
  dialog->Add(new kit::Title(title));
  dialog->Add(new kit::Label(Centered(dialog->width_, prompt), 1, prompt));
  dialog->number_field_ = dialog->Add(new kit::NumberField(
      (dialog->width_ - 8) / 2, state.text_display ? 3 : 2, 7, variable.Get(), range));
  dialog->AddOkCancel();
  return dialog;
}

Dialog* Dialog::BuildNewFilePrompt(ProgramState& state, std::string_view title,
                                   std::string_view name_label, std::string_view description_label,
                                   bool make_default) {
  auto* dialog = new Dialog(state, make_default ? NEW_DEFAULT_SETUP_PROMPT : NEW_SETUP_PROMPT,
                            SizeOf(LayoutWindow::NewFilePrompt, state.text_display).width,
                            SizeOf(LayoutWindow::NewFilePrompt, state.text_display).height);
  dialog->Add(new kit::Border());
  dialog->Add(new kit::Title(title));
  const int x = Centered(dialog->width_, description_label);
  dialog->Add(new kit::Label(x, 1, name_label));
  dialog->text_field_ = dialog->Add(new kit::TextField(x + static_cast<int>(name_label.size()), 1,
                                                       15, state.current_setup_file, 8));
  dialog->Add(new kit::Label(x, 3, description_label));
  dialog->description_field_ =
      dialog->Add(new kit::TextField(x - 6, 4, 50, FieldText(state.setup.description), 40));
  dialog->AddOkCancel();
  return dialog;
}

Dialog* PromptText(ProgramState& state, std::string_view title, std::string_view prompt,
                   char (&buffer)[41]) {
  return Dialog::BuildTextPrompt(state, title, prompt, buffer);
}

Dialog* PromptNumber(ProgramState& state, std::string_view title, std::string_view prompt,
                     std::string_view range, Int16At variable) {
  return Dialog::BuildNumberPrompt(state, title, prompt, range, variable);
}

Dialog* PromptNewFile(ProgramState& state, std::string_view title, std::string_view name_label,
                      std::string_view description_label, bool make_default) {
  return Dialog::BuildNewFilePrompt(state, title, name_label, description_label, make_default);
}

void Dialog::AcceptNewFile() {
  const std::string name = text_field_->Text();
  if (!ValidSetupName(name)) {
    auto box = MessageBox(state_, "ERROR !", OK_BUTTON,
                          "          File Open Error on : %s\n\n"
                          "   You must enter a legal DOS filename with no extension.\n"
                          "   The Setup file will always get the   .TW  extension. \n\n\n"
                          "  See the Tinweave documentation for more information... ",
                          name.c_str());
    RunModal(*manager(), *box);
    return;
  }
  state_.current_setup_file = name;
  SetFieldText(state_.setup.description, description_field_->Text());
  PostEvent(kit::kClose, kit::QueuePlace::Front);
  PostEvent(kind_ == NEW_DEFAULT_SETUP_PROMPT ? kSaveDefaultSetup : kSaveCurrentSetup,
            kit::QueuePlace::End);
}

void Dialog::Ok() {
  switch (kind_) {
    case NUMBER_PROMPT:
      number_field_->Check();
      number_target_->Set(number_field_->Value());
      PostEvent(kit::kClose, kit::QueuePlace::Front);
      break;
    case NEW_SETUP_PROMPT:
    case NEW_DEFAULT_SETUP_PROMPT:
      AcceptNewFile();
      break;
    case TEXT_PROMPT: {
      SetFieldText(*text_target_, text_field_->Text());
      PostEvent(kit::kClose, kit::QueuePlace::Front);
      PostEvent(kCustomPrinterChanged, kit::QueuePlace::End);
      break;
    }
    case MESSAGE_BOX:
    case NOTICE:
    case CODE_EDITOR:
      break;
  }
}

}  // namespace tw
