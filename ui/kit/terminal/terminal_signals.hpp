// Signals of the terminal display. Handlers only write one byte to a self-pipe, which the
// display's Poll drains; the single exception is a crash signal, which cannot wait for
// the event loop: it restores the terminal at once and re-raises with the previous
// handler. RestoreTerminal is the one way back to the user's terminal and is safe to call
// from a signal handler.
#pragma once

#include <string_view>

#include <termios.h>

namespace tw::kit::terminal_signals {

// What arrived since the last Take: bits of Pending.
enum Pending : unsigned {
  kInterrupt = 1,  // SIGINT (Ctrl+C), SIGTERM, SIGHUP
  kResize = 2,     // SIGWINCH
  kSuspend = 4,    // SIGTSTP (Ctrl+Z)
  kContinue = 8,   // SIGCONT
};

// Saves the terminal modes of tty_fd and installs the handlers; false when the self-pipe
// cannot be made or the handlers are already installed (one screen at a time).
// Install before ncurses starts: ncurses then leaves these signals to us.
bool Install(int tty_fd);
// Puts the previous handlers back and closes the self-pipe.
void Uninstall();

// The read end of the self-pipe, to wait on together with the keyboard.
int WakeFd();
// Drains the self-pipe: what arrived since the last call.
unsigned Take();

// The bytes that take the terminal out of the program's screen (from terminfo), written
// by RestoreTerminal. Set whenever they change (the last line moves on a resize).
void SetLeaveSequence(std::string_view bytes);

// Marks the program's screen as showing; RestoreTerminal acts only while it is.
void MarkEntered();
bool Entered();

// Writes the leave sequence and puts back the modes saved by Install. Async-signal-safe;
// does nothing when the program's screen is not showing.
void RestoreTerminal();

// Stops the process as SIGTSTP would by default (call after RestoreTerminal); returns
// when the process is continued, or at once when job control would not stop it.
void StopSelf();

}  // namespace tw::kit::terminal_signals
