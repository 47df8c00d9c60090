// The self-test page, byte for byte, against a stream built here from the steps of the
// page: each sample line's setup, its text and the codes that end its effects.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "printer/code_tables.hpp"
#include "printer/self_test.hpp"
#include "printer_fixture.hpp"

namespace tw::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each flag set to true makes Setup add the matching "on" code. Setup adds them in a fixed order:
// subscript, superscript, emphasized, double strike, double height, double width.
struct Fx {
  bool sub = false, sup = false, emph = false, strike = false, tall = false, wide = false;
};

// Builds the expected stream into bytes from one code table. ibm_ adds the extra bytes that follow
// a line-spacing code.
class ExpectedPage {
 public:
  explicit ExpectedPage(const CodeTable& table, bool ibm) : table_(table), ibm_(ibm) {}

  void Code(int entry) { Raw(table_.codes[entry]); }
  void Raw(const EscapeCode& code) {
    for (std::uint8_t b : code.bytes) {
      // A zero ends the stored command. A stored 255 goes out as 0: for example, {27, 120, 255,
      // 27, 80} sends 27 120 0 27 80, the line the dump test expects.
      if (b == 0) break;
      bytes.push_back(b == 255 ? 0 : b);
    }
  }
  void Text(const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
  // What a setup with these settings sends (page lengths at their defaults).
  void Setup(int mode, int font, Fx fx = {}, int feed = 12) {
    Code(mode);
    // Only modes 3 to 6 send a font, as the font select code plus one byte. Font 5 goes out as 6
    // and the others as their own number.
    if (mode > 2) {
      Code(kFontSelect);
      bytes.push_back(static_cast<std::uint8_t>(font == 5 ? 6 : font));
    }
    // The default feed of 12 sends nothing. Any other feed sends the line-spacing code and the
    // amount, and IBM adds two more bytes after them.
    if (feed != 12) {
      Code(kLineSpacing);
      bytes.push_back(static_cast<std::uint8_t>(feed));
      if (ibm_) Text("\x1b\x32");
    }
    if (fx.sub) Code(kSubscriptOn);
    if (fx.sup) Code(kSuperscriptOn);
    if (fx.emph) Code(kEmphasizedOn);
    if (fx.strike) Code(kDoubleStrikeOn);
    if (fx.tall) Code(kDoubleHeightOn);
    if (fx.wide) Code(kDoubleWidthOn);
  }

  Bytes bytes;

 private:
  const CodeTable& table_;
  bool ibm_;
};

Bytes BuildPage(const CodeTable& table, bool ibm) {
  const char* modes[] = {
      "Draft Quality 10 Characters per Inch",  "Draft Quality 12 Characters per Inch",
      "Draft Quality 17 Characters per Inch",  "Letter Quality 10 Characters per Inch",
      "Letter Quality 12 Characters per Inch", "Letter Quality 17 Characters per Inch",
      "Letter Quality Proportional Spacing"};
  const char* fonts[] = {"Default Font",  "Sans Serif Font", "Courier Font",
                         "Prestige Font", "Script Font",     "Bold Postscript Font"};
  ExpectedPage p(table, ibm);
  // The page opens with the second character-set code and the default mode, whatever the user's
  // setup holds.
  p.Code(kCharset2);  // initialisation: the first character set
  p.Setup(0, 0);
  for (int mode = 0; mode <= 2; ++mode) {
    p.Setup(mode, 0);
    p.Text(std::string(modes[mode]) + "\n\r");
  }
  p.Text("\n\r");
  // font carries over between modes. The first letter-quality heading uses font 0, and each later
  // heading uses font 5 from the loop before, so the mode 4 heading is Setup(4, 5).
  int font = 0;
  for (int mode = 3; mode <= 6; ++mode) {
    p.Setup(mode, font);
    p.Text(std::string(modes[mode]) + "\n\r");
    for (font = 0; font <= 5; ++font) {
      p.Setup(mode, font);
      p.Text(std::string("    ") + fonts[font] + "\n\r");
    }
    // The inner loop leaves font at 6, one past the last font, so it is set back to 5.
    font = 5;
    p.Text("\n\r");
  }
  p.Setup(0, 0, {.emph = true, .strike = true});
  p.Text("DRAFT 10 with Double Strike and Emphasized\n\r");
  // After each effect sample, the codes that switch its effects off are sent raw. kScriptOff ends
  // both subscript and superscript.
  p.Raw(kEmphasizedOff), p.Raw(kDoubleStrikeOff);
  p.Setup(1, 0, {.sub = true, .strike = true});
  p.Text("DRAFT 12 with Double Strike and Subscript\n\r");
  p.Raw(kScriptOff), p.Raw(kDoubleStrikeOff);
  p.Setup(3, 4, {.sup = true, .emph = true});
  p.Text("LETTER 10 Using Script Font with Emphasized and Superscript\n\r");
  p.Raw(kScriptOff), p.Raw(kEmphasizedOff);
  p.Setup(6, 0, {.emph = true});
  p.Text("LETTER Proportional Using Default Font with Emphasized (laser printer quality)\n\r");
  p.Raw(kEmphasizedOff);
  p.Setup(5, 2, {.sub = true, .emph = true}, 7);
  p.Text("This is an example of very small and compressed print.\n\r");
  p.Text("By using several options together you can create\n\r");
  p.Text("thousands of different type faces and special effects.\n\r");
  p.Text("This example uses LETTER 17, courier font, subscript\n\r");
  p.Text("and emphasized ON, with line spacing of 7/60th of an inch.\n\r");
  p.Raw(kScriptOff), p.Raw(kEmphasizedOff);
  p.Text("\n\n\r");
  p.Setup(0, 0, {.wide = true}, 13);
  p.Text("DRAFT 10 with Double Wide\n\r");
  p.Raw(kDoubleWidthOff);
  p.Setup(4, 5, {.wide = true});
  p.Text("LETTER 12 using Bold PS Font with Double Wide\n\n\r");
  p.Raw(kDoubleWidthOff);
  p.Setup(2, 0, {.tall = true});
  p.Text("DRAFT 17 with Double Height\n\r");
  p.Setup(6, 1, {.tall = true});
  p.Text("LETTER Proportional Using Sans Serif Font with Double Height\n\r");
  p.Setup(5, 4, {.tall = true, .wide = true});
  p.Text("LETTER 17 script with Double Wide & Height\n\r");
  p.Setup(3, 0, {.tall = true, .wide = true});
  p.Text("LETTER 10 with Double Wide & Height\n\r");
  // The page ends with 12, the byte SendFormFeed sends.
  p.bytes.push_back(12);
  return p.bytes;
}

class SelfTestTest : public PrinterTest {
 protected:
  // A user setup with everything switched on, which the page must not show.
  void UserSetup(Emulation emulation) {
    state.setup.emulation = Stored(emulation);
    // Port 1 sends the page to ports.bytes[1], which is why Sent(0) must stay empty.
    state.setup.port = 1;
    state.setup.mode = 6, state.setup.font = 3, state.setup.char_set = 1;
    state.setup.emphasized = state.setup.subscript = 1;
    state.setup.page_lines = 70, state.setup.feed_amount = 9;
  }
};

TEST_F(SelfTestTest, PagesForEpsonAndIbmAndTheUserSettingsGivenBack) {
  for (Emulation emulation : {Emulation::kEpson, Emulation::kIbm}) {
    // The recorders are shared by both passes of the loop, so they are cleared before each
    // emulation.
    ports.bytes[1].clear();
    clock.waits.clear();
    dialogs.notices.clear();
    UserSetup(emulation);
    const SetupRecord before = state.setup;
    EXPECT_TRUE(SelfTest(printer));
    // The page is built from the emulation's table alone, so none of the user's settings may show
    // up in it.
    EXPECT_EQ(Sent(1), BuildPage(*TableOf(emulation, state.config), emulation == Emulation::kIbm))
        << Stored(emulation);
    EXPECT_TRUE(Sent(0).empty());
    EXPECT_EQ(BytesOf(state.setup), BytesOf(before));
    // The 4-second initialisation and ten pauses of three seconds.
    EXPECT_EQ(clock.TotalWaited(), 4000 + 10 * 3000);
    EXPECT_EQ(dialogs.notices,
              (std::vector<std::string>{"   Initializing Printer...", "Printing Self Test..."}));
  }
}

TEST_F(SelfTestTest, CancelAtThePortErrorPrintsNothingAndGivesTheSettingsBack) {
  UserSetup(Emulation::kEpson);
  const SetupRecord before = state.setup;
  // Both 0x80 and 0x08 count as errors in the status test, so 0x88 is in error too. Port 1 is
  // named LPT2 in the failure.
  ports.status = 0x88;
  dialogs.answers = {Answer::kCancel};
  const Status printed = SelfTest(printer);
  ASSERT_FALSE(printed) << "reported as printed";
  EXPECT_EQ(printed.failure().what, "LPT2 = fake");
  EXPECT_TRUE(Sent(1).empty());
  EXPECT_EQ(BytesOf(state.setup), BytesOf(before));
  // Only the first notice appears, because printing never started.
  EXPECT_EQ(dialogs.notices, (std::vector<std::string>{"   Initializing Printer..."}));
}

TEST_F(SelfTestTest, DumpHoldsOneLinePerCode) {
  StartDump();
  ASSERT_TRUE(SelfTest(printer));
  const std::string dump = DumpText();
  // The first lines: the character set, the default mode, then the first sample.
  EXPECT_TRUE(dump.starts_with("27 7 \r\n27 120 0 27 80 \r\n27 120 0 27 80 \r\n68 114 97 "));
  EXPECT_TRUE(dump.ends_with("10 13 \r\n12 "));
}

}  // namespace
}  // namespace tw::test
