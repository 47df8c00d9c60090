#include "custom_editor_fixture.hpp"
#include <iostream>
namespace tw::test {
namespace {
TEST_F(CustomEditorTest, Dump) {
  Open();
  std::cout << ScreenText();
  Choose('m', '1');
  Run();
  std::cout << ScreenText();
  keys().Type("9");
  keys().PressKey(kit::Key::Tab);
  keys().PressKey(kit::Key::Tab);
  keys().Type("1b");
  keys().PressKey(kit::Key::Tab);
  Run();
  std::cout << ScreenText();
}
TEST_F(CustomEditorTest, DumpG) {
  Open(BuiltinConfig(), {});
  std::cout << ScreenText();
  Choose('c', '1');
  Run();
  std::cout << ScreenText();
}
}
}
