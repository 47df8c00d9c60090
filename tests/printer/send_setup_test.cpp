// The escape sequence of a setup: which codes go out, in which order, with which parameter.
// The dump file shows one line per code, so it checks the grouping as well as the bytes.
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "printer/code_tables.hpp"
#include "printer_fixture.hpp"
#include "worked_example.hpp"

namespace tw::test {
namespace {

// A named case. `change` edits the setup after the emulation has been stored, and `dump` is the
// expected dump text with its lines joined by "|".
struct SetupCase {
  const char* name;
  std::function<void(SetupRecord&)> change;
  Emulation emulation;
  std::string dump;  // one line per code, "|" between lines
};

// Turns a "|"-joined dump back into the dump file's form: each piece ends in CR LF, the last
// included. An empty string gives empty text rather than one blank line. For example, "27 80 |27
// 67 " becomes "27 80 \r\n27 67 \r\n".
std::string Lines(const std::string& joined) {
  std::string text;
  if (joined.empty()) return text;
  std::string line;
  // The loop also reads the terminating NUL, so the last piece is flushed before the break.
  for (const char* p = joined.c_str();; ++p) {
    if (*p == '|' || *p == '\0') {
      text += line + "\r\n";
      line.clear();
      if (*p == '\0') break;
    } else {
      line += *p;
    }
  }
  return text;
}

// Joins the worked example's lines with "|" so that Lines rebuilds the same dump the IBM case
// spells out by hand.
std::string WorkedExampleDump() {
  std::string joined;
  for (const std::string& line : worked_example::SetupLines())
    joined += (joined.empty() ? "" : "|") + line;
  return joined;
}

class SendSetupCases : public PrinterTest, public ::testing::WithParamInterface<SetupCase> {};

// The emulation is stored before `change` runs, and dumping starts only after both.
// SendSetup(false) leaves out the character set code, which only SendSetup(true) adds (see the
// charset test below).
TEST_P(SendSetupCases, SendsTheCodesOfTheSetup) {
  const SetupCase& c = GetParam();
  state.setup.emulation = Stored(c.emulation);
  c.change(state.setup);
  StartDump();
  EXPECT_TRUE(printer.SendSetup(false));
  EXPECT_EQ(DumpText(), Lines(c.dump));
}

// Between them these cases fix the edge rules: a parameter whose low byte is 255 goes out as 0,
// one whose low byte is 0 is not sent, a mode above six sends no mode code but still sends the
// font, and a negative mode sends nothing at all.
const SetupCase kCases[] = {
    {"EpsonWorkedExample", worked_example::Apply, Emulation::kEpson, WorkedExampleDump()},
    {"IbmWorkedExampleAddsSpacingOn", worked_example::Apply, Emulation::kIbm,
     "27 73 10 |27 107 2 |27 65 8 |27 50 |27 69 |27 78 3 |27 67 66 "},
    {"FontZeroInLetterQualitySendsZero", [](SetupRecord& s) { s.mode = 3, s.page_inches = 12; },
     Emulation::kEpson, "27 120 1 27 80 |27 107 0 |27 67 0 12 "},
    {"DefaultSetupSendsOnlyTheMode", [](SetupRecord&) {}, Emulation::kEpson, "27 120 0 27 80 "},
    {"DraftModeSendsNoFont", [](SetupRecord& s) { s.mode = 2, s.font = 3; }, Emulation::kEpson,
     "27 120 0 27 15 "},
    {"FontFiveSendsSix", [](SetupRecord& s) { s.mode = 6, s.font = 5; }, Emulation::kEpson,
     "27 120 1 27 80 27 112 1 |27 107 6 "},
    {"EveryEffectInOrder",
     [](SetupRecord& s) {
       // The chained assignment sets all six effects to 1. The expected dump fixes their order:
       // subscript, superscript, emphasized, double strike, double height, double width.
       s.subscript = s.superscript = s.emphasized = s.double_strike = s.double_height =
           s.double_width = 1;
     },
     Emulation::kIbm, "27 73 0 |27 83 1 |27 83 0 |27 69 |27 71 |27 91 64 4 0 0 0 34 1 |27 87 1 "},
    {"ParameterLowByte255ReachesThePrinterAsZero",
     [](SetupRecord& s) { s.skip_perforation = 255, s.page_lines = 255; }, Emulation::kEpson,
     "27 120 0 27 80 |27 78 0 |27 67 0 "},
    {"ParameterLowByteZeroIsNotSent", [](SetupRecord& s) { s.page_lines = 256; }, Emulation::kEpson,
     "27 120 0 27 80 |27 67 "},
    {"BothPageLengthsLinesFirst", [](SetupRecord& s) { s.page_lines = 66, s.page_inches = 12; },
     Emulation::kEpson, "27 120 0 27 80 |27 67 66 |27 67 0 12 "},
    {"ModeAboveSixSendsNoModeButTheFont", [](SetupRecord& s) { s.mode = 7, s.font = 1; },
     Emulation::kEpson, "27 107 1 "},
    {"NegativeModeSendsNothing", [](SetupRecord& s) { s.mode = -1, s.font = 1; }, Emulation::kEpson,
     ""},
};

// Each instance is named by its case's name, so the names in kCases must be unique and valid as
// test names.
INSTANTIATE_TEST_SUITE_P(Printer, SendSetupCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With every custom code zeroed, no code bytes go out, only parameters. Emphasized adds nothing
// because it has none.
TEST_F(PrinterTest, EmptyCustomCodesSendOnlyTheirParameter) {
  std::memset(&state.config.custom_codes, 0, sizeof state.config.custom_codes);
  state.setup.emulation = Stored(Emulation::kCustom);
  state.setup.mode = 4;
  state.setup.emphasized = 1;
  state.setup.feed_amount = 8;
  ASSERT_TRUE(printer.SendSetup(false));
  EXPECT_EQ(Sent(), (std::vector<std::uint8_t>{0, 8}));  // font 0 as 0, feed amount 8
}

// Each case clears port 0 first, so Sent() holds the bytes of that one call. With initialisation
// the charset code always comes before the mode code.
TEST_F(PrinterTest, CharsetCodeOnlyWithInitialisationAndBeforeTheMode) {
  struct {
    Emulation emulation;
    std::int16_t char_set;
    std::vector<std::uint8_t> expected;
  } cases[] = {
      {Emulation::kEpson, 0, {27, 7, 27, 120, 0, 27, 80}},       // set 0 sends kCharset2
      {Emulation::kEpson, 1, {27, 116, 0, 27, 120, 0, 27, 80}},  // set 1 sends kCharset1
      {Emulation::kIbm, 0, {27, 6, 27, 73, 0}},
      {Emulation::kIbm, 1, {27, 7, 27, 73, 0}},
  };
  for (const auto& c : cases) {
    ports.bytes[0].clear();
    state.setup.emulation = Stored(c.emulation);
    state.setup.char_set = c.char_set;
    EXPECT_TRUE(printer.SendSetup(true));
    EXPECT_EQ(Sent(), c.expected) << "emulation " << Stored(c.emulation) << " set " << c.char_set;
  }
  // The setup is still IBM with set 1 from the last case. Without initialisation only the mode
  // code 27 73 0 is sent.
  ports.bytes[0].clear();
  ASSERT_TRUE(printer.SendSetup(false));
  EXPECT_EQ(Sent(), (std::vector<std::uint8_t>{27, 73, 0}));
}

// The port is read from the setup at each send: the form feed (12) goes to port 2, the bell (7) to
// port 1, and port 0 gets nothing.
TEST_F(PrinterTest, BytesGoToThePortOfTheSetup) {
  state.setup.port = 2;
  ASSERT_TRUE(printer.SendFormFeed());
  state.setup.port = 1;
  printer.Bell();
  EXPECT_EQ(ports.bytes[2], (std::vector<std::uint8_t>{12}));
  EXPECT_EQ(ports.bytes[1], (std::vector<std::uint8_t>{7}));
  EXPECT_TRUE(ports.bytes[0].empty());
}

}  // namespace
}  // namespace tw::test
