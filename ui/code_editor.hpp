// The escape code editor: one entry of the CUSTOM code table beside the same entry of the
// EPSON and IBM tables, the CUSTOM code typed as up to ten decimal byte values. OK writes
// the code in place; what it writes lasts only if the custom printer editor saves.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "printer/records.hpp"
#include "ui/dialog.hpp"
#include "ui/interface_state.hpp"
#include "ui/kit/string_field.hpp"
#include "ui/layout.hpp"

namespace tw {

constexpr int kCodeFieldCount = 10;

class CodeEditor final : public Dialog {
 public:
  // The editor of one entry: its label as the title, then the entry of each table. The
  // CUSTOM code must outlive the editor.
  CodeEditor(InterfaceState& state, Layout layout, std::string_view title, const EscapeCode& epson,
             const EscapeCode& ibm, EscapeCode& custom);

  kit::EventType HandleEvent(const kit::Event& event) override;

  kit::TextField* CodeField(int index) const { return code_fields_[index]; }

 private:
  void Ok();

  EscapeCode* target_;
  std::array<std::string, 2> reference_texts_;
  kit::TextField* code_fields_[kCodeFieldCount] = {};
  std::array<std::string, kCodeFieldCount> code_texts_;
};

// Builds the editor in the layout of the window manager's screen and shows it there.
CodeEditor* EditCode(InterfaceState& state, kit::WindowManager& windows, std::string_view title,
                     const EscapeCode& epson, const EscapeCode& ibm, EscapeCode& custom);

}  // namespace tw
