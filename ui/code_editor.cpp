#include "ui/code_editor.hpp"

#include <memory>
#include <string>

#include "ui/commands.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/static_text.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/layout.hpp"

namespace tw {
namespace {

constexpr char kBad[] = "BAD";
constexpr int kFieldColumns[kCodeFieldCount] = {5, 11, 17, 23, 29, 35, 41, 47, 53, 59};
constexpr int kMaxEntry = 4;
constexpr long kHighestCode = 254;

// A code field's text read as a decimal number: blanks, a sign, digits. A text without
// digits reads as 0 with all of it left over.
struct Reading {
  long value = 0;
  bool rest = false;  // characters after the number
};

Reading ReadNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits = i;
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (value <= kHighestCode) value = value * 10 + (text[i] - '0');  // past 254 is BAD anyway
  if (i == digits) return Reading{0, !text.empty()};
  return Reading{negative ? -value : value, i < text.size()};
}

bool LegalEntry(std::string_view text) {
  if (text.empty()) return true;
  const Reading reading = ReadNumber(text);
  return !reading.rest && reading.value >= 0 && reading.value <= kHighestCode;
}

// Marks an entry that cannot be a code byte, each time the focus leaves its field.
kit::EventType CheckField(kit::WindowObject* object, const kit::Event&, kit::EventType code) {
  if (code == kit::kFocusLeaving) {
    auto* field = static_cast<kit::TextField*>(object);
    if (!LegalEntry(field->Text())) field->SetText(std::string_view(kBad));
  }
  return code;
}

std::string ReferenceText(const EscapeCode& code) {
  std::string text;
  for (std::size_t i = 0; i < sizeof code.bytes && code.bytes[i] != 0; ++i)
    text += std::to_string(code.bytes[i] == 255 ? 0 : code.bytes[i]) + ' ';
  return text;
}

std::string CodeText(std::uint8_t byte) {
  return byte == 0 ? std::string() : std::to_string(byte == 255 ? 0 : byte);
}

}  // namespace

CodeEditor::CodeEditor(InterfaceState& state, Layout layout, std::string_view title,
                       const EscapeCode& epson, const EscapeCode& ibm, EscapeCode& custom)
    : Dialog(state, kCodeEditor, SizeOf(LayoutWindow::kCodeEditor, layout).width,
             SizeOf(LayoutWindow::kCodeEditor, layout).height),
      target_(&custom) {
  reference_texts_[0] = ReferenceText(epson);
  reference_texts_[1] = ReferenceText(ibm);
  // Bytes after the terminator too: a code cut short by an empty field shows them again.
  for (int i = 0; i < kCodeFieldCount; ++i) code_texts_[i] = CodeText(custom.bytes[i]);

  Add(std::make_unique<kit::Border>());
  Add(std::make_unique<kit::Title>(title));
  Add(std::make_unique<kit::Label>(2, 1, "EPSON Code: "));
  Add(std::make_unique<kit::TextField>(15, 1, 40, reference_texts_[0].c_str(), 59,
                                       kit::kDisplayOnly));
  Add(std::make_unique<kit::Label>(2, 3, "IBM Code: "));
  Add(std::make_unique<kit::TextField>(15, 3, 40, reference_texts_[1].c_str(), 59,
                                       kit::kDisplayOnly));
  Add(std::make_unique<kit::Label>(2, 5, "Custom Code: "));
  AddOkCancel();
  for (int i = 0; i < kCodeFieldCount; ++i) {
    code_fields_[i] =
        Add(std::make_unique<kit::TextField>(kFieldColumns[i], 6, 5, code_texts_[i], kMaxEntry));
    code_fields_[i]->SetUserFunction(CheckField);
  }
}

CodeEditor* EditCode(InterfaceState& state, kit::WindowManager& windows, std::string_view title,
                     const EscapeCode& epson, const EscapeCode& ibm, EscapeCode& custom) {
  return windows.Add(
      std::make_unique<CodeEditor>(state, LayoutOf(windows), title, epson, ibm, custom));
}

void CodeEditor::Ok() {
  // Every way to OK leaves the field being edited, which checks it; a field never left
  // (OK posted from elsewhere) is checked here, so an unchecked entry is never read as a
  // number it is not.
  for (kit::TextField* field : code_fields_)
    CheckField(field, kit::Event(kit::kFocusLeaving), kit::kFocusLeaving);

  for (int i = 0; i < kCodeFieldCount; ++i) {
    code_texts_[i] = code_fields_[i]->Text();
    if (code_texts_[i] == kBad) {
      MessageBox(state(), *manager(), "ERROR !", kOkButton,
                 "Invalid setup code value (marked as 'BAD').\n"
                 "Legal codes have a value between 0 and 254.\n\n\n"
                 "See the Tinweave documentation for more information...");
      return;
    }
  }
  // Byte 10, the terminator, is never written.
  for (int i = 0; i < kCodeFieldCount; ++i) {
    if (code_texts_[i].empty()) {
      target_->bytes[i] = 0;
    } else {
      const long value = ReadNumber(code_texts_[i]).value;
      target_->bytes[i] = value == 0 ? 255 : static_cast<std::uint8_t>(value & 0xFF);
    }
  }
  PostEvent(kit::kClose, kit::QueuePlace::kFront);
}

kit::EventType CodeEditor::HandleEvent(const kit::Event& event) {
  if (event.type == kDialogOk) {
    Ok();
    return event.type;
  }
  return Dialog::HandleEvent(event);
}

}  // namespace tw
