/*
 * Checks ParseSwitches against a table of argument lists, comparing the text_display and dump_mode
 * flags it returns. The cases show that only the first two arguments count, that case is ignored,
 * and that only the exact switches "-T" and "-D" set anything.
 */
#include <vector>

#include <gtest/gtest.h>

#include "app/switches.hpp"

namespace tw {
namespace {

TEST(Switches, OnlyTheFirstTwoArgumentsAndOnlyExactSwitches) {
  struct {
    std::vector<const char*> args;
    bool text, dump;
  } cases[] = {
      {{}, false, false},
      {{"-T"}, true, false},
      {{"-t"}, true, false},
      {{"-d", "-t"}, true, true},
      {{"-T", "-D"}, true, true},
      {{"-D", "-T"}, true, true},
      {{"office", "-D"}, false, true},
      {{"a", "b", "-T"}, false, false},
      {{"-TD"}, false, false},
      {{"-T1"}, false, false},
      {{"/T"}, false, false},
      {{"-T       x"}, false, false},  // nine characters and more are cut to eight
  };
  for (const auto& c : cases) {
    // A program name goes first so the case's arguments start at argv[1], as on a real command
    // line.
    std::vector<const char*> argv{"tinweave"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const Switches s = ParseSwitches(static_cast<int>(argv.size()), argv.data());
    std::string joined;
    // The joined arguments label each failure, so the failing case can be told apart.
    for (const char* a : c.args) joined += std::string(a) + " ";
    EXPECT_EQ(s.text_display, c.text) << joined;
    EXPECT_EQ(s.dump_mode, c.dump) << joined;
  }
}

}  // namespace
}  // namespace tw
