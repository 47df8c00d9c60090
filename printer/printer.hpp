// The one way bytes leave the program for the printer: the port of the current setup, the
// dump file of dump mode, the port check with its retry box, and the escape sequence of a
// setup.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.hpp"
#include "platform/printer_port.hpp"
#include "platform/result.hpp"
#include "printer/records.hpp"
#include "printer/user_dialogs.hpp"

namespace tw {

struct ProgramState;

class Printer {
 public:
  // Sends for the state's setup (its port, emulation and settings) and configuration.
  Printer(ProgramState& state, PrinterService& ports, Clock& clock);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The windows that Initialize shows; until they are plugged in nothing is shown and a
  // port error counts as Cancel.
  void SetDialogs(UserDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &silent_; }
  UserDialogs& dialogs() { return *dialogs_; }
  Clock& clock() { return clock_; }
  ProgramState& state() { return state_; }

  // In dump mode, creates (or empties) the dump file in the given directory (outside dump
  // mode there is nothing to do). A file that cannot be created leaves the program without
  // a dump; the failure names the file and says why.
  [[nodiscard]] Status OpenDump(const std::string& directory);
  bool DumpOpen() const { return dump_ != nullptr; }
  void CloseDump();

  void PutByte(std::uint8_t byte);
  // Sends the bytes of a code up to its first 0 (at most the whole view), then the
  // parameter when it is not 0; one dump line per call.
  void SendCode(std::string_view code, std::uint8_t parameter = 0);
  void SendCode(const EscapeCode& code, std::uint8_t parameter = 0);
  void Bell();

  // Resets the port, waits for the printer and, with LPT error checking on, tests the
  // status and asks Retry or Cancel on an error. Done when ready (or not tested); on Cancel
  // the failure names the port and says what was wrong with it, as the box did.
  [[nodiscard]] Status Initialize();

  // The escape sequence of the current setup; fails when the initialisation was cancelled
  // (then nothing was sent).
  [[nodiscard]] Status SendSetup(bool initialize);

  // Sends one user action as one job of the current port, titled `title`: `send` puts its
  // bytes out and fails when the user cancelled an initialisation on the way. A byte the
  // port could not take (time-out, I/O error) stops the sending, as does a job the port
  // could not hand over; the port error box then asks. Retry initialises the port (unless
  // `send` begins with an initialisation of its own) and sends everything again as a new
  // job; Cancel gives up, and the failure names the port and what was wrong with it. Done
  // when every byte went out.
  [[nodiscard]] Status SendJob(const std::string& title, bool initializes,
                               const std::function<Status()>& send);
  // True once a byte could not be delivered; every later byte is dropped until the next
  // job or initialisation.
  bool Failed() const { return failure_ != 0; }

  // What the main window's printer buttons send, each as one job, failing as SendJob does;
  // the user has heard of a failure through the port error box by then. InitializeAndExit
  // is done when the program may end (the setup went out and the bell rang).
  [[nodiscard]] Status InitializeAndExit(const std::string& title = "Tinweave: setup");
  [[nodiscard]] Status SendLineFeed(const std::string& title = "Tinweave: line feed");
  [[nodiscard]] Status SendFormFeed(const std::string& title = "Tinweave: form feed");
  [[nodiscard]] Status ResetPrinter(const std::string& title = "Tinweave: reset");

  // The bytes sent between the two calls form one job of the current port (one user
  // action: a queue prints them as one job titled `title`). EndJob answers the port's
  // status for handing the job over.
  void BeginJob(const std::string& title);
  std::uint8_t EndJob();

 private:
  void SendEntry(int entry, std::uint8_t parameter = 0);
  void DumpLineEnd();
  // The port error box; true when the user chose Retry.
  bool AskRetry(std::uint8_t status);
  // The port and what is wrong with it: the binding and the port's reason (or the status in
  // words), or the name of a port outside LPT1..LPT3.
  Failure PortFailure(std::uint8_t status);
  std::string PortErrorText(std::uint8_t status);

  ProgramState& state_;
  PrinterService& ports_;
  Clock& clock_;
  SilentDialogs silent_;
  UserDialogs* dialogs_ = &silent_;
  std::FILE* dump_ = nullptr;
  // The status of the first byte that could not be delivered; 0 while all went out.
  std::uint8_t failure_ = 0;
};

// Begins a job on construction and ends it when it goes out of scope, by any way out.
class PrintJob {
 public:
  PrintJob(Printer& printer, const std::string& title) : printer_(printer) {
    printer_.BeginJob(title);
  }
  ~PrintJob() {
    if (!ended_) (void)printer_.EndJob();  // the status of an abandoned job has no reader
  }
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  // Ends the job now and answers the status of handing it over.
  std::uint8_t End() {
    ended_ = true;
    return printer_.EndJob();
  }

 private:
  Printer& printer_;
  bool ended_ = false;
};

// True when a status byte means the port is in error.
bool PortInError(std::uint8_t status);
// True when the status of a byte handed to the port says it did not go out.
bool NotDelivered(std::uint8_t status);

// The dump file's name in a directory: an existing file of that name in any case, else
// the name in lower case.
std::string DumpFilePath(const std::string& directory);

}  // namespace tw
