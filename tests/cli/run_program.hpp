// Runs the built program as a shell would: arguments, an environment of its own, text on
// standard input; collects standard output, standard error and the exit status. The
// program runs in a working directory of the test's (by default one made for the run), so
// that a relative path it is given never lands in the source tree.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_files.hpp"

namespace tw::test {

struct Ran {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

enum class Stdout { kPipe, kClosed, kBrokenPipe };

inline std::string Drain(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(fd);
  return text;
}

inline Ran RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, const std::string& input = "",
                      Stdout stdout_mode = Stdout::kPipe, const std::string& cwd = "") {
  const TempDir scratch;
  const std::string& directory = cwd.empty() ? scratch.path() : cwd;
  ::signal(SIGPIPE, SIG_IGN);  // a program that ends before reading its input harms no test
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    if (stdout_mode == Stdout::kClosed) ::close(1);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::signal(SIGPIPE, SIG_DFL);  // as a shell starts it
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> all = env;
    // The sanitizer builds' settings (leak suppressions) reach the program as well.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
      if (const char* value = std::getenv(name)) all.push_back(std::string(name) + "=" + value);
    std::vector<char*> envp;
    for (const std::string& e : all) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  // A reader that has gone before the first byte: every write is a broken pipe.
  if (stdout_mode == Stdout::kBrokenPipe) ::close(out[0]);
  (void)!::write(in[1], input.data(), input.size());
  ::close(in[1]);
  Ran ran;
  if (stdout_mode != Stdout::kBrokenPipe) ran.out = Drain(out[0]);
  ran.err = Drain(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return ran;
}

}  // namespace tw::test
