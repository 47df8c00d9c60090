// The printer buttons as the user presses them, after settings chosen through the menus.
#include <string>

#include <gtest/gtest.h>

#include "program_fixture.hpp"
#include "worked_example.hpp"

namespace tw::test {
namespace {

using kit::Key;

// Drives the text front end by keys only: Choose presses Alt with a menu's letter, then types an
// item's letter. Number fills an item of the 'p' menu and ends with Alt+O, the OK caption's
// accelerator. The tests type answers to boxes that appear only later, so the keys are queued
// until Run plays them.
class PrinterButtonsTest : public ProgramTest {
 protected:
  // -D is added only for the test that reads twdump.dat once the program is gone.
  void StartText(bool dump = false) {
    WriteConfig();
    ASSERT_TRUE(
        Start(dump ? std::vector<const char*>{"-T", "-D"} : std::vector<const char*>{"-T"}));
  }
  void Choose(char menu, char item) {
    text.Alt(menu);
    text.TypeChar(item);
  }
  void Number(char item, const char* value) {
    Choose('p', item);
    text.Type(value);
    text.Alt('o');
  }
  // LQ 12, Courier, Emphasized, feed 8, skip 3, 66 lines.
  void ChooseWorkedExample() {
    Choose('m', '5');
    Choose('o', '3');
    Choose('e', '1');
    Number('3', "8");
    Number('4', "3");
    Number('1', "66");
  }
};

// The worked example is chosen first so Initialize sends its setup. Run returning false means the
// program ended, and port 0 (LPT1) was initialized once.
TEST_F(PrinterButtonsTest, InitializeAndExitSendsCharsetSetupAndBellThenEnds) {
  StartText(true);
  ChooseWorkedExample();
  text.Alt('i');
  EXPECT_FALSE(Run());  // the program ended
  EXPECT_FALSE(text.Starved());
  EXPECT_EQ(Sent(), worked_example::InitializeAndExitBytes());
  EXPECT_EQ(ports.initialized, (std::vector<int>{0}));
  program.reset();  // closes the dump
  const auto dump = ReadBytes(dir / "twdump.dat");
  EXPECT_EQ(std::string(dump.begin(), dump.end()), worked_example::InitializeAndExitDump());
}

// With LPT2 chosen, everything goes to port index 1: line feed sends 10 and 13, form feed sends
// 12, and Reset sends no byte but initializes that port once.
TEST_F(PrinterButtonsTest, LineFeedFormFeedAndResetGoToThePortOfTheSetup) {
  StartText();
  Choose('c', '2');  // LPT2
  text.Alt('l');
  text.Alt('s');
  text.Alt('r');
  EXPECT_TRUE(Run());
  EXPECT_EQ(Sent(1), (std::vector<std::uint8_t>{10, 13, 12}));
  EXPECT_EQ(ports.initialized, (std::vector<int>{1}));
  EXPECT_EQ(clock.TotalWaited(), 4000);
  EXPECT_TRUE(text.EverShowed("Initializing Printer..."));
}

// Retry initializes the port again and meets the same status, so it is initialized twice. After
// Cancel, the main window is in front and nothing was sent.
TEST_F(PrinterButtonsTest, PortErrorRetryThenCancelStaysAndSendsNothing) {
  StartText();
  ports.status = 0x09;
  text.Alt('i');
  text.Alt('r');  // Retry
  text.Alt('c');  // Cancel
  EXPECT_TRUE(Run());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ports.initialized.size(), 2u);
  EXPECT_TRUE(text.EverShowed("Hardware error detected on printer port LPT1."));
  EXPECT_EQ(program->windows()->Front(), program->main_window());
}

// The error is seen at the first check only; at Retry the setup goes out, ending with the bell
// (7), and the program ends.
TEST_F(PrinterButtonsTest, PortErrorRetryThatSucceedsEndsTheProgram) {
  StartText();
  ports.statuses = {0x20};
  text.Alt('i');
  text.Alt('r');
  EXPECT_FALSE(Run());
  EXPECT_EQ(Sent().back(), 7);
}

// The kit's close from Esc is answered by RunModal as Cancel, since this box has a Cancel button.
TEST_F(PrinterButtonsTest, EscapeInThePortErrorBoxIsCancel) {
  StartText();
  ports.status = 0x09;
  text.Alt('i');
  text.PressKey(Key::kEscape);
  EXPECT_TRUE(Run());
  EXPECT_FALSE(text.Starved());
  EXPECT_TRUE(Sent().empty());
}

// A print queue refuses the job only when the action ends, after the status looked fine.
TEST_F(PrinterButtonsTest, RefusedJobShowsThePortErrorAndDoesNotEndTheProgram) {
  StartText();
  // The refusal comes only as each job ends; the fake port's reason follows its name in the box,
  // and the form feed's job is refused too, so two jobs end.
  ports.end_job_status = kStatusIoError;
  ports.reason = "Closed for the night";
  text.Alt('i');
  text.Alt('c');  // Cancel
  text.Alt('s');  // a form feed, refused as well
  text.Alt('c');
  EXPECT_TRUE(Run());
  EXPECT_FALSE(text.Starved());
  EXPECT_TRUE(text.EverShowed("Hardware error detected on printer port LPT1."));
  EXPECT_TRUE(text.EverShowed("LPT1 = fake: Closed for the night"));
  EXPECT_EQ(program->windows()->Front(), program->main_window());
  EXPECT_EQ(ports.ended_jobs, 2);
}

// Only the first job's end is refused: Retry opens a second job, initializes again and sends the
// setup with the bell.
TEST_F(PrinterButtonsTest, RetryAfterARefusedJobSendsTheSetupAgainAsANewJobThenEnds) {
  StartText();
  ports.end_job_statuses = {kStatusIoError};
  text.Alt('i');
  text.Alt('r');  // Retry
  EXPECT_FALSE(Run());
  EXPECT_FALSE(text.Starved());
  EXPECT_EQ(ports.jobs.size(), 2u);
  EXPECT_EQ(ports.ended_jobs, 2);
  EXPECT_EQ(ports.initialized.size(), 2u);
  EXPECT_EQ(Sent().back(), 7);
}

TEST_F(PrinterButtonsTest, ByteThatDoesNotGoOutKeepsTheProgramAndRetrySendsItAllAgain) {
  StartText();
  ports.reason = "Connection reset by peer";
  ports.print_statuses = {kStatusReady, kStatusReady, kStatusReady, kStatusIoError};
  text.Alt('i');
  text.Alt('c');  // Cancel: the program goes on
  EXPECT_TRUE(Run());
  EXPECT_TRUE(text.EverShowed("Hardware error detected on printer port LPT1."));
  EXPECT_TRUE(text.EverShowed("LPT1 = fake: Connection reset by peer"));
  EXPECT_EQ(Sent(), (std::vector<std::uint8_t>{27, 7, 27}));

  // Cleared so Sent() holds only the second press. Its first byte fails and nothing goes out, then
  // Retry sends the setup from its start, and the bell ends the program. Three attempts mean three
  // initializations.
  ports.bytes[0].clear();
  ports.print_statuses = {kStatusIoError};
  text.Alt('i');
  text.Alt('r');        // Retry
  EXPECT_FALSE(Run());  // sent again whole, then the program ended
  EXPECT_EQ(Sent(), (std::vector<std::uint8_t>{27, 7, 27, 120, 0, 27, 80, 7}));
  EXPECT_EQ(ports.initialized.size(), 3u);
}

TEST_F(PrinterButtonsTest, SetupWithAPortOutsideLpt1ToLpt3NamesItAndSendsNothing) {
  // port + 1 is computed unsigned, so 3 is named "port 4" and 0x8000 "port 32769", while the setup
  // stores the value cast to int16.
  for (std::uint16_t port : {3, 0x8000}) {
    SCOPED_TRACE(port);
    // Numbered as LPT1..LPT3 are, from 1: stored 3 is the fourth port.
    const std::string number = std::to_string(port + 1);
    const std::string name = "port " + number;
    ConfigRecord config = BuiltinConfig();
    SetFieldText(config.default_setup, "odd");
    WriteConfig(config);
    SetupRecord setup = BuiltinSetup();
    setup.port = static_cast<std::int16_t>(port);
    WriteSetup("odd.tw", setup);
    ASSERT_TRUE(Start({"-T"}));
    EXPECT_TRUE(Shows("Using: " + name)) << ScreenText();
    text.Alt('i');
    text.Alt('c');  // Cancel
    EXPECT_TRUE(Run());
    EXPECT_TRUE(text.EverShowed("Hardware error detected on printer port " + number + "."));
    EXPECT_TRUE(text.EverShowed(name + ": no such port"));
    for (const auto& sent : ports.bytes) EXPECT_TRUE(sent.empty());
    program.reset();
  }
}

TEST_F(PrinterButtonsTest, SelfTestFromTheMenuRestoresTheStatusAndTheRecord) {
  StartText();
  // Emphasized is set first, so the test can see the self test leave both the setup record and the
  // status line as they were.
  Choose('e', '1');
  Choose('c', '3');
  EXPECT_TRUE(Run());
  EXPECT_EQ(state.setup.emphasized, 1);
  EXPECT_TRUE(Shows("Emphasized :    ON "));
  EXPECT_TRUE(text.EverShowed("Printing Self Test..."));
  EXPECT_EQ(Sent().back(), 12);
  EXPECT_EQ(clock.TotalWaited(), 34000);
}

}  // namespace
}  // namespace tw::test
