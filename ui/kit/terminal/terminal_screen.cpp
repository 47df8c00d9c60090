// The terminal as the program's screen: taking it over and giving it back, presenting
// frames and the size notice, the cursor and the bell. Reading keys and signals is in
// terminal_input.cpp.
#include "ui/kit/terminal/terminal_screen.hpp"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>
#include <string_view>

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "ui/kit/terminal/frame_writer.hpp"
#include "ui/kit/terminal/terminal_keys.hpp"
#include "ui/kit/terminal/terminal_palette.hpp"
#include "ui/kit/terminal/terminal_signals.hpp"

namespace tw::kit {
namespace {

namespace signals = terminal_signals;

constexpr int kEscapeDelayMs = 25;  // Alt+letter arrives as Esc and the letter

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

TerminalCapabilities Capabilities() {
  TerminalCapabilities caps;
  caps.cup = Capability("cup");
  caps.clear = Capability("clear");
  caps.sgr0 = Capability("sgr0");
  caps.setaf = Capability("setaf");
  caps.setab = Capability("setab");
  caps.bold = Capability("bold");
  caps.dim = Capability("dim");
  caps.rev = Capability("rev");
  caps.smul = Capability("smul");
  caps.civis = Capability("civis");
  caps.cnorm = Capability("cnorm");
  caps.rmam = Capability("rmam");
  caps.smam = Capability("smam");
  caps.ech = Capability("ech");
  caps.el = Capability("el");
  caps.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  caps.erases_in_colour = tigetflag("bce") > 0;
  return caps;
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
  // A terminal that cannot place the cursor (TERM=dumb) cannot show a screen of windows:
  // given back untouched, as if there were none.
  const TerminalCapabilities caps = Capabilities();
  if (caps.cup == nullptr) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    signals::Uninstall();
    return false;
  }
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  wtimeout(stdscr, 0);  // Poll waits itself, on the keyboard and the signal pipe together
  set_escdelay(kEscapeDelayMs);
  palette_->Install();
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
  writer_ = std::make_unique<FrameWriter>(caps, palette_->Looks());
  LeaveToWriter();
  return true;
}

// ncurses' key table takes as long to set up as the whole frame takes to draw, and nothing
// needs it before the program waits for a key: the keypad and the mouse are switched on
// after the first frame. The terminal gets their modes in the same write as that frame, so
// that a key pressed as soon as it shows already comes in the form ncurses will read.
std::string TerminalScreen::InputModes() const {
  std::string modes;
  if (input_ready_) return modes;
  Append(modes, Capability("smkx"));
  if (const char* mouse = Capability("XM")) Append(modes, tiparm(mouse, 1));
  return modes;
}

void TerminalScreen::PrepareInput() {
  if (input_ready_) return;
  input_ready_ = true;
  keypad(stdscr, TRUE);  // sends the keypad mode again, as ncurses knows no other way
  mousemask(terminal_keys::MouseMask(), nullptr);
  mouseinterval(0);  // the kit times double clicks itself
}

// ncurses reads the keys; the frames are the writer's. Its window stays blank and marked
// as sent, so that reading a key never makes ncurses draw over a frame.
void TerminalScreen::LeaveToWriter() {
  werase(stdscr);
  wnoutrefresh(stdscr);
}

void TerminalScreen::Stop() {
  if (screen_ == nullptr) return;
  signals::RestoreTerminal();
  signals::Uninstall();
  delscreen(screen_);
  screen_ = nullptr;
  writer_.reset();
  columns_ = rows_ = 0;
  pending_ = 0;
  input_ready_ = false;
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
  WriteTerminal(InputModes() +
                (TooSmall() ? SizeNotice()
                            : writer_->Frame(frame, cursor_column_, cursor_row_, cursor_visible_)));
  PrepareInput();
}

std::string TerminalScreen::SizeNotice() {
  const std::string have =
      "Terminal is " + std::to_string(columns_) + " x " + std::to_string(rows_) + ";";
  const std::string need =
      "Tinweave needs " + std::to_string(kMinColumns) + " x " + std::to_string(kMinRows) + ".";
  // Plain light text on black, on a screen of the terminal's own size.
  CellGrid notice(columns_, rows_);
  notice.Fill(0, 0, columns_, rows_, ' ', Role::kTitleInactive);
  const auto show = [&](int row, const std::string& text) {
    const int length = std::min(static_cast<int>(text.size()), columns_);
    notice.Text(std::max((columns_ - length) / 2, 0), row, text.substr(0, length),
                Role::kTitleInactive);
  };
  if (static_cast<int>(have.size() + 1 + need.size()) <= columns_ || rows_ < 2) {
    show(rows_ / 2, have + " " + need);
  } else {
    show(std::max(rows_ / 2 - 1, 0), have);
    show(std::max(rows_ / 2 - 1, 0) + 1, need);
  }
  return writer_->Frame(notice, 0, 0, false);
}

// Shown with the next frame, which the display presents right after.
void TerminalScreen::SetCursor(int column, int row, bool visible) {
  cursor_column_ = column;
  cursor_row_ = row;
  cursor_visible_ = visible;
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
    resizeterm(size.ws_row, size.ws_col);
    LeaveToWriter();
  }
  getmaxyx(stdscr, rows_, columns_);
  UpdateLeaveSequence();
  writer_->Invalidate();  // the terminal may have reflowed what it showed
}

// Back into the program's screen after a stop, or after a continue that found it shown.
void TerminalScreen::Reenter() {
  reset_prog_mode();
  std::string enter;
  Append(enter, Capability("smcup"));
  Append(enter, Capability("smkx"));
  WriteTerminal(enter);
  // ncurses believes the mouse is as it left it; switching it off and on again makes it
  // send the request. The next frame is sent whole, cursor included.
  mousemask(0, nullptr);
  mousemask(terminal_keys::MouseMask(), nullptr);
  signals::MarkEntered();
  UpdateSize();
}

}  // namespace tw::kit
