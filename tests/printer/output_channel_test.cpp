// The dump file, the printer buttons and the port check with its retry box.
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "printer/code_tables.hpp"
#include "printer_fixture.hpp"
#include "worked_example.hpp"

namespace tw::test {
namespace {

TEST_F(PrinterTest, DumpOfAWorkedExampleThenFormFeedAndLineFeed) {
  worked_example::Apply(current_setup);
  StartDump();
  printer.SendSetup(false);
  printer.SendFormFeed();
  printer.SendLineFeed();
  EXPECT_EQ(DumpText(), worked_example::SetupDump() + "12 10 13 \r\n");
  // The dump is a record in addition to the printer, not instead of it.
  auto sent = worked_example::SetupBytes();
  sent.insert(sent.end(), {12, 10, 13});
  EXPECT_EQ(Sent(), sent);
}

TEST_F(PrinterTest, DumpWritesBytesAsUnsignedAndStored255AsZero) {
  StartDump();
  const char code[] = {static_cast<char>(200), static_cast<char>(254), static_cast<char>(255), 0};
  printer.SendCode(code, 128);
  printer.ResetPrinter();  // sends no byte, so writes nothing
  EXPECT_EQ(DumpText(), "200 254 0 128 \r\n");
  EXPECT_EQ(Sent(), (std::vector<std::uint8_t>{200, 254, 0, 128}));
}

TEST_F(PrinterTest, NewDumpRunEmptiesTheFileAndReusesItsName) {
  WriteBytes(dir / "TwDump.dat", {'o', 'l', 'd'});
  StartDump();
  printer.Bell();
  printer.CloseDump();
  EXPECT_EQ(ReadBytes(dir / "TwDump.dat"), (std::vector<unsigned char>{'7', ' '}));
}

TEST_F(PrinterTest, NoDumpOutsideDumpModeOrWhenTheFileCannotBeCreated) {
  EXPECT_FALSE(printer.OpenDump(dir.path()));
  EXPECT_FALSE(printer.DumpOpen());

  dump_mode = true;
  EXPECT_TRUE(printer.OpenDump(dir / "no-such-directory"));
  EXPECT_FALSE(printer.DumpOpen());
  printer.SendLineFeed();  // still reaches the printer
  EXPECT_EQ(Sent(), (std::vector<std::uint8_t>{10, 13}));
}

TEST_F(PrinterTest, InitializeShowsTheNoticeResetsAndWaitsFourSeconds) {
  current_setup.port = 1;
  EXPECT_EQ(printer.Initialize(), 0);
  EXPECT_EQ(ports.initialized, (std::vector<int>{1}));
  EXPECT_EQ(clock.waits, (std::vector<int>{4000}));
  EXPECT_EQ(dialogs.notices, (std::vector<std::string>{"   Initializing Printer..."}));
  EXPECT_EQ(dialogs.events, (std::vector<std::string>{"notice", "remove notice"}));
}

TEST_F(PrinterTest, PortStatusErrors) {
  struct {
    std::uint8_t status;
    bool error;
  } cases[] = {
      {0x90, false}, {0x00, false}, {0x10, false}, {0xD0, false},  // ready, acknowledge
      {0x01, true},  {0x91, true},                                  // time-out
      {0x20, true},  {0xB0, true},                                  // out of paper
      {0x80, true},  {0xC0, true},                                  // not busy, not selected
      {0x08, true},  {0x98, true},                                  // I/O error
  };
  for (const auto& c : cases)
    EXPECT_EQ(PortInError(c.status), c.error) << "status 0x" << std::hex << int(c.status);
}

TEST_F(PrinterTest, PortErrorAsksRetryOrCancelUntilCancel) {
  current_setup.port = 2;
  ports.status = 0x09;
  dialogs.answers = {DIALOG_RETRY, DIALOG_CANCEL};
  EXPECT_EQ(printer.SendSetup(true), 1);
  EXPECT_TRUE(Sent(2).empty());  // nothing at all after Cancel
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].title, "ERROR:  Hardware I/O Error");
  EXPECT_EQ(dialogs.messages[0].buttons, CANCEL_BUTTON | RETRY_BUTTON);
  EXPECT_EQ(dialogs.messages[0].text,
            "Hardware error detected on printer port LPT3.\n\n"
            "Check hardware connections and printer status.\n"
            "Make sure printer has power, paper and is ON-LINE...");
  // Each retry repeats the whole initialisation.
  EXPECT_EQ(ports.initialized.size(), 2u);
  EXPECT_EQ(clock.TotalWaited(), 8000);
  EXPECT_FALSE(printer.InitializeAndExit());
}

TEST_F(PrinterTest, RetryThatSucceedsSendsTheSetupAndTheBell) {
  ports.statuses = {0x20, 0x90};
  dialogs.answers = {DIALOG_RETRY};
  EXPECT_TRUE(printer.InitializeAndExit());
  EXPECT_EQ(Sent(), (std::vector<std::uint8_t>{27, 7, 27, 120, 0, 27, 80, 7}));
}

TEST_F(PrinterTest, ErrorCheckingOffNeverAsks) {
  current_config.lpt_check = 0;
  ports.status = 0x09;
  EXPECT_EQ(printer.Initialize(), 0);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(clock.TotalWaited(), 4000);
}

}  // namespace
}  // namespace tw::test
