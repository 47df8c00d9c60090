// A program running in a pseudo-terminal with libvterm as the terminal: end-to-end tests
// start it, type at it, resize it, signal it and read its screen as a user would see it.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vterm.h>

namespace tw::test {

struct ScreenCell {
  std::string text;  // UTF-8 of the cell ("" for the right half of a wide character)
  int fg = -1;       // palette index, -1 for the terminal's default colour
  int bg = -1;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
};

class PtyTerminal {
 public:
  PtyTerminal(int columns, int rows);
  ~PtyTerminal();  // kills the program if it still runs
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Starts program with args; env holds "NAME=value" entries set on top of this
  // process's environment (TERM defaults to xterm-256color). False when it cannot start.
  bool Spawn(const std::string& program, const std::vector<std::string>& args = {},
             const std::vector<std::string>& env = {});

  // Bytes shown as if a program had written them (no program needs to run).
  void Feed(std::string_view bytes);

  // Input, encoded as the terminal would (cursor keys follow the program's keypad mode).
  void Type(std::string_view bytes);
  void Key(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
  void Char(char32_t ch, VTermModifier modifiers = VTERM_MOD_NONE);
  // A mouse button pressed or released at a cell (reported only if the program asked).
  void Mouse(int column, int row, int button, bool pressed);

  // Reads what the program wrote, waiting up to timeout_ms for the first bytes.
  void Pump(int timeout_ms = 0);
  // Pumps until text shows anywhere on the screen; false after timeout_ms.
  bool WaitForText(std::string_view text, int timeout_ms = 5000);
  // Pumps until the program has read every byte typed and waits for more: nothing left
  // in the terminal's input queue and the program in poll or select, for 100 ms on end
  // (longer than any Esc delay). False after timeout_ms.
  bool WaitUntilInputTaken(int timeout_ms = 5000);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  std::string Row(int row) const;  // UTF-8, one character per cell
  std::string Screen() const;      // all rows, each ending in '\n'
  ScreenCell CellAt(int column, int row) const;
  bool AltScreen() const { return alt_screen_; }
  bool CursorVisible() const { return cursor_visible_; }
  VTermPos CursorPosition() const;  // row and column
  // Whether the program left mouse reporting on: read from what it wrote, since libvterm
  // 0.1.4 reports clicks whatever the mode and reads only the first mode of a DECSET.
  bool MouseReporting() const;

  // The pty's line discipline modes now, and as they were before the program started.
  termios Modes() const;
  const termios& InitialModes() const { return initial_modes_; }

  // Changes the window size; the kernel sends SIGWINCH to the program.
  void Resize(int columns, int rows);
  void Signal(int signal);
  // The wait status once the program has ended (pumping its output meanwhile).
  std::optional<int> WaitExit(int timeout_ms = 5000);
  pid_t Pid() const { return pid_; }

  // Output counting: Mark, then the bytes the program wrote since.
  void Mark() { mark_ = output_.size(); }
  std::size_t BytesSinceMark() const { return output_.size() - mark_; }
  std::string OutputSinceMark() const { return output_.substr(mark_); }
  const std::string& Output() const { return output_; }

 private:
  static int OnTermProp(VTermProp prop, VTermValue* value, void* self);
  void FlushKeyboard();

  int columns_;
  int rows_;
  int master_ = -1;
  int slave_ = -1;  // kept open to read the modes the program leaves behind
  pid_t pid_ = -1;
  std::optional<int> status_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  termios initial_modes_{};
  std::string output_;
  std::size_t mark_ = 0;
  bool alt_screen_ = false;
  bool cursor_visible_ = true;
};

// An X display name (":N") where no server runs: a desktop left over from another
// session, as DISPLAY names one after ssh or sudo.
std::string UnusedXDisplay();

// "exited with 0", "killed by signal 6": for test messages.
std::string DescribeStatus(int status);

}  // namespace tw::test
