// The command line: "-T" (text display) and "-D" (dump mode), in either case, and only as
// the first or the second argument; everything else is ignored.
#pragma once

namespace tw {

struct Switches {
  bool text_display = false;
  bool dump_mode = false;
};

Switches ParseSwitches(int argc, const char* const* argv);

}  // namespace tw
