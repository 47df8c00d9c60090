/*
 * Command-line side of the printer ports: the --port and -P options, choosing a port from them or
 * from the setup, opening a binding with the preview renderer added, and a port over a stdio
 * stream for -o. While the line is parsed, AddPortOptions fills a PortChoice. ChoosePort then
 * combines that choice with the setup's port number into a ChosenPort, and OpenBinding opens that
 * port's binding. --port and -P exclude each other, and an output option excludes both.
 */
#include "app/cli_ports.hpp"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>

#include "app/cli_commands.hpp"
#include "platform/ascii.hpp"
#include "platform/directory.hpp"
#include "platform/port_binding.hpp"
#include "printer/display_names.hpp"
#include "render/render_module.hpp"

namespace tw {
namespace {

constexpr std::string_view kPreview = "preview:";
constexpr std::string_view kCups = "cups:";

// A port over a stdio stream that it never closes. After the first failed write or flush it writes
// nothing more and keeps answering kStatusIoError, with the errno text as the reason.
class StreamPort final : public PrinterPort {
 public:
  StreamPort(std::FILE* stream, std::string name) : stream_(stream), name_(std::move(name)) {}

  std::uint8_t Write(std::uint8_t byte) override {
    if (status_ == kStatusReady && std::fputc(byte, stream_) == EOF) Fail();
    return status_;
  }
  // A stream has no printer to reset, so this only reports the status.
  std::uint8_t Reset() override { return status_; }
  std::uint8_t Status() override { return status_; }
  std::string Reason() const override { return reason_; }
  bool ResetsPrinter() const override { return false; }
  std::uint8_t EndJob() override {
    if (status_ == kStatusReady && std::fflush(stream_) != 0) Fail();
    return status_;
  }

 private:
  void Fail() {
    status_ = kStatusIoError;
    reason_ = std::strerror(errno);
  }

  std::FILE* stream_;
  std::string name_;
  std::uint8_t status_ = kStatusReady;
  std::string reason_;
};

// A print queue's name as the print system allows it: printable, without blanks, '/', '#'
// or '?'. A '?' would otherwise be read as the start of the binding's options.
bool QueueName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= ' ' || b == 127 || c == '/' || c == '#' || c == '?' || c == '\\' || c == '\'' ||
        c == '"')
      return false;
  }
  return true;
}

// --port's value as the command line may give it: a port name or a binding that can be
// understood. An empty answer means it is one.
std::string CheckPortText(const std::string& text) {
  // LPT1, LPT2 and LPT3 by name are accepted first.
  if (PortNumberNamed(text)) return {};
  // Any other name starting with LPT in any case, such as LPT4, gets its own message instead of
  // being tried as a binding.
  if (text.size() > 3 && EqualNoCase(std::string_view(text).substr(0, 3), "LPT"))
    return text + ": no such port (LPT1, LPT2 or LPT3)";
  if (text.starts_with(kPreview)) {
    // The file is the text between "preview:" and the first '?', or to the end: for
    // "preview:out.pdf?x", find gives 15, minus 8 leaves 7, so the file is "out.pdf".
    const std::string file = text.substr(kPreview.size(), text.find('?') - kPreview.size());
    return cli::IsPageFileName(file) ? std::string()
                                     : text + ": a preview is written to FILE.png or FILE.pdf";
  }
  if (const Status checked = CheckBinding(text); !checked) return checked.failure().Message();
  return {};
}

}  // namespace

namespace cli {

void AddPortOptions(CLI::App& command, PortChoice& choice, CLI::Option* output) {
  CLI::Option* port =
      command
          .add_option("--port", choice.port,
                      "LPT1, LPT2, LPT3 or a binding (/dev/usb/lp0, socket://HOST[:PORT], "
                      "file:PATH, cups:QUEUE, preview:FILE.pdf)")
          ->check(CLI::Validator(CheckPortText, "", "port"))
          ->type_name("PORT");
  CLI::Option* queue =
      command
          .add_option_function<std::string>(
              "-P,--printer",
              [&choice](const std::string& name) {
                // -P may stand alone (expected(0, 1)); queue_chosen records that it was given, and
                // an empty queue then falls to the environment in ChoosePort.
                choice.queue = name;
                choice.queue_chosen = true;
              },
              "The print queue QUEUE (without one: $PRINTER, $LPDEST, or the default one)")
          ->expected(0, 1)
          ->check(CLI::Validator(
              [](const std::string& name) {
                return name.empty() || QueueName(name) ? std::string()
                                                       : name + ": not a print queue's name";
              },
              "", "queue"))
          ->type_name("[QUEUE]");
  // A queue and a port binding cannot both be named.
  port->excludes(queue);
  // Commands without -o pass null, and only the two ports then exclude each other.
  if (output != nullptr) {
    output->excludes(port);
    output->excludes(queue);
  }
}

Result<ChosenPort> ChoosePort(const PortChoice& choice, std::int16_t setup_port) {
  if (choice.queue_chosen) {
    // As lp does: the queue named, else the user's choice in the environment, else the
    // print system's default destination.
    std::string queue = choice.queue;
    // PRINTER is tried before LPDEST, and only while no queue is set; a variable that is set but
    // holds a bad name fails instead of being skipped.
    for (const char* variable : {"PRINTER", "LPDEST"}) {
      if (!queue.empty()) break;
      queue = Environment(variable).value_or("");
      if (!queue.empty() && !QueueName(queue))
        return Failure{std::string(variable) + "=" + queue, "not a print queue's name"};
    }
    const std::string binding = std::string(kCups) + queue;
    // An empty queue leaves the binding as "cups:" alone, and the text for messages says that it
    // is the default queue.
    return ChosenPort{setup_port, binding, queue.empty() ? "cups: (the default queue)" : binding};
  }
  if (!choice.port.empty()) {
    // A port name takes that port's number and bound value; any other text is used as the binding
    // itself, with the setup's port number kept.
    if (const auto number = PortNumberNamed(choice.port))
      return ChosenPort{*number, BoundValue(*number), BindingText(*number)};
    return ChosenPort{setup_port, choice.port, choice.port};
  }
  // Only the setup's own port is range-checked, since a given port was already checked by name.
  if (setup_port < 0 || setup_port >= kPortCount)
    return Failure{PortName(setup_port), "no such port (a setup uses LPT1, LPT2 or LPT3)"};
  return ChosenPort{setup_port, BoundValue(setup_port), BindingText(setup_port)};
}

std::unique_ptr<PrinterPort> OpenBinding(const std::string& binding, int timeout_ms,
                                         const std::int16_t* emulation,
                                         const ConfigRecord* config) {
  // The preview: prefix is handed to the renderer's factory, with the emulation and configuration
  // it draws with.
  return OpenPrinterPort(
      binding, timeout_ms,
      {{std::string(kPreview), render::LoadedPreviewPortFactory(emulation, config)}});
}

std::unique_ptr<PrinterPort> MakeStreamPort(std::FILE* stream, std::string name) {
  return std::make_unique<StreamPort>(stream, std::move(name));
}

}  // namespace cli
}  // namespace tw
