// The printer ports LPT1..LPT3 and what each is bound to: the one place that knows their
// names, how TINWEAVE_LPTn binds them, what a binding may say, and the words for a port's
// state. The interactive program's printer service and the commands both go through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer_port.hpp"
#include "platform/result.hpp"

namespace tw {

// The printer numbers 0..2 are LPT1..LPT3.
constexpr int kPortCount = 3;

// "LPT1".."LPT3", in any case, as the port number 0..2; nothing for any other text.
std::optional<int> PortNumberNamed(std::string_view name);

// What port 0..2 is bound to: the value of TINWEAVE_LPTn, or /dev/lp0../dev/lp2 when unset.
std::string BoundValue(int port);
// The port named with its binding, as every message names a port: "LPT1 = /dev/lp0".
std::string BindingText(int port);

// Whether OpenPrinterPort can understand a binding, before anything is opened: an absolute
// device path, file:PATH, socket://HOST[:PORT] or cups:[QUEUE] (the last two optionally
// with ?reset=B,B,...), or a binding that starts with a prefix of `extra`, which its own
// factory judges when it opens. The failure names the binding and what is wrong with it.
Status CheckBinding(std::string_view value, const PortFactories& extra = {});

// The status byte in words: "ready", "busy", "out of paper", "off-line", "cannot be
// opened", "time-out", "the printer reports an error"; `ready` when the printer takes bytes
// (no error, not busy).
struct StatusWords {
  std::string words;
  bool ready = false;
  bool operator==(const StatusWords&) const = default;
};
StatusWords DescribeStatus(std::uint8_t status);

}  // namespace tw
