// The whole program on a headless display with the custom printer editor open in front of
// the main window, and the keys a user presses in the editor and its code editors.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "program_fixture.hpp"
#include "ui/code_editor.hpp"
#include "ui/custom_editor.hpp"
#include "ui/kit/window_manager.hpp"

namespace tw::test {

class CustomEditorTest : public ProgramTest {
 protected:
  // Starts the program on this configuration and opens the editor from the main window's
  // Configure menu, "&9 Edit Custom Emulation".
  void Open(const ConfigRecord& config = BuiltinConfig(), std::vector<const char*> args = {"-T"}) {
    WriteConfig(config);
    ASSERT_TRUE(Start(args));
    OpenFromMainWindow();
  }
  void OpenFromMainWindow() {
    Choose('c', '9');
    ASSERT_TRUE(Run());
    editor = dynamic_cast<CustomEditor*>(program->windows()->Front());
    ASSERT_NE(editor, nullptr);
  }

  kit::HeadlessDisplay& keys() { return screen(); }

  // Opens a pull-down by its hotkey and chooses an item by its hotkey.
  void Choose(char menu, char item) {
    keys().Alt(menu);
    keys().TypeChar(item);
  }

  // In a code editor just opened (the focus is on OK): goes to the first code field and
  // types each entry over the field's marked text, leaving the field after each.
  void EnterCodes(std::initializer_list<std::string_view> entries) {
    keys().PressKey(kit::Key::kTab);
    keys().PressKey(kit::Key::kTab);
    for (std::string_view entry : entries) {
      if (entry.empty())
        keys().PressKey(kit::Key::kDelete);
      else
        keys().Type(entry);
      keys().PressKey(kit::Key::kTab);
    }
  }

  kit::Window* Front() { return program->windows()->Front(); }
  CodeEditor* CodeEditorInFront() { return dynamic_cast<CodeEditor*>(Front()); }

  CustomEditor* editor = nullptr;
};

// The eleven bytes of a code, for comparing.
inline std::vector<std::uint8_t> BytesOf(const EscapeCode& code) {
  return {code.bytes, code.bytes + sizeof code.bytes};
}

}  // namespace tw::test
