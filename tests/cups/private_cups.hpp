// A CUPS server of the test's own: cupsd started in the foreground on a private socket, with
// its configuration, spool, cache and logs in a temporary directory, and raw queues whose
// device is a file in that directory. Nothing of the machine's own CUPS is used or touched.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cups/cups.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "state_test.hpp"

extern char** environ;

namespace tw::test {

// Runs a program with its arguments, no shell; its output goes to `log`. Answers the exit
// status, -1 when it could not be started.
inline int RunProgram(const std::vector<std::string>& argv, const std::string& log) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits (10 s at most) until `file` holds `size` bytes: the scheduler prints in the
// background. Answers what the file holds then.
inline std::vector<unsigned char> WaitForBytes(const std::string& file, std::size_t size) {
  std::vector<unsigned char> got;
  for (int i = 0; i < 200; ++i) {
    got = ReadBytes(file);
    if (got.size() >= size) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return got;
}

// Points libcups (and the admin programs) at a server, as a user's CUPS_SERVER does.
inline void UseServer(const std::string& server) {
  ::setenv("CUPS_SERVER", server.c_str(), 1);
  cupsSetServer(nullptr);  // forget the server read before, read CUPS_SERVER again
}

// The titles of the queue's jobs (on the server in use) by job id, so oldest first.
inline std::map<int, std::string> JobsById(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  std::map<int, std::string> by_id;
  for (int i = 0; i < count; ++i) by_id[jobs[i].id] = jobs[i].title;
  cupsFreeJobs(count, jobs);
  return by_id;
}

// True when something accepts connections on the unix socket at `path`.
inline bool SocketAnswers(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

class PrivateCups {
 public:
  PrivateCups() {
    // The scheduler runs filters as an unprivileged user when started as root: they must
    // reach the filter through the temporary directory.
    ::chmod(dir_.path().c_str(), 0755);
    for (const char* sub : {"conf", "spool", "spool/tmp", "cache", "state", "log", "run"})
      std::filesystem::create_directories(dir_ / sub);
    socket_ = dir_ / "run/cups.sock";
    WriteConfig();
  }

  ~PrivateCups() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Starts the scheduler; on failure, why() says what went wrong.
  bool Start() {
    const std::string cupsd = "/usr/sbin/cupsd";
    if (::access(cupsd.c_str(), X_OK) != 0)
      return Failed(cupsd + " is not installed (Debian package cups-daemon)");
    if (::access(kLpadmin, X_OK) != 0)
      return Failed(std::string(kLpadmin) + " is not installed (Debian package cups-client)");
    const std::string log = dir_ / "log/cupsd.out";
    const std::vector<std::string> argv = {
        cupsd, "-f", "-c", dir_ / "conf/cupsd.conf", "-s", dir_ / "conf/cups-files.conf"};
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      // A test that crashes must not leave its scheduler running for ever.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(1);
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
      }
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    if (pid_ < 0) return Failed("cupsd could not be run");
    for (int i = 0; i < 200; ++i) {
      if (SocketAnswers(socket_)) return true;
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return Failed("cupsd stopped at start-up: " + Tail(log) + Tail(dir_ / "log/error_log"));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Failed("cupsd did not open its socket within 10 s");
  }

  // A raw queue printing into the file device_file(name); false when lpadmin refuses.
  bool AddQueue(const std::string& name) {
    // The filter runs as the scheduler's unprivileged user.
    std::ofstream{Printed(name)};
    ::chmod(Printed(name).c_str(), 0666);
    return Admin({kLpadmin, "-h", socket_, "-p", name, "-E", "-v", "file://" + DeviceFile(name),
                  "-P", dir_ / "raw.ppd"}) == 0;
  }
  // The queues the tests use: "dm" and "other" ready, "stopped" disabled "Out of ribbon",
  // "rejecting" not accepting jobs. Answers the first queue lpadmin refused, or "".
  std::string AddTestQueues() {
    std::string refused;
    for (const char* queue : {"dm", "other", "stopped", "rejecting"})
      if (!AddQueue(queue) && refused.empty()) refused = queue;
    Admin({"/usr/sbin/cupsdisable", "-h", socket_, "-r", "Out of ribbon", "stopped"});
    Admin({"/usr/sbin/cupsreject", "-h", socket_, "-r", "Closed for the night", "rejecting"});
    return refused;
  }
  int Admin(const std::vector<std::string>& argv) {
    return RunProgram(argv, dir_ / "log/admin.out");
  }

  std::string DeviceFile(const std::string& queue) const { return dir_ / ("device-" + queue); }
  std::string Printed(const std::string& queue) const { return dir_ / ("printed-" + queue); }
  const std::string& socket() const { return socket_; }
  const std::string& why() const { return why_; }
  std::string path(const std::string& name) const { return dir_ / name; }

  static constexpr const char* kLpadmin = "/usr/sbin/lpadmin";

 private:
  bool Failed(std::string why) {
    why_ = std::move(why);
    return false;
  }

  static std::string Tail(const std::string& file) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 600 ? text.substr(text.size() - 600) : text;
  }

  void WriteConfig() {
    std::ofstream(dir_ / "conf/cupsd.conf")
        << "Listen " << socket_
        << "\n"
           "LogLevel info\n"
           "Browsing No\n"
           "WebInterface No\n"
           "DefaultAuthType None\n"
           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
           "  </Limit>\n</Policy>\n";
    std::ofstream(dir_ / "conf/cups-files.conf")
        << "ServerRoot " << (dir_ / "conf") << "\nRequestRoot " << (dir_ / "spool") << "\nTempDir "
        << (dir_ / "spool/tmp") << "\nCacheDir " << (dir_ / "cache") << "\nStateDir "
        << (dir_ / "state") << "\nErrorLog " << (dir_ / "log/error_log") << "\nAccessLog "
        << (dir_ / "log/access_log") << "\nPageLog " << (dir_ / "log/page_log")
        << "\nFileDevice Yes\nSandboxing Relaxed\n";
    // A raw queue without filters never writes a file: device, so the queue's one filter
    // copies the document unchanged. The device file is rewritten by every job; the filter
    // also keeps every job's bytes, one after the other, in Printed(queue).
    const std::string filter = dir_ / "copy-filter";
    std::ofstream(filter) << "#!/bin/sh\ncat -- \"${6:--}\" | tee -a -- \"" << dir_.path()
                          << "/printed-$PRINTER\"\n";
    ::chmod(filter.c_str(), 0755);
    std::ofstream(dir_ / "raw.ppd")
        << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
           "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
           "*PCFileName: \"RAW.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Raw)\"\n"
           "*ModelName: \"Raw\"\n*ShortNickName: \"Raw\"\n*NickName: \"Raw\"\n"
           "*PSVersion: \"(3010.000) 0\"\n"
           "*cupsFilter: \"application/vnd.cups-raw 0 "
        << filter << "\"\n";
  }

  TempDir dir_;
  std::string socket_;
  pid_t pid_ = -1;
  std::string why_;
};

}  // namespace tw::test
