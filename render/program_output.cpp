/*
 * Produces the bytes the program itself sends, either its self test or a setup followed by a text,
 * by running the program's Printer against a port that records each byte. Those bytes are then fed
 * through a PrintSession to get the sheets. Record builds a ProgramState of its own, so the
 * running program's state is never touched. StreamDocument keeps every sheet PrintStream hands on.
 * SetupDocument and SelfTestDocument chain the two steps: record first, then print the recording
 * with the same emulation and configuration.
 */
#include "render/program_output.hpp"

#include "platform/clock.hpp"
#include "printer/code_tables.hpp"
#include "printer/printer.hpp"
#include "printer/program_state.hpp"
#include "printer/self_test.hpp"
#include "render/print_session.hpp"

namespace tw::render {
namespace {

// The self test's pauses are for a person at the printer; here nobody waits.
class NoWaitClock final : public Clock {
 public:
  void Wait(int) override {}
  std::int32_t Hundredths() override { return 0; }
};

// Stands in for the port: every byte the Printer prints is appended to `bytes`, and every call
// answers ready, so no send fails or waits.
class RecordingService final : public PrinterService {
 public:
  std::uint8_t Print(int, std::uint8_t byte) override {
    bytes.push_back(static_cast<char>(byte));
    return kStatusReady;
  }
  std::uint8_t Initialize(int) override { return kStatusReady; }
  std::uint8_t Status(int) override { return kStatusReady; }
  std::string Binding(int) override { return "LPT1 = self test"; }
  std::string Reason(int) override { return {}; }

  std::string bytes;
};

// Runs one action of the program against the recording port, in a state of its own with
// the emulation and configuration given.
template <typename Action>
std::string Record(Emulation emulation, const ConfigRecord& config, Action action) {
  ProgramState state;
  state.config = config;
  // The emulation goes in through Stored, the form the setup record keeps. Port 0 is used because
  // the recording service answers every port alike.
  state.setup.emulation = Stored(emulation);
  state.setup.port = 0;

  RecordingService service;
  NoWaitClock clock;
  {
    Printer printer(state, service, clock);
    action(printer);
  }
  return service.bytes;
}

}  // namespace

const std::string_view kSampleText =
    "The quick brown fox jumps over the lazy dog. 0123456789\r\n"
    "A dot-matrix printer answers a setup by how the next page looks: the pitch, the\r\n"
    "letter quality, the effects, the line spacing and the page length.\r\n";

std::string SetupBytes(const SetupRecord& setup, std::string_view text,
                       const ConfigRecord& config) {
  return Record(EmulationOf(setup), config, [&](Printer& printer) {
    // The whole setup is copied in, which brings its own port with it, so the port is set back to
    // 0 afterwards.
    CopySettings(printer.state().setup, setup);
    printer.state().setup.port = 0;
    (void)printer.SendSetup(true);  // the recording port never cancels
    printer.SendCode(text);
  });
}

std::string SelfTestBytes(Emulation emulation, const ConfigRecord& config) {
  return Record(emulation, config, [](Printer& printer) {
    IgnoreResult(SelfTest(printer), "a recording takes every byte");
  });
}

void PrintStream(Emulation emulation, int pins, std::string_view bytes, Faces* faces,
                 const ConfigRecord& config, const Interpreter::PageSink& sink) {
  // The emulation is fixed for the whole stream. Reset comes first, standing for the port's reset
  // before the job, and Finish reads what is still held and sends out the last sheet.
  PrintSession session([emulation] { return emulation; }, pins, faces, &config, sink);
  session.Reset();
  session.Write(bytes);
  session.Finish();
}

Document StreamDocument(Emulation emulation, std::string_view bytes, Faces* faces,
                        const ConfigRecord& config, int pins) {
  Document document;
  PrintStream(emulation, pins, bytes, faces, config, [&document](Page&& page) {
    document.pages.push_back(std::move(page));
    // Returning true asks for every sheet, so nothing here stops the session early.
    return true;
  });
  return document;
}

Document SetupDocument(const SetupRecord& setup, std::string_view text, Faces* faces,
                       const ConfigRecord& config) {
  // Pins is left at its default 0, so the emulation's own head prints it.
  return StreamDocument(EmulationOf(setup), SetupBytes(setup, text, config), faces, config);
}

Document SelfTestDocument(Emulation emulation, Faces* faces, const ConfigRecord& config) {
  return StreamDocument(emulation, SelfTestBytes(emulation, config), faces, config);
}

}  // namespace tw::render
