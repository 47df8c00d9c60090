// The user's request to end the program: Ctrl+C (SIGINT), SIGTERM or SIGHUP. Handlers only
// note it; the event loop acts on it as on "Exit Program", and every wait of the program
// (the clock's, a byte's deadline) ends as soon as it is there. Once noted it stays.
#pragma once

namespace tw::exit_signal {

// Makes the pipe that wakes a waiting poll. Called before any handler may note a request
// (the displays do it when they install their handlers); true when the pipe is there.
bool Prepare();

// Notes the request and wakes whoever waits. Async-signal-safe: for signal handlers.
void Note();
// Whether a request was noted.
bool Noted();
// Readable from the first Note on, for as long as the request stands; -1 before Prepare.
int WakeFd();
// Forgets a noted request (for the next run of the program in the same process).
void Forget();

// Installs handlers of our own that only Note, for each of the three signals that still
// has its default action; for a display that has no signal handling of its own.
void Catch();
// Puts back what Catch replaced.
void Release();

}  // namespace tw::exit_signal
