// The printer buttons as the user presses them, after settings chosen through the menus.
#include <string>

#include <gtest/gtest.h>

#include "program_fixture.hpp"
#include "worked_example.hpp"

namespace tw::test {
namespace {

using kit::Key;

class PrinterButtonsTest : public ProgramTest {
 protected:
  void StartText(bool dump = false) {
    WriteConfig();
    ASSERT_TRUE(Start(dump ? std::vector<const char*>{"-T", "-D"} : std::vector<const char*>{"-T"}));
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
  EXPECT_EQ(program->windows()->Front(), main_window);
}

TEST_F(PrinterButtonsTest, PortErrorRetryThatSucceedsEndsTheProgram) {
  StartText();
  ports.statuses = {0x20};
  text.Alt('i');
  text.Alt('r');
  EXPECT_FALSE(Run());
  EXPECT_EQ(Sent().back(), 7);
}

TEST_F(PrinterButtonsTest, EscapeInThePortErrorBoxIsCancel) {
  StartText();
  ports.status = 0x09;
  text.Alt('i');
  text.PressKey(Key::Escape);
  EXPECT_TRUE(Run());
  EXPECT_FALSE(text.Starved());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PrinterButtonsTest, SelfTestFromTheMenuRestoresTheStatusAndTheRecord) {
  StartText();
  Choose('e', '1');
  Choose('c', '3');
  EXPECT_TRUE(Run());
  EXPECT_EQ(current_setup.emphasized, 1);
  EXPECT_TRUE(Shows("Emphasized :    ON "));
  EXPECT_TRUE(text.EverShowed("Printing Self Test..."));
  EXPECT_EQ(Sent().back(), 12);
  EXPECT_EQ(clock.TotalWaited(), 34000);
}

}  // namespace
}  // namespace tw::test
