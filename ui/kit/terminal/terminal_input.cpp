// The terminal's input: keys and mouse through ncurses (Alt+letter as Esc and the letter),
// and the signals that arrive as input: interrupt, resize, and a redraw after a stop.
#include <algorithm>
#include <cerrno>
#include <chrono>

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include "ui/kit/terminal/terminal_keys.hpp"
#include "ui/kit/terminal/terminal_screen.hpp"
#include "ui/kit/terminal/terminal_signals.hpp"

namespace tw::kit {
namespace {

namespace signals = terminal_signals;

enum PendingInput : unsigned { kPendingInterrupt = 1, kPendingResize = 2, kPendingRedraw = 4 };

void SetKey(RawInput& out, Key key) {
  out = RawInput{};
  out.type = RawInput::Type::kKey;
  out.key = key;
}

}  // namespace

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
  } kOrder[] = {{kPendingInterrupt, RawInput::Type::kInterrupt},
                {kPendingResize, RawInput::Type::kResize},
                {kPendingRedraw, RawInput::Type::kRedraw}};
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
      out.type == RawInput::Type::kKey) {
    out.modifiers |= kAlt;
    return true;
  }
  if (got == KEY_CODE_YES && (next == KEY_MOUSE || next == KEY_RESIZE))
    ungetch(static_cast<int>(next));
  if (got == OK && next == 27) unget_wch(27);
  SetKey(out, Key::kEscape);
  return true;
}

bool TerminalScreen::Poll(RawInput& out, int timeout_ms) {
  if (screen_ == nullptr) return false;
  PrepareInput();  // already done by the first frame, unless none was shown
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
