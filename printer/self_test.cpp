#include "printer/self_test.hpp"

#include <string>

#include "printer/code_tables.hpp"
#include "printer/display_names.hpp"
#include "printer/program_state.hpp"
#include "printer/records.hpp"

namespace tw {
namespace {

constexpr int kPauseMs = 3000;
constexpr const char* kLineEnd = "\n\r";

// The effect switches a sample line turns on; everything not named is off.
struct Effects {
  bool subscript = false;
  bool superscript = false;
  bool emphasized = false;
  bool double_strike = false;
  bool double_height = false;
  bool double_width = false;
};

class Page {
 public:
  Page(Printer& printer, Clock& clock) : printer_(printer), clock_(clock) {}

  // Sets mode, font and effects on the current setup and sends its sequence.
  void Setup(std::int16_t mode, std::int16_t font, Effects effects = {}) {
    SetupRecord& s = printer_.state().setup;
    s.mode = mode;
    s.font = font;
    s.subscript = effects.subscript;
    s.superscript = effects.superscript;
    s.emphasized = effects.emphasized;
    s.double_strike = effects.double_strike;
    s.double_height = effects.double_height;
    s.double_width = effects.double_width;
    IgnoreResult(printer_.SendSetup(false), "without an initialisation nothing can fail");
  }
  void Send(std::string_view text) { printer_.SendCode(text); }
  void Send(const EscapeCode& code) { printer_.SendCode(code); }
  // No pause once a byte failed: the page is abandoned and the user is waiting to hear it.
  void Pause() {
    if (!printer_.Failed()) clock_.Wait(kPauseMs);
  }

 private:
  Printer& printer_;
  Clock& clock_;
};

void PrintPage(Page& page, SetupRecord& s) {
  for (std::int16_t mode = 0; mode <= 2; ++mode) {
    page.Setup(mode, s.font);
    page.Send(ModeName(mode));
    page.Send(kLineEnd);
  }
  page.Send(kLineEnd);
  // The font is not reset between the modes: the name lines of modes 4 to 6 come out in
  // the last font.
  for (std::int16_t mode = 3; mode <= 6; ++mode) {
    page.Setup(mode, s.font);
    page.Send(ModeName(mode));
    page.Send(kLineEnd);
    for (std::int16_t font = 0; font <= 5; ++font) {
      page.Setup(mode, font);
      page.Send("    ");
      page.Send(FontName(font));
      page.Send(kLineEnd);
    }
    page.Send(kLineEnd);
  }
  page.Pause();

  page.Setup(0, 0, {.emphasized = true, .double_strike = true});
  page.Send("DRAFT 10 with Double Strike and Emphasized\n\r");
  s.double_strike = s.emphasized = 0;
  page.Send(kEmphasizedOff);
  page.Send(kDoubleStrikeOff);
  page.Pause();

  page.Setup(1, 0, {.subscript = true, .double_strike = true});
  page.Send("DRAFT 12 with Double Strike and Subscript\n\r");
  s.subscript = s.double_strike = 0;
  page.Send(kScriptOff);
  page.Send(kDoubleStrikeOff);

  page.Setup(3, 4, {.superscript = true, .emphasized = true});
  page.Send("LETTER 10 Using Script Font with Emphasized and Superscript\n\r");
  s.superscript = s.emphasized = 0;
  page.Send(kScriptOff);
  page.Send(kEmphasizedOff);
  page.Pause();

  page.Setup(6, 0, {.emphasized = true});
  page.Send("LETTER Proportional Using Default Font with Emphasized (laser printer quality)\n\r");
  s.emphasized = 0;
  page.Send(kEmphasizedOff);

  s.feed_amount = 7;
  page.Setup(5, 2, {.subscript = true, .emphasized = true});
  page.Send("This is an example of very small and compressed print.\n\r");
  page.Send("By using several options together you can create\n\r");
  page.Send("thousands of different type faces and special effects.\n\r");
  page.Send("This example uses LETTER 17, courier font, subscript\n\r");
  page.Send("and emphasized ON, with line spacing of 7/60th of an inch.\n\r");
  s.subscript = s.emphasized = 0;
  s.feed_amount = 13;
  page.Send(kScriptOff);
  page.Send(kEmphasizedOff);
  page.Send("\n\n\r");
  page.Pause();

  page.Setup(0, 0, {.double_width = true});  // sends the line spacing 13
  s.feed_amount = 12;
  page.Send("DRAFT 10 with Double Wide\n\r");
  s.double_width = 0;
  page.Send(kDoubleWidthOff);
  page.Pause();

  // The spacing 12 is the default and is not sent: the printer keeps 13 from here on.
  page.Setup(4, 5, {.double_width = true});
  page.Send("LETTER 12 using Bold PS Font with Double Wide\n\n\r");
  s.double_width = 0;
  page.Send(kDoubleWidthOff);
  page.Pause();

  // Double height stays on for the rest of the page; no off code follows it.
  page.Setup(2, 0, {.double_height = true});
  page.Send("DRAFT 17 with Double Height\n\r");
  page.Pause();
  page.Setup(6, 1, {.double_height = true});
  page.Send("LETTER Proportional Using Sans Serif Font with Double Height\n\r");
  page.Pause();
  page.Setup(5, 4, {.double_height = true, .double_width = true});
  page.Send("LETTER 17 script with Double Wide & Height\n\r");
  page.Pause();
  page.Setup(3, 0, {.double_height = true, .double_width = true});
  page.Send("LETTER 10 with Double Wide & Height\n\r");
  page.Pause();
}

}  // namespace

Status SelfTest(Printer& printer) {
  UserDialogs& dialogs = printer.dialogs();
  SetupRecord& setup = printer.state().setup;
  const SetupRecord saved = setup;
  // The test uses the user's emulation and port with every other setting at its default;
  // a retry starts again from there.
  const auto send = [&] {
    CopySettings(setup, kDefaultSetup);
    setup.emulation = saved.emulation;
    setup.port = saved.port;
    if (Status ready = printer.SendSetup(true); !ready) return ready;
    dialogs.ShowNotice("Printing Self Test...");
    Page page(printer, printer.clock());
    PrintPage(page, setup);
    printer.PutByte(12);
    dialogs.RemoveNotice();
    return Ok();
  };
  // The settings come back either way.
  Status printed = printer.SendJob("Tinweave: self test", true, send);
  CopySettings(setup, saved);
  return printed;
}

}  // namespace tw
