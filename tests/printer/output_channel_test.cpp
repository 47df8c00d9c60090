// The dump file, the printer buttons and the port check with its retry box.
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "printer/code_tables.hpp"
#include "printer/self_test.hpp"
#include "printer_fixture.hpp"
#include "worked_example.hpp"

namespace tw::test {
namespace {

TEST_F(PrinterTest, DumpOfAWorkedExampleThenFormFeedAndLineFeed) {
  worked_example::Apply(state.setup);
  StartDump();
  ASSERT_TRUE(printer.SendSetup(false));
  ASSERT_TRUE(printer.SendFormFeed());
  ASSERT_TRUE(printer.SendLineFeed());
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
  ASSERT_TRUE(printer.ResetPrinter());  // sends no byte, so writes nothing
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
  EXPECT_TRUE(printer.OpenDump(dir.path()));
  EXPECT_FALSE(printer.DumpOpen());

  state.dump_mode = true;
  const Status opened = printer.OpenDump(dir / "no-such-directory");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.failure(),
            (Failure{dir / "no-such-directory/twdump.dat", "No such file or directory"}));
  EXPECT_FALSE(printer.DumpOpen());
  ASSERT_TRUE(printer.SendLineFeed());  // still reaches the printer
  EXPECT_EQ(Sent(), (std::vector<std::uint8_t>{10, 13}));
}

// The dump records what went out: a code of which no byte reached the printer leaves no
// line, one cut short ends its line after the bytes that went.
TEST_F(PrinterTest, DumpAfterFailedActionsHoldsOnlyTheBytesThatWentOut) {
  struct {
    const char* name;
    void (*act)(Printer&);
    std::size_t failing_byte;
    const char* dump;
  } cases[] = {
      {"line feed", [](Printer& p) { EXPECT_FALSE(p.SendLineFeed()); }, 0, ""},
      {"line feed, second byte", [](Printer& p) { EXPECT_FALSE(p.SendLineFeed()); }, 1, "10 \r\n"},
      {"form feed", [](Printer& p) { EXPECT_FALSE(p.SendFormFeed()); }, 0, ""},
      {"initialize and exit", [](Printer& p) { (void)p.InitializeAndExit(); }, 0, ""},
      {"initialize and exit, in the mode code", [](Printer& p) { (void)p.InitializeAndExit(); }, 3,
       "27 7 \r\n27 \r\n"},
  };
  state.config.lpt_check = 0;  // the port is not tested first: the bytes meet the error
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartDump();
    ports.print_statuses.assign(c.failing_byte, kStatusReady);
    ports.print_statuses.push_back(kStatusIoError);
    c.act(printer);  // the box is answered with Cancel
    // Once more on a port that takes nothing at all.
    ports.print_statuses.assign(8, kStatusIoError);
    c.act(printer);
    EXPECT_EQ(DumpText(), c.dump);
  }
}

TEST_F(PrinterTest, InitializeShowsTheNoticeResetsAndWaitsFourSeconds) {
  state.setup.port = 1;
  EXPECT_TRUE(printer.Initialize());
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
      {0x01, true},  {0x91, true},                                 // time-out
      {0x20, true},  {0xB0, true},                                 // out of paper
      {0x80, true},  {0xC0, true},                                 // not busy, not selected
      {0x08, true},  {0x98, true},                                 // I/O error
  };
  for (const auto& c : cases)
    EXPECT_EQ(PortInError(c.status), c.error) << "status 0x" << std::hex << int(c.status);
}

TEST_F(PrinterTest, PortErrorAsksRetryOrCancelUntilCancel) {
  state.setup.port = 2;
  ports.status = 0x09;
  ports.reason = "Connection refused";
  dialogs.answers = {Answer::kRetry, Answer::kCancel};
  const Status sent = printer.SendSetup(true);
  ASSERT_FALSE(sent);
  // The failure is the box's own line: the binding and what is wrong there.
  EXPECT_EQ(sent.failure(), (Failure{"LPT3 = fake", "Connection refused"}));
  EXPECT_TRUE(Sent(2).empty());  // nothing at all after Cancel
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].title, "ERROR:  Hardware I/O Error");
  EXPECT_EQ(dialogs.messages[0].buttons, kCancelButton | kRetryButton);
  EXPECT_EQ(dialogs.messages[0].text,
            "Hardware error detected on printer port LPT3.\n"
            "LPT3 = fake: Connection refused\n\n"
            "Check hardware connections and printer status.\n"
            "Make sure printer has power, paper and is ON-LINE...");
  // Each retry repeats the whole initialisation.
  EXPECT_EQ(ports.initialized.size(), 2u);
  EXPECT_EQ(clock.TotalWaited(), 8000);
  EXPECT_FALSE(printer.InitializeAndExit());
}

TEST_F(PrinterTest, RetryThatSucceedsSendsTheSetupAndTheBell) {
  ports.statuses = {0x20, 0x90};
  dialogs.answers = {Answer::kRetry};
  EXPECT_TRUE(printer.InitializeAndExit());
  EXPECT_EQ(Sent(), (std::vector<std::uint8_t>{27, 7, 27, 120, 0, 27, 80, 7}));
}

TEST_F(PrinterTest, BoxLineFallsBackOnTheStatusWhenThePortKnowsNoReason) {
  ports.status = 0xB0;  // ready but out of paper
  EXPECT_FALSE(printer.InitializeAndExit());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("\nLPT1 = fake: out of paper\n"), std::string::npos);
}

// Each printer action over a port that stops taking bytes part of the way.
struct FailedAction {
  const char* name;
  Status (*act)(Printer&);
  std::size_t failing_byte;  // index of the byte the port does not take
  std::uint8_t status;       // what the port answers for it
};

Status InitializeAndExit(Printer& p) {
  return p.InitializeAndExit();
}
Status LineFeed(Printer& p) {
  return p.SendLineFeed();
}
Status FormFeed(Printer& p) {
  return p.SendFormFeed();
}
Status RunSelfTest(Printer& p) {
  return SelfTest(p);
}

TEST_F(PrinterTest, ByteThatDoesNotGoOutStopsTheActionAndTellsTheUser) {
  const FailedAction cases[] = {
      {"initialize and exit", InitializeAndExit, 3, kStatusIoError},
      {"initialize and exit, bell", InitializeAndExit, 7, kStatusTimeout},
      {"line feed", LineFeed, 1, kStatusTimeout},
      {"form feed", FormFeed, 0, kStatusNoDevice},
      {"self test", RunSelfTest, 40, kStatusIoError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ports.bytes[0].clear();
    dialogs.messages.clear();
    clock.waits.clear();
    ports.reason = "Broken pipe";
    ports.print_statuses.assign(c.failing_byte, kStatusReady);
    ports.print_statuses.push_back(c.status);
    const SetupRecord before = state.setup;
    const Status done = c.act(printer);  // the box is answered with Cancel
    // Failed, and why: the port and its reason, as the box said.
    ASSERT_FALSE(done) << "reported as done";
    EXPECT_EQ(done.failure(), (Failure{"LPT1 = fake", "Broken pipe"}));
    // Nothing after the byte that failed, not even a later byte that would have gone out.
    EXPECT_EQ(Sent().size(), c.failing_byte);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "ERROR:  Hardware I/O Error");
    EXPECT_EQ(dialogs.messages[0].buttons, kCancelButton | kRetryButton);
    EXPECT_NE(dialogs.messages[0].text.find("\nLPT1 = fake: Broken pipe\n"), std::string::npos);
    // No pause of the self test is spent on a page that is not printing.
    EXPECT_LE(clock.TotalWaited(), 4000);
    EXPECT_EQ(BytesOf(state.setup), BytesOf(before));
  }
}

TEST_F(PrinterTest, RetryAfterAFailedByteInitialisesAndSendsEverythingAgainAsANewJob) {
  const std::vector<std::uint8_t> setup = {27, 7, 27, 120, 0, 27, 80, 7};
  ports.print_statuses = {kStatusReady, kStatusReady, kStatusReady, kStatusIoError};
  dialogs.answers = {Answer::kRetry};
  EXPECT_TRUE(printer.InitializeAndExit());
  std::vector<std::uint8_t> expected = {27, 7, 27};
  expected.insert(expected.end(), setup.begin(), setup.end());
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(ports.initialized, (std::vector<int>{0, 0}));
  ASSERT_EQ(ports.jobs.size(), 2u);
  EXPECT_EQ(ports.jobs[1].title, "Tinweave: setup");
  EXPECT_EQ(ports.ended_jobs, 2);

  // An action without an initialisation of its own gets one before it is sent again.
  ports.bytes[0].clear();
  ports.initialized.clear();
  ports.print_statuses = {kStatusTimeout};
  dialogs.answers = {Answer::kRetry};
  EXPECT_TRUE(printer.SendLineFeed());
  EXPECT_EQ(Sent(), (std::vector<std::uint8_t>{10, 13}));
  EXPECT_EQ(ports.initialized, (std::vector<int>{0}));
}

TEST_F(PrinterTest, JobThePortCouldNotHandOverIsAFailureToo) {
  ports.end_job_status = kStatusIoError;
  ports.reason = "queue stopped";
  const Status sent = printer.InitializeAndExit();
  ASSERT_FALSE(sent);
  EXPECT_EQ(sent.failure(), (Failure{"LPT1 = fake", "queue stopped"}));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("\nLPT1 = fake: queue stopped\n"), std::string::npos);
}

TEST_F(PrinterTest, PortOutsideLpt1ToLpt3IsAPortInErrorNumberedAsLptPortsAre) {
  struct {
    std::int16_t port;
    std::uint8_t lpt_check;
    const char* first_line;
    const char* line;
  } cases[] = {
      {4, 1, "printer port 5.", "port 5: no such port"},
      {static_cast<std::int16_t>(0x8000), 1, "printer port 32769.", "port 32769: no such port"},
      // Without the status test, the first byte fails.
      {3, 0, "printer port 4.", "port 4: no such port"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_line);
    dialogs.messages.clear();
    state.setup.port = c.port;
    state.config.lpt_check = c.lpt_check;
    const Status done = printer.InitializeAndExit();
    ASSERT_FALSE(done);
    EXPECT_EQ(done.failure().Message().substr(0, std::string(c.line).size()), c.line);
    for (const auto& sent : ports.bytes) EXPECT_TRUE(sent.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& text = dialogs.messages[0].text;
    EXPECT_NE(text.find(std::string(c.first_line) + "\n" + c.line), std::string::npos) << text;
  }
}

TEST_F(PrinterTest, ErrorCheckingOffNeverAsks) {
  state.config.lpt_check = 0;
  ports.status = 0x09;
  EXPECT_TRUE(printer.Initialize());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(clock.TotalWaited(), 4000);
}

}  // namespace
}  // namespace tw::test
