// A small program for the end-to-end tests of the terminal screen: it presents a frame of
// boxes, shades and accented text and echoes every input it decodes, so a test in a
// pseudo-terminal can type at it and read the result off the screen.
//
//   terminal_probe [--chain-ill FILE]
//
// Ctrl+X leaves normally, Ctrl+B aborts, Ctrl+G raises SIGILL, Ctrl+E rings the bell and
// Ctrl+T shows the cursor at column 5, row 10. With --chain-ill a SIGILL handler of the
// probe's own is installed before the screen starts; it writes to FILE whether the
// terminal was back in its normal modes when it ran, and exits with 42.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/kit/cell_grid.hpp"
#include "ui/kit/raw_input.hpp"
#include "ui/kit/terminal/terminal_screen.hpp"

namespace {

using tw::kit::CellGrid;
using tw::kit::Key;
using tw::kit::RawInput;
using tw::kit::Role;

const char* g_chain_file = nullptr;

void OnIllegalInstruction(int) {
  termios modes{};
  const bool canonical = tcgetattr(STDIN_FILENO, &modes) == 0 && (modes.c_lflag & ICANON) != 0;
  const int fd = open(g_chain_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string_view text = canonical ? "chained restored\n" : "chained raw\n";
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t n = write(fd, text.data(), text.size());
    close(fd);
  }
  _exit(42);
}

constexpr std::array<std::string_view, 28> kKeyNames = {
    "None",  "Char", "Enter", "Escape", "Tab", "BackTab", "Backspace", "Delete", "Insert", "Left",
    "Right", "Up",   "Down",  "Home",   "End", "PageUp",  "PageDown",  "F1",     "F2",     "F3",
    "F4",    "F5",   "F6",    "F7",     "F8",  "F9",      "F10",       "F11"};

std::string KeyName(Key key) {
  if (key == Key::kF12) return "F12";
  const auto i = static_cast<std::size_t>(key);
  return i < kKeyNames.size() ? std::string(kKeyNames[i]) : "Key" + std::to_string(i);
}

std::string Modifiers(std::uint8_t modifiers) {
  std::string text;
  if (modifiers & tw::kit::kShift) text += " Shift";
  if (modifiers & tw::kit::kCtrl) text += " Ctrl";
  if (modifiers & tw::kit::kAlt) text += " Alt";
  return text;
}

// The input as code page 437 text (a typed character is shown as itself).
std::string Describe(const RawInput& in, const tw::kit::TerminalScreen& screen) {
  static constexpr std::array<std::string_view, 5> kActions = {"Press", "Release", "Move",
                                                               "WheelUp", "WheelDown"};
  switch (in.type) {
    case RawInput::Type::kKey: {
      if (in.key != Key::kChar) return KeyName(in.key) + Modifiers(in.modifiers);
      std::array<char, 8> hex{};
      std::snprintf(hex.data(), hex.size(), "%02X", in.ch);
      return "Char " + std::string(hex.data()) + " [" + std::string(1, static_cast<char>(in.ch)) +
             "]" + Modifiers(in.modifiers);
    }
    case RawInput::Type::kMouse:
      return "Mouse " + std::string(kActions[static_cast<std::size_t>(in.action)]) + " " +
             std::to_string(in.button) + " at " + std::to_string(in.column) + "," +
             std::to_string(in.row);
    case RawInput::Type::kResize:
      return "Resize " + std::to_string(screen.Columns()) + "x" + std::to_string(screen.Rows());
    case RawInput::Type::kRedraw:
      return "Redraw";
    case RawInput::Type::kInterrupt:
      return "Interrupt";
    case RawInput::Type::kNone:
      break;
  }
  return "None";
}

void Draw(tw::kit::TerminalScreen& screen, int count, const std::string& last) {
  CellGrid grid(screen.Columns(), screen.Rows());
  grid.Fill(0, 0, grid.Columns(), grid.Rows(), 0xB0, Role::kDesktop);
  const int left = 2, top = 1, width = 60, height = 10;
  grid.Fill(left, top, width, height, ' ', Role::kDialog);
  grid.Fill(left + 1, top, width - 2, 1, 0xCD, Role::kDialogFrame);
  grid.Fill(left + 1, top + height - 1, width - 2, 1, 0xCD, Role::kDialogFrame);
  grid.Fill(left, top + 1, 1, height - 2, 0xBA, Role::kDialogFrame);
  grid.Fill(left + width - 1, top + 1, 1, height - 2, 0xBA, Role::kDialogFrame);
  grid.Put(left, top, 0xC9, Role::kDialogFrame);
  grid.Put(left + width - 1, top, 0xBB, Role::kDialogFrame);
  grid.Put(left, top + height - 1, 0xC8, Role::kDialogFrame);
  grid.Put(left + width - 1, top + height - 1, 0xBC, Role::kDialogFrame);
  grid.Text(left + 2, top + 1, "Tinweave terminal probe", Role::kDialog);
  grid.Text(left + 2, top + 2,
            "Lines \xDA\xC4\xBF\xB3\xC0\xD9 Shades \xB0\xB1\xB2\xDB Halves \xDC\xDD\xDE\xDF",
            Role::kDialog);
  grid.Text(left + 2, top + 3, "Faces \x01\x02\x03\x7F Text \x82t\x82 \xAE\xE1\xE3\xAF",
            Role::kDialog);
  grid.Text(left + 2, top + 4, "Button", Role::kButton);
  grid.Text(left + 9, top + 4, "Hot", Role::kButtonHotkey);
  grid.Text(left + 2, top + 5,
            "Size " + std::to_string(grid.Columns()) + "x" + std::to_string(grid.Rows()),
            Role::kDialog);
  grid.Text(left + 2, top + 6, "Input " + std::to_string(count) + ": " + last, Role::kDialog);
  const std::string marker = "frame " + std::to_string(count);
  grid.Text(grid.Columns() - static_cast<int>(marker.size()), grid.Rows() - 1, marker,
            Role::kDesktop);
  screen.Present(grid);
}

}  // namespace

// In sanitizer builds: when newterm fails (an unknown TERM) ncurses keeps no pointer to a
// block it has just allocated, and no call frees it. The leak is ncurses', not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:new_prescr\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--chain-ill") {
    g_chain_file = argv[2];
    std::signal(SIGILL, OnIllegalInstruction);
  }
  tw::kit::TerminalScreen screen;
  if (!screen.Start()) return 2;
  int count = 0;
  std::string last = "none";
  Draw(screen, count, last);
  for (;;) {
    RawInput in;
    if (!screen.Poll(in, 1000)) continue;
    if (in.type == RawInput::Type::kInterrupt) break;
    if (in.type == RawInput::Type::kKey && in.key == Key::kChar && in.modifiers == tw::kit::kCtrl) {
      if (in.ch == 'x') break;
      if (in.ch == 'b') std::abort();
      if (in.ch == 'g') std::raise(SIGILL);
      if (in.ch == 'e') screen.Bell();
      if (in.ch == 't') screen.SetCursor(5, 10, true);
    }
    last = Describe(in, screen);
    Draw(screen, ++count, last);
  }
  return 0;
}
