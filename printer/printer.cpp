#include "printer/printer.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/ascii.hpp"
#include "platform/directory.hpp"
#include "platform/record_file.hpp"
#include "printer/code_tables.hpp"
#include "printer/display_names.hpp"
#include "printer/program_state.hpp"

namespace tw {
namespace {

constexpr std::string_view kDumpName = "TWDUMP.DAT";
constexpr int kInitializeWaitMs = 4000;

std::uint8_t LowByte(std::int16_t value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}

std::string_view CodeBytes(const EscapeCode& code) {
  return {reinterpret_cast<const char*>(code.bytes), sizeof code.bytes};
}

}  // namespace

// The error bits are read where the ports put them in words, so that a port in error is
// exactly one whose status has a reason to tell.
bool PortInError(std::uint8_t status) {
  return !StatusReason(status).empty();
}

bool NotDelivered(std::uint8_t status) {
  return (status & (kStatusTimeout | kStatusIoError)) != 0;
}

std::string DumpFilePath(const std::string& directory) {
  return JoinPath(directory, FindNameNoCase(directory, kDumpName).value_or(LowerCase(kDumpName)));
}

Printer::Printer(ProgramState& state, PrinterService& ports, Clock& clock)
    : state_(state), ports_(ports), clock_(clock) {}

Printer::~Printer() {
  CloseDump();
}

Status Printer::OpenDump(const std::string& directory) {
  if (!state_.dump_mode) return Ok();
  CloseDump();
  // A link or anything but a regular file in the dump's place belongs to someone else: it
  // is never emptied or written through, and the program goes on without a dump.
  const std::string path = DumpFilePath(directory);
  dump_ = CreateRegularFile(path);
  if (dump_ == nullptr) return Failure{path, std::strerror(errno)};
  return Ok();
}

void Printer::CloseDump() {
  if (dump_ != nullptr) std::fclose(dump_);
  dump_ = nullptr;
}

void Printer::PutByte(std::uint8_t byte) {
  if (failure_ != 0) return;
  if (byte == 255) byte = 0;
  const std::uint8_t status = ports_.Print(state_.setup.port, byte);
  if (NotDelivered(status)) {
    failure_ = status;
    return;
  }
  if (dump_ != nullptr) std::fprintf(dump_, "%d ", byte);
}

void Printer::DumpLineEnd() {
  // The dump is a DOS text file: lines end in carriage return and line feed.
  if (dump_ == nullptr) return;
  std::fputs("\r\n", dump_);
  std::fflush(dump_);
}

void Printer::SendCode(std::string_view code, std::uint8_t parameter) {
  // After a failure nothing is sent, and the dump gets no empty lines for it.
  if (failure_ != 0) return;
  bool went_out = false;  // a byte of this code reached the printer
  for (char c : code) {
    if (c == '\0' || failure_ != 0) break;
    PutByte(static_cast<std::uint8_t>(c));
    went_out = went_out || failure_ == 0;
  }
  if (parameter != 0 && failure_ == 0) {
    PutByte(parameter);
    went_out = went_out || failure_ == 0;
  }
  // The dump records what was sent: a code that failed before its first byte leaves no
  // line. An empty code still gets its (empty) line, as every code sent does.
  if (went_out || failure_ == 0) DumpLineEnd();
}

void Printer::SendCode(const EscapeCode& code, std::uint8_t parameter) {
  SendCode(CodeBytes(code), parameter);
}

void Printer::Bell() {
  PutByte(7);
}

Status Printer::Initialize() {
  for (;;) {
    dialogs_->ShowNotice("   Initializing Printer...");
    (void)ports_.Initialize(state_.setup.port);  // the status that counts is read after the wait
    failure_ = 0;
    clock_.Wait(kInitializeWaitMs);
    const std::uint8_t status = ports_.Status(state_.setup.port);
    dialogs_->RemoveNotice();

    if (state_.config.lpt_check == 0 || !PortInError(status)) return Ok();
    if (!AskRetry(status)) return PortFailure(status);
  }
}

bool Printer::AskRetry(std::uint8_t status) {
  return dialogs_->Message("ERROR:  Hardware I/O Error", kCancelButton | kRetryButton,
                           PortErrorText(status)) != Answer::kCancel;
}

Failure Printer::PortFailure(std::uint8_t status) {
  const std::int16_t port = state_.setup.port;
  if (port < 0 || port > 2)
    return Failure{PortName(port), "no such port (a setup uses LPT1, LPT2 or LPT3)"};
  std::string reason = ports_.Reason(port);
  if (reason.empty()) reason = StatusReason(status);
  return Failure{ports_.Binding(port), reason};
}

// The box's own text, with one line that names the binding and what went wrong there.
std::string Printer::PortErrorText(std::uint8_t status) {
  const std::int16_t port = state_.setup.port;
  const bool known = port >= 0 && port <= 2;
  const std::string line = PortFailure(status).Message();
  // An unknown port is numbered the way the title names it.
  const std::string name = known ? PortName(port) : std::to_string(ShownPortNumber(port));
  return "Hardware error detected on printer port " + name + ".\n" + line +
         "\n\nCheck hardware connections and printer status.\n"
         "Make sure printer has power, paper and is ON-LINE...";
}

void Printer::SendEntry(int entry, std::uint8_t parameter) {
  if (const EscapeCode* code = state_.Code(entry)) SendCode(*code, parameter);
}

Status Printer::SendSetup(bool initialize) {
  const SetupRecord& s = state_.setup;
  if (initialize) {
    if (Status ready = Initialize(); !ready) return ready;
    SendEntry(s.char_set == 0 ? kCharset2 : kCharset1);
  }
  if (static_cast<std::uint16_t>(s.mode) <= 6) SendEntry(s.mode);
  if (s.mode > 2) {
    const std::uint8_t font = s.font == 0 ? 255 : s.font == 5 ? 6 : LowByte(s.font);
    SendEntry(kFontSelect, font);
  }
  if (s.feed_amount != kDefaultSetup.feed_amount) {
    SendEntry(kLineSpacing, LowByte(s.feed_amount));
    if (EmulationOf(s) == Emulation::kIbm) SendCode(kIbmSpacingOn);
  }
  if (s.subscript) SendEntry(kSubscriptOn);
  if (s.superscript) SendEntry(kSuperscriptOn);
  if (s.emphasized) SendEntry(kEmphasizedOn);
  if (s.double_strike) SendEntry(kDoubleStrikeOn);
  if (s.double_height) SendEntry(kDoubleHeightOn);
  if (s.double_width) SendEntry(kDoubleWidthOn);
  if (s.skip_perforation != 0) SendEntry(kSkipPerforation, LowByte(s.skip_perforation));
  if (s.page_lines != kDefaultSetup.page_lines) SendEntry(kPageLines, LowByte(s.page_lines));
  if (s.page_inches != kDefaultSetup.page_inches) SendEntry(kPageInches, LowByte(s.page_inches));
  return Ok();
}

Status Printer::SendJob(const std::string& title, bool initializes,
                        const std::function<Status()>& send) {
  for (bool retry = false;; retry = true) {
    std::uint8_t failure = 0;
    {
      PrintJob job(*this, title);
      failure_ = 0;
      if (retry && !initializes) {
        if (Status ready = Initialize(); !ready) return ready;
      }
      Status sent = send();
      failure = failure_;
      failure_ = 0;
      if (!sent) return sent;
      const std::uint8_t handed = job.End();
      if (failure == 0 && PortInError(handed)) failure = handed;
    }
    if (failure == 0) return Ok();
    if (!AskRetry(failure)) return PortFailure(failure);
  }
}

Status Printer::InitializeAndExit(const std::string& title) {
  return SendJob(title, true, [this] {
    if (Status sent = SendSetup(true); !sent) return sent;
    Bell();
    return Ok();
  });
}

Status Printer::SendLineFeed(const std::string& title) {
  return SendJob(title, false, [this] {
    SendCode("\n\r");
    return Ok();
  });
}

Status Printer::SendFormFeed(const std::string& title) {
  return SendJob(title, false, [this] {
    PutByte(12);
    return Ok();
  });
}

Status Printer::ResetPrinter(const std::string& title) {
  // Initialize tells of a port in error itself.
  return SendJob(title, true, [this] { return Initialize(); });
}

void Printer::BeginJob(const std::string& title) {
  ports_.BeginJob(state_.setup.port, title);
}

std::uint8_t Printer::EndJob() {
  return ports_.EndJob(state_.setup.port);
}

}  // namespace tw
