#include "ui/kit/terminal/terminal_screen.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstring>
#include <string>
#include <string_view>

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.hpp"
#include "ui/kit/terminal/terminal_keys.hpp"
#include "ui/kit/terminal/terminal_palette.hpp"
#include "ui/kit/terminal/terminal_signals.hpp"

namespace tw::kit {
namespace {

namespace signals = terminal_signals;

constexpr int kEscapeDelayMs = 25;  // Alt+letter arrives as Esc and the letter

enum PendingInput : unsigned { kPendingInterrupt = 1, kPendingResize = 2, kPendingRedraw = 4 };

// ncurses writes UTF-8 only under a UTF-8 character type; terminals today expect it even
// when the environment names no locale.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

const char* Capability(const char* name) {
  const char* text = tigetstr(name);
  // terminfo answers (char*)-1 for a name that is not a string capability.
  return text == nullptr ||
                 text == reinterpret_cast<const char*>(-1)  // NOLINT(performance-no-int-to-ptr)
             ? nullptr
             : text;
}

void Append(std::string& out, const char* text) {
  if (text != nullptr) out += text;
}

// Straight to the terminal, as the leave sequence went: nothing of ncurses' is pending.
void WriteTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void SetKey(RawInput& out, Key key) {
  out = RawInput{};
  out.type = RawInput::Type::Key;
  out.key = key;
}

}  // namespace

TerminalScreen::TerminalScreen() : palette_(std::make_unique<TerminalPalette>()) {}

TerminalScreen::~TerminalScreen() {
  Stop();
}

bool TerminalScreen::Start() {
  if (screen_ != nullptr) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  UseUtf8Characters();
  // Our handlers go in first: ncurses installs its own only where it finds the default.
  if (!signals::Install(STDOUT_FILENO)) return false;
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    signals::Uninstall();
    return false;
  }
  set_term(screen_);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  wtimeout(stdscr, 0);  // Poll waits itself, on the keyboard and the signal pipe together
  set_escdelay(kEscapeDelayMs);
  palette_->Install();
  mousemask(terminal_keys::MouseMask(), nullptr);
  mouseinterval(0);  // the kit times double clicks itself
  curs_set(0);
  // Ctrl+S would otherwise freeze the screen until Ctrl+Q; nothing here means that. Set
  // after ncurses' own mode calls, which write their cached modes back, and before
  // def_prog_mode, which takes the modes a resumed program gets back.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  def_prog_mode();
  signals::MarkEntered();
  getmaxyx(stdscr, rows_, columns_);
  UpdateLeaveSequence();
  werase(stdscr);
  PlaceCursor();
  return true;
}

void TerminalScreen::Stop() {
  if (screen_ == nullptr) return;
  signals::RestoreTerminal();
  signals::Uninstall();
  delscreen(screen_);
  screen_ = nullptr;
  columns_ = rows_ = 0;
  pending_ = 0;
}

// What endwin would send, taken from terminfo once so that a crash handler can send it.
void TerminalScreen::UpdateLeaveSequence() {
  std::string bytes;
  if (const char* mouse = Capability("XM")) Append(bytes, tiparm(mouse, 0));
  Append(bytes, Capability("sgr0"));
  Append(bytes, Capability("op"));
  if (const char* address = Capability("cup"))
    Append(bytes, tiparm(address, std::max(rows_ - 1, 0), 0));
  Append(bytes, Capability("rmcup"));
  Append(bytes, Capability("rmkx"));
  Append(bytes, Capability("cnorm"));
  signals::SetLeaveSequence(bytes);
}

void TerminalScreen::Present(const CellGrid& frame) {
  if (screen_ == nullptr) return;
  if (TooSmall()) {
    ShowSizeNotice();
    return;
  }
  werase(stdscr);
  const int columns = std::min(frame.Columns(), columns_);
  const int rows = std::min(frame.Rows(), rows_);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Cell cell = frame.At(column, row);
      const char32_t glyph = cell.ch == 0 ? U' ' : Cp437ToUnicode(cell.ch);
      const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
      const CellStyle style = palette_->Style(cell.role);
      cchar_t out;
      setcchar(&out, text, style.attributes, style.pair, nullptr);
      // The bottom right cell reports an error (the cursor cannot advance) but is drawn.
      mvwadd_wch(stdscr, row, column, &out);
    }
  }
  PlaceCursor();
}

void TerminalScreen::ShowSizeNotice() {
  const std::string have =
      "Terminal is " + std::to_string(columns_) + " x " + std::to_string(rows_) + ";";
  const std::string need =
      "Tinweave needs " + std::to_string(kMinColumns) + " x " + std::to_string(kMinRows) + ".";
  werase(stdscr);
  const auto show = [this](int row, const std::string& text) {
    const int length = std::min(static_cast<int>(text.size()), columns_);
    mvwaddnstr(stdscr, row, std::max((columns_ - length) / 2, 0), text.c_str(), length);
  };
  if (static_cast<int>(have.size() + 1 + need.size()) <= columns_ || rows_ < 2) {
    show(rows_ / 2, have + " " + need);
  } else {
    show(std::max(rows_ / 2 - 1, 0), have);
    show(std::max(rows_ / 2 - 1, 0) + 1, need);
  }
  leaveok(stdscr, TRUE);
  curs_set(0);
  wrefresh(stdscr);
}

void TerminalScreen::SetCursor(int column, int row, bool visible) {
  cursor_column_ = column;
  cursor_row_ = row;
  cursor_visible_ = visible;
  if (screen_ != nullptr && !TooSmall()) PlaceCursor();
}

void TerminalScreen::PlaceCursor() {
  const bool show = cursor_visible_ && cursor_column_ >= 0 && cursor_row_ >= 0 &&
                    cursor_column_ < columns_ && cursor_row_ < rows_;
  leaveok(stdscr, show ? FALSE : TRUE);
  if (show) wmove(stdscr, cursor_row_, cursor_column_);
  curs_set(show ? 1 : 0);
  wrefresh(stdscr);
}

void TerminalScreen::Bell() {
  if (screen_ != nullptr) beep();
}

void TerminalScreen::UpdateSize() {
  winsize size{};
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != rows || size.ws_col != columns)) {
    resizeterm(size.ws_row, size.ws_col);  // also marks the whole screen for repainting
  }
  getmaxyx(stdscr, rows_, columns_);
  UpdateLeaveSequence();
}

// Back into the program's screen after a stop, or after a continue that found it shown.
void TerminalScreen::Reenter() {
  reset_prog_mode();
  std::string enter;
  Append(enter, Capability("smcup"));
  Append(enter, Capability("smkx"));
  WriteTerminal(enter);
  // ncurses believes the mouse and the cursor are as it left them; switching them off and
  // on again makes it send both.
  mousemask(0, nullptr);
  mousemask(terminal_keys::MouseMask(), nullptr);
  curs_set(1);
  curs_set(0);
  signals::MarkEntered();
  clearok(curscr, TRUE);
  UpdateSize();
  PlaceCursor();
}

void TerminalScreen::TakeSignals() {
  unsigned got = signals::Take();
  if (got & signals::kSuspend) {
    signals::RestoreTerminal();
    signals::StopSelf();
    got = (got | signals::Take()) & ~static_cast<unsigned>(signals::kContinue);
    Reenter();
    pending_ |= kPendingRedraw;
  }
  if (got & signals::kContinue) {
    Reenter();
    pending_ |= kPendingRedraw;
  }
  if (got & signals::kResize) {
    UpdateSize();
    pending_ |= kPendingResize;
  }
  if (got & signals::kInterrupt) pending_ |= kPendingInterrupt;
}

bool TerminalScreen::TakePending(RawInput& out) {
  static constexpr struct {
    unsigned bit;
    RawInput::Type type;
  } kOrder[] = {{kPendingInterrupt, RawInput::Type::Interrupt},
                {kPendingResize, RawInput::Type::Resize},
                {kPendingRedraw, RawInput::Type::Redraw}};
  for (const auto& entry : kOrder) {
    if ((pending_ & entry.bit) == 0) continue;
    pending_ &= ~entry.bit;
    out = RawInput{};
    out.type = entry.type;
    return true;
  }
  return false;
}

bool TerminalScreen::ReadInput(RawInput& out) {
  for (;;) {
    wint_t ch = 0;
    const int got = wget_wch(stdscr, &ch);
    if (got == ERR) return false;
    if (got == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) continue;  // queued by resizeterm; SIGWINCH already told us
      if (ch == KEY_MOUSE) {
        MEVENT event{};
        if (getmouse(&event) == OK && terminal_keys::FromMouse(event, out)) return true;
        continue;
      }
      if (terminal_keys::FromKeyCode(static_cast<int>(ch), out)) return true;
      continue;
    }
    if (ch == 27) return ReadAfterEscape(out);
    if (terminal_keys::FromChar(ch, out)) return true;
  }
}

// ncurses has already waited the Esc delay: whatever follows at once was typed with Alt.
bool TerminalScreen::ReadAfterEscape(RawInput& out) {
  wint_t next = 0;
  const int got = wget_wch(stdscr, &next);
  if (got == KEY_CODE_YES && next != KEY_MOUSE && next != KEY_RESIZE &&
      terminal_keys::FromKeyCode(static_cast<int>(next), out)) {
    out.modifiers |= kAlt;
    return true;
  }
  if (got == OK && next != 27 && terminal_keys::FromChar(next, out) &&
      out.type == RawInput::Type::Key) {
    out.modifiers |= kAlt;
    return true;
  }
  if (got == KEY_CODE_YES && (next == KEY_MOUSE || next == KEY_RESIZE))
    ungetch(static_cast<int>(next));
  if (got == OK && next == 27) unget_wch(27);
  SetKey(out, Key::Escape);
  return true;
}

bool TerminalScreen::Poll(RawInput& out, int timeout_ms) {
  if (screen_ == nullptr) return false;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  for (;;) {
    TakeSignals();
    if (TakePending(out)) return true;
    if (ReadInput(out)) {
      // Behind the size notice no window is in sight: what is typed or clicked there is
      // read and dropped, so that nothing acts unseen. Signals still come through above.
      if (!TooSmall()) return true;
      continue;
    }
    int wait_ms = -1;
    if (timeout_ms >= 0) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      wait_ms = static_cast<int>(left);
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals::WakeFd(), POLLIN, 0}};
    if (poll(fds, 2, wait_ms) > 0 && (fds[0].revents & (POLLHUP | POLLERR)) != 0 &&
        (fds[0].revents & POLLIN) == 0) {
      pending_ |= kPendingInterrupt;  // the terminal went away
    }
  }
}

}  // namespace tw::kit
