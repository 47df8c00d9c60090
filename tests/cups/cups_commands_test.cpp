// The commands against a CUPS server of the test's own: a job titled after what it carries
// and named on standard error as lp names it, the queue's state in the print system's own
// words, and -P as lp and lpr read it.
#include <cups/cups.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "printer/records.hpp"
#include "private_cups.hpp"
#include "run_program.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

// The queue's jobs by id: title.
std::map<int, std::string> Jobs(const std::string& server, const std::string& queue) {
  UseServer(server);
  return JobsById(queue);
}

class CupsCommandsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cups_ = new PrivateCups;
    if (!cups_->Start()) return;
    started_ = true;
    refused_ = cups_->AddTestQueues();
    cups_->Admin({PrivateCups::kLpadmin, "-h", cups_->socket(), "-d", "other"});
  }
  static void TearDownTestSuite() {
    delete cups_;
    cups_ = nullptr;
  }
  void SetUp() override {
    if (!started_) GTEST_SKIP() << "cannot start a private cupsd on this machine: " << cups_->why();
    ASSERT_TRUE(refused_.empty()) << "lpadmin could not create the queue " << refused_;
    std::filesystem::create_directories(dir / "conf");
    WriteBytes(dir / "conf/tinweave.cfg", BytesOf(BuiltinConfig()));
    std::filesystem::copy_file(std::string(TINWEAVE_CLI_FIXTURES) + "/office.tw",
                               dir / "conf/office.tw");
  }

  Ran Run(const std::vector<std::string>& args, std::vector<std::string> env = {}) {
    env.push_back("TINWEAVE=" + (dir / "conf"));
    env.push_back("HOME=" + (dir / "home"));
    env.push_back("CUPS_SERVER=" + cups_->socket());
    return RunProgram(TINWEAVE_BINARY, args, env);
  }

  static PrivateCups* cups_;
  static bool started_;
  static std::string refused_;
  TempDir dir;
};
PrivateCups* CupsCommandsTest::cups_ = nullptr;
bool CupsCommandsTest::started_ = false;
std::string CupsCommandsTest::refused_;

// send and self-test make one job each, titled as the interactive program titles it, and
// tell its id; the queue prints exactly what -o - writes.
TEST_F(CupsCommandsTest, JobsAreTitledAfterWhatTheyCarryAndTheirIdsAreTold) {
  const struct {
    std::vector<std::string> args;
    std::string title;
    std::string what;  // as the message names it
  } cases[] = {
      {{"send", "office", "-P", "dm"}, "Tinweave: setup office", "office"},
      {{"send", "office", "--no-bell", "--port", "cups:dm"}, "Tinweave: setup office", "office"},
      {{"self-test", "office", "-P", "dm"}, "Tinweave: self test", "the self test"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const std::size_t printed = ReadBytes(cups_->Printed("dm")).size();
    const auto before = Jobs(cups_->socket(), "dm");
    const Ran ran = Run(c.args);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");

    const auto after = Jobs(cups_->socket(), "dm");
    ASSERT_EQ(after.size(), before.size() + 1);
    const auto& [id, title] = *after.rbegin();
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(ran.err,
              "tinweave: " + c.what + " sent to dm as job dm-" + std::to_string(id) + "\n");

    // The same command with -o - in place of the queue: the bytes the queue must print.
    std::vector<std::string> to_stdout;
    for (std::size_t i = 0; i < c.args.size(); ++i) {
      if (c.args[i] == "-P" || c.args[i] == "--port") {
        ++i;
        continue;
      }
      to_stdout.push_back(c.args[i]);
    }
    to_stdout.insert(to_stdout.end(), {"-o", "-"});
    const Ran reference = Run(to_stdout);
    ASSERT_EQ(reference.status, 0) << reference.err;
    const auto all = WaitForBytes(cups_->Printed("dm"), printed + reference.out.size());
    EXPECT_EQ(std::string(all.begin() + static_cast<long>(printed), all.end()), reference.out);
  }
}

// The state of a queue in the words of the print system, and the queue's name.
TEST_F(CupsCommandsTest, StatusNamesTheQueueAndItsState) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int status;
    std::string out;
  } cases[] = {
      {{"status", "-P", "dm"}, {}, 0, "cups:dm\nstate: queue dm: idle\n"},
      {{"status", "--port", "cups:stopped"},
       {},
       1,
       "cups:stopped\nstate: queue stopped: stopped: Out of ribbon\n"},
      {{"status", "-P", "rejecting"},
       {},
       1,
       "cups:rejecting\nstate: queue rejecting: not accepting jobs: Closed for the night\n"},
      {{"status", "-P", "nosuch"}, {}, 1, "cups:nosuch\nstate: queue nosuch: no such queue\n"},
      // -P without a queue: $PRINTER, then $LPDEST, then the print system's default.
      {{"status", "-P"}, {"PRINTER=dm", "LPDEST=stopped"}, 0, "cups:dm\nstate: queue dm: idle\n"},
      {{"status", "-P"},
       {"LPDEST=stopped"},
       1,
       "cups:stopped\nstate: queue stopped: stopped: Out of ribbon\n"},
      {{"status", "--printer"}, {}, 0, "cups: (the default queue)\nstate: queue other: idle\n"},
      {{"status", "-P", "--json"},
       {"PRINTER=dm"},
       0,
       "{\"binding\": \"cups:dm\", \"state\": \"queue dm: idle\", \"ready\": true, \"reason\": "
       "null, "
       "\"status_byte\": 144, \"device_id\": null}\n"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const Ran ran = Run(c.args, c.env);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(ran.out, c.out);
    EXPECT_EQ(ran.err, "");
  }
  // A server that is not there: said so, not called a time-out.
  const Ran none = RunProgram(TINWEAVE_BINARY, {"status", "-P", "dm"},
                              {"TINWEAVE=" + (dir / "conf"), "CUPS_SERVER=" + (dir / "none.sock")});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "cups:dm\nstate: cannot connect to the print server\n");
}

}  // namespace
}  // namespace tw::test
