// send writes what the interactive program's "Initialize Printer and Exit" sends for the
// same setup, byte for byte, dump file included: both run as built, in a temporary
// configuration directory whose default setup is the one under test.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "printer/code_tables.hpp"
#include "pty_terminal.hpp"
#include "run_program.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

// An IBM setup that turns on every attribute and moves each numeric field off the built-in value,
// so a field handled differently by send and by the interactive program shows up as a byte
// difference.
SetupRecord EverythingOnIbm() {
  SetupRecord setup = BuiltinSetup();
  setup.emulation = Stored(Emulation::kIbm);
  setup.mode = 6;
  setup.font = 5;
  setup.char_set = 1;
  setup.subscript = setup.superscript = setup.emphasized = 1;
  setup.double_strike = setup.double_height = setup.double_width = 1;
  setup.skip_perforation = 2;
  setup.page_inches = 12;
  setup.feed_amount = 10;
  return setup;
}

TEST(SendMatchesInteractive, SameBytesAndDumpAsInitializeAndExit) {
  SetupRecord office;
  {
    // The fixture is a raw record image; the size check keeps memcpy from reading past the file or
    // leaving part of the record unfilled.
    const auto bytes = ReadBytes(std::string(TINWEAVE_CLI_FIXTURES) + "/office.tw");
    ASSERT_EQ(bytes.size(), sizeof office);
    std::memcpy(&office, bytes.data(), sizeof office);
  }
  const struct {
    const char* name;
    SetupRecord setup;
  } cases[] = {{"office", office}, {"ibmall", EverythingOnIbm()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ConfigRecord config = BuiltinConfig();
    // Naming the case as the default setup lets both runs pick up the .tw file written beside it
    // without naming a setup.
    SetFieldText(config.default_setup, c.name);
    WriteBytes(dir / "tinweave.cfg", BytesOf(config));
    WriteBytes(dir / (std::string(c.name) + ".tw"), BytesOf(c.setup));

    PtyTerminal term(80, 25);
    ASSERT_TRUE(term.Spawn(TINWEAVE_BINARY, {"-T", "-D"},
                           {"TINWEAVE=" + dir.path(), "TINWEAVE_LPT1=file:" + (dir / "interactive"),
                            "DISPLAY=", "WAYLAND_DISPLAY="}));
    ASSERT_TRUE(term.WaitForText("Printer Emulation :")) << term.Screen();
    term.Char('i', VTERM_MOD_ALT);  // Initialize Printer and Exit
    ASSERT_TRUE(term.WaitExit(15000).has_value()) << term.Screen();
    const auto interactive_dump = ReadBytes(dir / "twdump.dat");
    // Removed so the later comparison sees only what send wrote; otherwise a send that writes no
    // dump would still match.
    std::filesystem::remove(dir / "twdump.dat");

    // Each run prints to its own file in the same directory, so the two outputs can be compared.
    const Ran ran = RunProgram(TINWEAVE_BINARY, {"send", "--dump"},
                               {"TINWEAVE=" + dir.path(), "TINWEAVE_LPT1=file:" + (dir / "send")});
    EXPECT_EQ(ran.status, 0) << ran.err;
    // Guards against two empty printer files comparing equal.
    ASSERT_FALSE(ReadBytes(dir / "interactive").empty());
    EXPECT_EQ(ReadBytes(dir / "send"), ReadBytes(dir / "interactive"));
    EXPECT_EQ(ReadBytes(dir / "twdump.dat"), interactive_dump);
  }
}

}  // namespace
}  // namespace tw::test
