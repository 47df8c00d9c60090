#include "platform/port_binding.hpp"

#include <charconv>
#include <utility>
#include <vector>

#include "platform/ascii.hpp"
#include "platform/directory.hpp"
#include "platform/port_backends.hpp"
#include "platform/port_cups.hpp"

namespace tw {
namespace {

constexpr int kDefaultSocketPort = 9100;
constexpr std::string_view kSocket = "socket://";
constexpr std::string_view kCups = "cups:";
constexpr std::string_view kFile = "file:";
// SplitReset searches for this from the end, so the last occurrence splits the value.
constexpr std::string_view kResetOption = "?reset=";

struct SocketAddress {
  std::string host;
  int port = kDefaultSocketPort;
};

// HOST[:PORT] of socket://; an IPv6 address is written in brackets. An empty host or a port
// outside 1..65535 is no address.
Result<SocketAddress> ParseSocketAddress(std::string_view address) {
  // Every parse error gives this same failure with an empty subject; CheckBinding fills in the
  // binding.
  const Failure bad{"", "cannot parse the binding (socket://HOST[:PORT])"};
  std::string_view host = address;
  std::string_view port_text;
  // Inside brackets, colons belong to the host: "[::1]:9101" gives host "::1" and port 9101, while
  // "[::1]" keeps 9100.
  if (!address.empty() && address.front() == '[') {
    const auto close = address.find(']');
    if (close == std::string_view::npos) return bad;
    host = address.substr(1, close - 1);
    const std::string_view rest = address.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return bad;
      port_text = rest.substr(1);
      if (port_text.empty()) return bad;
    }
  } else if (const auto colon = address.rfind(':'); colon != std::string_view::npos) {
    host = address.substr(0, colon);
    port_text = address.substr(colon + 1);
    // "host:" with nothing after the colon is refused rather than given the default port.
    if (port_text.empty()) return bad;
  }
  // One trailing slash is tolerated, so "printer/" becomes "printer"; any other slash refuses the
  // address.
  if (!host.empty() && host.back() == '/') host.remove_suffix(1);
  if (host.empty() || host.find('/') != std::string_view::npos) return bad;

  SocketAddress parsed{std::string(host)};
  if (!port_text.empty()) {
    // The number must use up the whole port text: "91x" stops before the x and is refused.
    const auto [end, error] =
        std::from_chars(port_text.data(), port_text.data() + port_text.size(), parsed.port);
    if (error != std::errc{} || end != port_text.data() + port_text.size() || parsed.port < 1 ||
        parsed.port > 65535)
      return bad;
  }
  return parsed;
}

// "B,B,..." with each B a decimal byte; anything else, an empty list included, is refused.
Result<std::vector<std::uint8_t>> ParseResetBytes(std::string_view text) {
  const Failure bad{"", "cannot parse the binding (?reset=B,B,... with decimal bytes)"};
  std::vector<std::uint8_t> bytes;
  // One comma-separated item per pass: "27,64" gives {27, 64}. A trailing comma leaves an empty
  // last item, and that refuses the whole list.
  for (;;) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    int value = -1;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (item.empty() || error != std::errc{} || end != item.data() + item.size() || value < 0 ||
        value > 255)
      return bad;
    bytes.push_back(static_cast<std::uint8_t>(value));
    if (comma == std::string_view::npos) return bytes;
    text.remove_prefix(comma + 1);
  }
}

// A socket:// or cups: binding split into its address and the bytes of its software reset.
struct ResetlessBinding {
  std::string_view address;  // after the prefix, before ?reset=
  std::vector<std::uint8_t> reset;
};

Result<ResetlessBinding> SplitReset(std::string_view value, std::string_view prefix) {
  // The address is a view into value, so value must outlive the binding.
  ResetlessBinding binding{value.substr(prefix.size()), {}};
  // "cups:dm?reset=27,64" gives address "dm" and reset {27, 64}. Without ?reset= the list stays
  // empty, and OpenResetlessPort then adds no wrapper.
  if (const auto at = binding.address.rfind(kResetOption); at != std::string_view::npos) {
    auto reset = ParseResetBytes(binding.address.substr(at + kResetOption.size()));
    if (!reset) return reset.failure();
    binding.reset = std::move(reset.value());
    binding.address = binding.address.substr(0, at);
  }
  return binding;
}

// A binding without a reset line (socket://, cups:) may name the bytes of a software reset:
// "?reset=27,64" sends ESC @ each time the port is initialised.
class SoftResetPort final : public PrinterPort {
 public:
  SoftResetPort(std::unique_ptr<PrinterPort> port, std::vector<std::uint8_t> bytes)
      : port_(std::move(port)), bytes_(std::move(bytes)) {}

  std::uint8_t Write(std::uint8_t byte) override { return port_->Write(byte); }
  // The inner reset runs first. If it reports an I/O error or time-out, no reset bytes are sent.
  // Otherwise the bytes go out one by one, stopping at the first error, and a fresh status is the
  // answer.
  std::uint8_t Reset() override {
    const std::uint8_t status = port_->Reset();
    if (status & (kStatusIoError | kStatusTimeout)) return status;
    for (const std::uint8_t byte : bytes_)
      if (const std::uint8_t s = port_->Write(byte); s & (kStatusIoError | kStatusTimeout))
        return s;
    return port_->Status();
  }
  std::uint8_t Status() override { return port_->Status(); }
  std::string Reason() const override { return port_->Reason(); }
  std::string StateWords(std::uint8_t status) const override { return port_->StateWords(status); }
  void BeginJob(const std::string& title) override { port_->BeginJob(title); }
  std::uint8_t EndJob() override { return port_->EndJob(); }
  std::string LastJob() const override { return port_->LastJob(); }
  bool ResetsPrinter() const override { return true; }  // the reset bytes do

 private:
  std::unique_ptr<PrinterPort> port_;
  std::vector<std::uint8_t> bytes_;
};

std::unique_ptr<PrinterPort> OpenResetlessPort(std::string_view value, int timeout_ms) {
  const bool cups = value.starts_with(kCups);
  auto binding = SplitReset(value, cups ? kCups : kSocket);
  if (!binding) return MakeDeadPort(binding.failure().why);
  std::unique_ptr<PrinterPort> port;
  if (cups) {
    // The queue text goes on as written; an empty one is the port's default destination.
    port = MakeCupsPort(std::string(binding->address), timeout_ms);
  } else {
    auto address = ParseSocketAddress(binding->address);
    if (!address) return MakeDeadPort(address.failure().why);
    port = MakeSocketPort(address->host, address->port, timeout_ms);
  }
  if (binding->reset.empty()) return port;
  return std::make_unique<SoftResetPort>(std::move(port), std::move(binding->reset));
}

// The words of a status byte that shows an error; empty when it shows none.
std::string ErrorWords(std::uint8_t status) {
  // The no-device bits must all be set to match. The tests run in this order and the first match
  // wins: a byte with both paper-out and time-out reads "out of paper".
  if ((status & kStatusNoDevice) == kStatusNoDevice) return "cannot be opened";
  if (status & kStatusPaperOut) return "out of paper";
  if (status & kStatusTimeout) return "time-out";
  if ((status & kStatusNotBusy) && !(status & kStatusSelected)) return "off-line";
  if (status & kStatusIoError) return "the printer reports an error";
  return {};
}

}  // namespace

// The name is compared after upper-casing: "lpt2" gives 1, while "LPT4" and "LPT01" give nothing.
std::optional<int> PortNumberNamed(std::string_view name) {
  const std::string upper = UpperCase(name);
  for (int port = 0; port < kPortCount; ++port)
    if (upper == "LPT" + std::to_string(port + 1)) return port;
  return std::nullopt;
}

std::string BoundValue(int port) {
  const std::string variable = "TINWEAVE_LPT" + std::to_string(port + 1);
  // Port 1 reads TINWEAVE_LPT2 and falls back to /dev/lp1. A variable that is set but empty yields
  // an empty binding, which CheckBinding refuses.
  return Environment(variable.c_str()).value_or("/dev/lp" + std::to_string(port));
}

std::string BindingText(int port) {
  // A number outside 0..2 is named bare, without looking at the environment.
  if (port < 0 || port >= kPortCount) return "port " + std::to_string(port);
  return "LPT" + std::to_string(port + 1) + " = " + BoundValue(port);
}

Status CheckBinding(std::string_view value, const PortFactories& extra) {
  // Parse failures are rewritten to name the whole binding as their subject.
  const auto failed = [value](const Failure& why) { return Failure{std::string(value), why.why}; };
  for (const auto& [prefix, make] : extra)
    if (value.starts_with(prefix)) return Ok();
  if (value.starts_with(kSocket) || value.starts_with(kCups)) {
    const bool cups = value.starts_with(kCups);
    auto binding = SplitReset(value, cups ? kCups : kSocket);
    if (!binding) return failed(binding.failure());
    // For cups: only the reset part is checked; any queue text is accepted.
    if (cups) return Ok();
    if (auto address = ParseSocketAddress(binding->address); !address)
      return failed(address.failure());
    return Ok();
  }
  if (value.starts_with(kFile)) {
    // "file:" alone is refused; any non-empty path passes unchecked.
    if (value.size() == kFile.size()) return failed({"", "cannot parse the binding (file:PATH)"});
    return Ok();
  }
  // Only absolute paths are accepted: "lp0" is refused.
  if (value.starts_with("/")) return Ok();
  return failed({"", "cannot parse the binding"});
}

StatusWords DescribeStatus(std::uint8_t status) {
  if (std::string words = ErrorWords(status); !words.empty()) return {std::move(words), false};
  // No error and a clear not-busy bit means busy.
  if (!(status & kStatusNotBusy)) return {"busy", false};
  return {"ready", true};
}

std::string StatusReason(std::uint8_t status) {
  return ErrorWords(status);
}

std::string PrinterPort::StateWords(std::uint8_t status) const {
  const StatusWords described = DescribeStatus(status);
  // A reason is attached only when the port is not ready, so an earlier failure's reason does not
  // trail "ready". It is also left out when it equals the words, which avoids "time-out:
  // time-out".
  const std::string reason = described.ready ? std::string() : Reason();
  if (reason.empty() || reason == described.words) return described.words;
  return described.words + ": " + reason;
}

std::unique_ptr<PrinterPort> OpenPrinterPort(const std::string& value, int timeout_ms,
                                             const PortFactories& extra) {
  IgnoreBrokenPipeSignal();
  const std::string_view v = value;
  for (const auto& [prefix, make] : extra)
    if (v.starts_with(prefix)) return make(value.substr(prefix.size()), timeout_ms);
  // A refused binding still gives a port, a dead one whose reason is the failure's text, so
  // callers always get something to use.
  if (Status checked = CheckBinding(v); !checked) return MakeDeadPort(checked.failure().why);
  if (v.starts_with(kSocket) || v.starts_with(kCups)) return OpenResetlessPort(v, timeout_ms);
  if (v.starts_with(kFile)) return MakeFilePort(value.substr(kFile.size()), timeout_ms);
  // Reached only for values starting with '/', since CheckBinding refused everything else.
  return MakeDevicePort(value, timeout_ms);
}

}  // namespace tw
