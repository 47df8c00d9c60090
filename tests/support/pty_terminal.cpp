/*
 * Runs a program on a pseudo-terminal, with libvterm as the terminal that shows it. Spawn opens
 * the pty and forks the program. Bytes the program writes are read by Pump, or injected by Feed;
 * either way they are appended to output_ and parsed by libvterm, whose screen Row, Screen and
 * CellAt read back. Key, Char and Mouse go through libvterm, whose output callback writes the
 * encoded bytes to the master side, while Type writes raw bytes there directly. The Wait helpers
 * loop over Pump until a screen, input or exit condition holds or their deadline passes.
 */
#include "tests/support/pty_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/cp437.hpp"

extern char** environ;

namespace tw::test {
namespace {

using Clock = std::chrono::steady_clock;

// This process's environment with the given entries set on top.
std::vector<std::string> MergeEnvironment(const std::vector<std::string>& extra) {
  // TERM=xterm-256color goes in first, then the extra entries. Each one removes any earlier entry
  // with the same name (the text before '='), so the last one wins. For example, extra
  // {"TERM=dumb"} drops both the inherited TERM and the default, leaving only TERM=dumb at the
  // end.
  std::vector<std::string> merged;
  const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (char** entry = environ; *entry != nullptr; ++entry) merged.emplace_back(*entry);
  std::vector<std::string> wanted = {"TERM=xterm-256color"};
  wanted.insert(wanted.end(), extra.begin(), extra.end());
  for (const std::string& entry : wanted) {
    std::erase_if(merged, [&](const std::string& old) { return name_of(old) == name_of(entry); });
    merged.push_back(entry);
  }
  return merged;
}

// The pointers point into the strings' own buffers, so the vector must outlive them and stay
// unchanged. The trailing null ends the list as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Loops over partial writes and retries on EINTR. On EAGAIN, which the non-blocking master can
// return, it waits up to 100 ms for room before retrying. Any other error, or a zero-byte write,
// drops the rest of the bytes silently.
void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      poll(&out, 1, 100);
      continue;
    }
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

// -1 means the terminal's default colour and an indexed colour returns its palette index, matching
// what ScreenCell records.
int ColourIndex(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;  // a direct RGB colour: the programs under test never send one
}

}  // namespace

// libvterm takes rows before columns. Until Spawn opens master_, the callback discards whatever
// libvterm encodes for keys and mouse, so Feed-only tests need no program. The screen callbacks
// are one static table shared by every instance; `this` is passed as user data to tell them apart.
PtyTerminal::PtyTerminal(int columns, int rows) : columns_(columns), rows_(rows) {
  vterm_ = vterm_new(rows, columns);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(
      vterm_,
      [](const char* s, std::size_t len, void* self) {
        auto* terminal = static_cast<PtyTerminal*>(self);
        if (terminal->master_ >= 0) WriteAll(terminal->master_, s, len);
      },
      this);
  screen_ = vterm_obtain_screen(vterm_);
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = &PtyTerminal::OnTermProp;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

// Kills only a program that was spawned and not yet reaped by WaitExit. It then waits for it, so
// no zombie is left behind.
PtyTerminal::~PtyTerminal() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  vterm_free(vterm_);
}

int PtyTerminal::OnTermProp(VTermProp prop, VTermValue* value, void* self) {
  auto* terminal = static_cast<PtyTerminal*>(self);
  switch (prop) {
    case VTERM_PROP_ALTSCREEN:
      terminal->alt_screen_ = value->boolean != 0;
      break;
    case VTERM_PROP_CURSORVISIBLE:
      terminal->cursor_visible_ = value->boolean != 0;
      break;
    default:
      break;
  }
  // Returning 1 tells libvterm the property was handled.
  return 1;
}

bool PtyTerminal::Spawn(const std::string& program, const std::vector<std::string>& args,
                        const std::vector<std::string>& env) {
  // An object spawns at most one program; a second call returns false.
  if (pid_ > 0) return false;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns_);
  size.ws_row = static_cast<unsigned short>(rows_);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return false;
  // Non-blocking, so Pump's read loop ends with EAGAIN once the master is drained instead of
  // blocking.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  // Taken before fork, these are the modes the program finds at start, for InitialModes.
  tcgetattr(slave_, &initial_modes_);

  // Everything the child needs is built before fork: it only calls exec-safe functions.
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), args.begin(), args.end());
  std::vector<std::string> environment = MergeEnvironment(env);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  pid_ = fork();
  if (pid_ < 0) return false;
  // In the child: the signal mask is cleared so the program does not inherit blocked signals.
  // login_tty makes the slave its controlling terminal and stdin, stdout and stderr. Exit status
  // 126 marks a failed login_tty and 127 a failed execve, which searches no PATH.
  if (pid_ == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    close(master_);
    const int slave = dup(slave_);  // login_tty closes the descriptor it is given
    if (login_tty(slave) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return true;
}

// Raw bytes, bypassing libvterm's key encoding.
void PtyTerminal::Type(std::string_view bytes) {
  WriteAll(master_, bytes.data(), bytes.size());
}

void PtyTerminal::Key(VTermKey key, VTermModifier modifiers) {
  vterm_keyboard_key(vterm_, key, modifiers);
}

void PtyTerminal::Char(char32_t ch, VTermModifier modifiers) {
  vterm_keyboard_unichar(vterm_, static_cast<uint32_t>(ch), modifiers);
}

// libvterm takes row before column; whether it emits a report depends on the mouse mode it parsed.
void PtyTerminal::Mouse(int column, int row, int button, bool pressed) {
  vterm_mouse_move(vterm_, row, column, VTERM_MOD_NONE);
  vterm_mouse_button(vterm_, button, pressed, VTERM_MOD_NONE);
}

bool PtyTerminal::MouseReporting() const {
  // Every private mode set or reset, "ESC [ ? n;n;... h" or "... l", in order.
  constexpr std::string_view kIntro = "\x1b[?";
  bool on = false;
  // Scans every private-mode set or reset in all output; the last one naming 1000, 1002 or 1003
  // decides. For example, "ESC[?1000;1006h" and later "ESC[?1002l" gives false. A sequence cut off
  // at the end of output, or ending in another letter, is skipped.
  for (std::size_t at = output_.find(kIntro); at != std::string::npos;
       at = output_.find(kIntro, at + 1)) {
    const std::size_t first = at + kIntro.size();
    const std::size_t last = output_.find_first_not_of("0123456789;", first);
    if (last == std::string::npos || (output_[last] != 'h' && output_[last] != 'l')) continue;
    std::stringstream modes(output_.substr(first, last - first));
    for (std::string mode; std::getline(modes, mode, ';');) {
      if (mode == "1000" || mode == "1002" || mode == "1003") on = output_[last] == 'h';
    }
  }
  return on;
}

// Waits up to timeout_ms for the first bytes, then drains without waiting. The loop stops at
// EAGAIN, or at end or error once the program has closed the pty. The damage is flushed at the end
// so the screen reflects every byte read.
void PtyTerminal::Pump(int timeout_ms) {
  pollfd in{master_, POLLIN, 0};
  if (poll(&in, 1, timeout_ms) <= 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output_.append(buffer, static_cast<std::size_t>(n));
    vterm_input_write(vterm_, buffer, static_cast<std::size_t>(n));
  }
  vterm_screen_flush_damage(screen_);
}

void PtyTerminal::Feed(std::string_view bytes) {
  output_.append(bytes);
  vterm_input_write(vterm_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

bool PtyTerminal::WaitForText(std::string_view text, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Pumps before the first check, so text already shown returns true even with a timeout of 0.
    // The search covers the whole screen, rows joined by '\n'.
    Pump(0);
    if (Screen().find(text) != std::string::npos) return true;
    if (Clock::now() >= deadline) return false;
    Pump(20);
  }
}

namespace {

// Whether the process is blocked in a call that waits for input, as /proc tells it.
bool WaitingForInput(pid_t pid) {
  // While blocked, the first field of this file is the syscall number. A running process shows a
  // word instead, so extraction fails, as it does when the file is gone.
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  if (!(syscall >> number)) return false;  // "running", or gone
  // poll and select are guarded because some architectures define only the ppoll and pselect6
  // calls.
  const long waits[] = {
#ifdef SYS_poll
      SYS_poll,
#endif
#ifdef SYS_select
      SYS_select,
#endif
      SYS_ppoll,
      SYS_pselect6,
  };
  return std::find(std::begin(waits), std::end(waits), number) != std::end(waits);
}

}  // namespace

// Counts as idle when the slave's input queue is empty and the program is blocked in a waiting
// call. idle_since restarts at each busy-to-idle change, so idleness must hold without a break.
// For example, idle at 0, 50 and 110 ms returns true at 110; a busy check at 60 ms would restart
// the clock.
bool PtyTerminal::WaitUntilInputTaken(int timeout_ms) {
  constexpr auto kSettled = std::chrono::milliseconds(100);
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  Clock::time_point idle_since = Clock::now();
  bool idle_before = false;
  while (Clock::now() < deadline) {
    Pump(10);
    int unread = 0;
    const bool idle =
        ioctl(slave_, FIONREAD, &unread) == 0 && unread == 0 && pid_ > 0 && WaitingForInput(pid_);
    if (idle && !idle_before) idle_since = Clock::now();
    idle_before = idle;
    if (idle && Clock::now() - idle_since >= kSettled) return true;
  }
  return false;
}

std::string PtyTerminal::Row(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    if (cell.chars[0] == 0) {
      text.push_back(' ');
      continue;
    }
    // A cell of width 2 also covers the next column. For example, a wide character at column 5
    // makes the loop continue at column 7.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
      AppendUtf8(text, cell.chars[i]);
    if (cell.width > 1) column += cell.width - 1;
  }
  return text;
}

std::string PtyTerminal::Screen() const {
  std::string text;
  for (int row = 0; row < rows_; ++row) text += Row(row) + "\n";
  return text;
}

ScreenCell PtyTerminal::CellAt(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  ScreenCell out;
  // push_back rather than assigning a literal: GCC's -O3 -Wrestrict misreads the latter.
  if (cell.chars[0] == 0) out.text.push_back(' ');
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
    AppendUtf8(out.text, cell.chars[i]);
  out.fg = ColourIndex(cell.fg, true);
  out.bg = ColourIndex(cell.bg, false);
  out.bold = cell.attrs.bold != 0;
  out.underline = cell.attrs.underline != 0;
  out.reverse = cell.attrs.reverse != 0;
  return out;
}

VTermPos PtyTerminal::CursorPosition() const {
  VTermPos position{0, 0};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position;
}

termios PtyTerminal::Modes() const {
  termios modes{};
  // Reads the slave side, so it reports the modes the program set on its terminal.
  tcgetattr(slave_, &modes);
  return modes;
}

void PtyTerminal::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  // libvterm is resized before the pty, so its screen has the new size before the program reacts
  // to SIGWINCH.
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::Signal(int signal) {
  // Nothing is sent once WaitExit has reaped the program, since its pid could then belong to
  // another process.
  if (pid_ > 0 && !status_) kill(pid_, signal);
}

std::optional<int> PtyTerminal::WaitExit(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // Polls for exit every 10 ms while pumping, so the program's output keeps being read. The status
  // is kept, so later calls return it at once.
  while (!status_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      break;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    Pump(10);
  }
  Pump(0);  // whatever it wrote last
  return status_;
}

std::string UnusedXDisplay() {
  // Takes the first number from 173 upward with neither a socket nor a lock file. For example, if
  // X173's socket exists it returns ":174".
  for (int n = 173;; ++n) {
    const std::string number = std::to_string(n);
    if (access(("/tmp/.X11-unix/X" + number).c_str(), F_OK) != 0 &&
        access(("/tmp/.X" + number + "-lock").c_str(), F_OK) != 0)
      return ":" + number;
  }
}

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  // A status that is neither an exit nor a signal, such as a stop, is shown as its raw number.
  return "status " + std::to_string(status);
}

}  // namespace tw::test
