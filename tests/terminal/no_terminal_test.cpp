// Without a terminal on both standard input and output the screen does not start and
// writes nothing: the program can then say so on its own.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

extern char** environ;

namespace {

struct ProbeRun {
  int status = -1;
  std::string output;  // what reached standard output
};

// Runs the probe with the given descriptors as its standard input and output.
ProbeRun RunProbe(int in_fd, int out_fd, int read_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  std::string program = TW_TERMINAL_PROBE;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  ProbeRun run;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) return run;
  posix_spawn_file_actions_destroy(&actions);
  waitpid(pid, &run.status, 0);
  char buffer[256];
  pollfd ready{read_fd, POLLIN, 0};
  while (poll(&ready, 1, 50) > 0 && (ready.revents & POLLIN) != 0) {
    const ssize_t n = read(read_fd, buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  return run;
}

TEST(NoTerminal, OutputToAPipeStartsNothing) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  fcntl(master, F_SETFL, O_NONBLOCK);
  termios before{};
  tcgetattr(slave, &before);

  const ProbeRun run = RunProbe(slave, out[1], out[0]);  // keyboard is a terminal, output is not
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 2) << run.status;
  EXPECT_EQ(run.output, "");
  char echoed[64];
  EXPECT_LE(read(master, echoed, sizeof echoed), 0) << "nothing reached the terminal";
  termios after{};
  tcgetattr(slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag) << "terminal modes untouched";
  for (int fd : {out[0], out[1], master, slave}) close(fd);
}

TEST(NoTerminal, InputFromElsewhereStartsNothing) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  fcntl(master, F_SETFL, O_NONBLOCK);
  const int null_in = open("/dev/null", O_RDONLY);
  ASSERT_GE(null_in, 0);

  const ProbeRun run = RunProbe(null_in, slave, master);  // output is a terminal, input is not
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 2) << run.status;
  EXPECT_EQ(run.output, "") << "not even the alternate screen";
  for (int fd : {null_in, master, slave}) close(fd);
}

}  // namespace
