// SendSetup over any setup record, any custom code table and any port answers: nothing
// crashes, every byte goes to the record's port, and the bytes sent read as a series of
// codes of the active table (or the IBM spacing code), each followed by at most one of
// the record's parameters.
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fake_clock.hpp"
#include "fuzz_support.hpp"
#include "printer/code_tables.hpp"
#include "printer/escape_parser.hpp"
#include "printer/printer.hpp"
#include "printer/program_state.hpp"

using namespace tw;

namespace {

// Records every byte with the port it was sent to, whatever the port number.
class RecordingPorts final : public PrinterService {
 public:
  std::uint8_t Print(int printer, std::uint8_t byte) override {
    sent.emplace_back(printer, byte);
    return status;
  }
  std::uint8_t Initialize(int) override { return status; }
  std::uint8_t Status(int) override { return status; }
  std::string Binding(int printer) override { return "LPT" + std::to_string(printer + 1); }
  std::string Reason(int) override { return {}; }

  std::vector<std::pair<int, std::uint8_t>> sent;
  std::uint8_t status = kStatusReady;
};

std::uint8_t Wire(std::int16_t value) {
  const auto low = static_cast<std::uint8_t>(value & 0xFF);
  return low == 255 ? 0 : low;
}

// Whether the stream splits into codes, each optionally followed by one parameter.
bool ReadsAsCodes(const std::string& stream, const std::vector<std::string>& codes,
                  const std::set<std::uint8_t>& parameters) {
  std::vector<bool> reachable(stream.size() + 1, false);
  reachable[0] = true;
  for (std::size_t at = 0; at < stream.size(); ++at) {
    if (!reachable[at]) continue;
    for (const std::string& code : codes) {
      if (at + code.size() > stream.size() || stream.compare(at, code.size(), code) != 0) continue;
      const std::size_t end = at + code.size();
      if (end > at) reachable[end] = true;
      if (end < stream.size() && parameters.count(static_cast<std::uint8_t>(stream[end])))
        reachable[end + 1] = true;
    }
  }
  return reachable[stream.size()];
}

}  // namespace

// Input: the setup record, the custom code table, then one byte: bit 0 initialise, bit 1
// LPT error checking, the rest picks the status the ports answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kNeeded = sizeof(SetupRecord) + sizeof(CodeTable) + 1;
  if (size < kNeeded) return 0;
  ProgramState state;
  std::memcpy(&state.setup, data, sizeof(SetupRecord));
  state.config = BuiltinConfig();
  std::memcpy(&state.config.custom_codes, data + sizeof(SetupRecord), sizeof(CodeTable));
  const std::uint8_t flags = data[kNeeded - 1];
  state.config.lpt_check = (flags >> 1) & 1;

  RecordingPorts ports;
  constexpr std::uint8_t kStatuses[] = {
      kStatusReady, kStatusNoDevice, kStatusTimeout, kStatusPaperOut | kStatusReady, 0x00, 0xFF};
  ports.status = kStatuses[(flags >> 2) % std::size(kStatuses)];
  test::FakeClock clock;
  Printer printer(state, ports, clock);
  const bool cancelled = !printer.SendSetup((flags & 1) != 0);

  std::string stream;
  for (const auto& [port, byte] : ports.sent) {
    fuzz::Require(port == state.setup.port, "a byte went to another port than the record's");
    stream.push_back(static_cast<char>(byte));
  }
  if (cancelled) {
    fuzz::Require(stream.empty(), "bytes went out although the initialisation was cancelled");
    return 0;
  }
  // A port that answers every byte with a time-out or an I/O error takes the first one
  // only: sending stops there.
  if ((ports.status & (kStatusTimeout | kStatusIoError)) != 0) {
    fuzz::Require(stream.size() <= 1, "bytes went on after one that was not delivered");
    return 0;
  }

  std::vector<std::string> codes;
  for (const EscapeCode& code : state.ActiveCodeTable().codes) codes.push_back(WireBytes(code));
  codes.push_back(WireBytes(kIbmSpacingOn));
  codes.emplace_back();  // an empty code still sends its parameter
  const SetupRecord& s = state.setup;
  const std::set<std::uint8_t> parameters = {
      Wire(s.font),       6, 0, Wire(s.feed_amount), Wire(s.skip_perforation), Wire(s.page_lines),
      Wire(s.page_inches)};
  fuzz::Require(ReadsAsCodes(stream, codes, parameters),
                "a byte sent is neither from the code table nor a parameter");
  return 0;
}
