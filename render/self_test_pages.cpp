/*
 * Records the bytes the program's self test sends by running it against a port that keeps every
 * byte and a clock that never waits. Those bytes are then printed through a PrintSession to get
 * the self-test document. SelfTestBytes changes the global current setup and active code table for
 * the run and puts both back afterwards.
 */
#include "render/self_test_pages.hpp"

#include "platform/clock.hpp"
#include "printer/code_tables.hpp"
#include "printer/printer.hpp"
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

}  // namespace

std::string SelfTestBytes(std::int16_t emulation) {
  // Both globals are saved first, so the emulation and its code table can be changed for the run
  // and restored after it.
  const SETUP_RECORD saved_setup = current_setup;
  const CODE_TABLE* saved_table = active_code_table;
  current_setup.emulation = emulation;
  current_setup.port = 0;
  active_code_table = TableOf(emulation);

  RecordingService service;
  NoWaitClock clock;
  {
    PRINTER printer(service, clock);
    SelfTest(printer);
  }
  current_setup = saved_setup;
  active_code_table = saved_table;
  return service.bytes;
}

Document SelfTestDocument(std::int16_t emulation, const FontMetrics* metrics) {
  PrintSession session([emulation] { return emulation; }, metrics);
  session.Reset();
  // Bytes are written one at a time, each char cast back to its unsigned value.
  for (char c : SelfTestBytes(emulation)) session.Write(static_cast<std::uint8_t>(c));
  return session.Finish();
}

}  // namespace tw::render
