#include "app/switches.hpp"

#include <string>
#include <string_view>

#include "platform/ascii.hpp"

namespace tw {
namespace {

// An argument as the switch test sees it: at most 8 characters, upper case.
std::string Slot(const char* argument) {
  std::string_view text = argument ? argument : "";
  return UpperCase(text.substr(0, 8));
}

}  // namespace

Switches ParseSwitches(int argc, const char* const* argv) {
  Switches switches;
  for (int i = 1; i < argc && i <= 2; ++i) {
    const std::string slot = Slot(argv[i]);
    if (slot == "-T") switches.text_display = true;
    if (slot == "-D") switches.dump_mode = true;
  }
  return switches;
}

}  // namespace tw
