// Where the configuration directory is found: TINWEAVE, then PATH in order, then the
// working directory.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/settings_files.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

class ConfigDirectoryTest : public StateTest {
 protected:
  ConfigDirectoryTest() {
    for (const char* sub : {"a", "b", "c", "work"}) std::filesystem::create_directory(dir / sub);
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir / "work");
  }
  ~ConfigDirectoryTest() override { std::filesystem::current_path(old_cwd_); }

  void PutConfig(const std::string& sub, const char* name = "tinweave.cfg") {
    WriteBytes(dir / sub + "/" + name, BytesOf(BuiltinConfig()));
  }
  std::string Found(std::optional<std::string> tinweave, std::optional<std::string> path) {
    ScopedEnv t("TINWEAVE", std::move(tinweave));
    ScopedEnv p("PATH", std::move(path));
    SettingsFiles files{state};
    return state.config_directory;
  }

  TempDir dir;
  std::filesystem::path old_cwd_;
};

TEST_F(ConfigDirectoryTest, TinweaveIsTakenAsWrittenWithOneSlashAdded) {
  EXPECT_EQ(Found(dir / "Tw", std::nullopt), dir / "Tw/");  // case kept, not searched
  EXPECT_EQ(Found(dir / "Tw/", std::nullopt), dir / "Tw/");
}

TEST_F(ConfigDirectoryTest, TinweaveWithoutTheFileStillWinsOverPath) {
  PutConfig("b");
  EXPECT_EQ(Found(dir / "a", dir / "b"), dir / "a/");
}

TEST_F(ConfigDirectoryTest, FirstPathElementHoldingTheFileWins) {
  PutConfig("b");
  PutConfig("c");
  EXPECT_EQ(Found(std::nullopt, (dir / "a") + ":" + (dir / "b") + ":" + (dir / "c")), dir / "b/");
}

TEST_F(ConfigDirectoryTest, FileNameMatchesInAnyCase) {
  PutConfig("c", "TINWEAVE.CFG");
  EXPECT_EQ(Found(std::nullopt, (dir / "a") + ":" + (dir / "c") + "/"), dir / "c/");
}

TEST_F(ConfigDirectoryTest, EmptyTinweaveCountsAsUnset) {
  PutConfig("c");
  EXPECT_EQ(Found("", dir / "c"), dir / "c/");
}

TEST_F(ConfigDirectoryTest, NotInPathMeansTheWorkingDirectory) {
  PutConfig("work");  // the working directory is not searched, only taken
  EXPECT_EQ(Found(std::nullopt, (dir / "a") + ":" + (dir / "b") + ":"), dir / "work/");
  EXPECT_EQ(Found(std::nullopt, std::nullopt), dir / "work/");
}

// Searches with each PATH in a child whose root directory is the test directory (a
// chroot, in a user namespace of its own where the test runs without privileges), so the
// test decides whether the root holds a configuration file. Answers the directories found,
// or nothing when the system allows no such child.
std::optional<std::vector<std::string>> FoundUnderOwnRoot(const std::string& root,
                                                          const std::vector<std::string>& paths) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(pipe_ends[0]);
    if (::chroot(root.c_str()) != 0 &&
        (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || ::chroot(root.c_str()) != 0))
      ::_exit(77);
    if (::chdir("/work") != 0) ::_exit(77);
    ::unsetenv("TINWEAVE");
    std::string found;
    for (const std::string& path : paths) {
      ::setenv("PATH", path.c_str(), 1);
      ProgramState state;
      SettingsFiles files{state};
      found += state.config_directory + "\n";
    }
    const bool written =
        ::write(pipe_ends[1], found.data(), found.size()) == static_cast<ssize_t>(found.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(pipe_ends[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST_F(ConfigDirectoryTest, EmptyPathElementIsTheRootDirectory) {
  PutConfig("");  // in the directory that is the child's root
  PutConfig("c");
  const std::vector<std::string> paths = {":/c", "/a::/c", "/a:"};
  // No user configuration directory: the last case then ends in the working directory.
  ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  const auto found = FoundUnderOwnRoot(dir.path(), paths);
  if (!found) GTEST_SKIP() << "no chroot here, not even in a user namespace";
  EXPECT_EQ(*found, (std::vector<std::string>{
                        "/",       // a leading empty element is the root, searched first
                        "/",       // so is one between two others
                        "/work/",  // a ':' at the very end adds no element
                    }));
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// The user configuration directory is the last place, and where the first run makes the
// file when no place holds one.
TEST_F(ConfigDirectoryTest, UserConfigurationDirectoryComesLast) {
  std::filesystem::create_directories(dir / "x/tinweave");
  std::filesystem::create_directories(dir / "h/.config/tinweave");
  struct {
    const char* what;
    std::optional<std::string> xdg, home;
    std::vector<std::string> configs;
    std::string found;
  } cases[] = {
      {"nowhere: XDG_CONFIG_HOME", dir / "x", dir / "h", {}, dir / "x/tinweave/"},
      {"nowhere: HOME", std::nullopt, dir / "h", {}, dir / "h/.config/tinweave/"},
      {"a relative XDG_CONFIG_HOME is ignored", "x", dir / "h", {}, dir / "h/.config/tinweave/"},
      {"neither variable: the working directory", std::nullopt, std::nullopt, {}, dir / "work/"},
      {"working directory first", dir / "x", dir / "h", {"work", "x/tinweave"}, dir / "work/"},
      {"path first", dir / "x", dir / "h", {"b", "x/tinweave"}, dir / "b/"},
      {"found there", dir / "x", dir / "h", {"x/tinweave"}, dir / "x/tinweave/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& sub : c.configs) PutConfig(sub);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Found(std::nullopt, dir / "a" + ":" + (dir / "b")), c.found);
    for (const std::string& sub : c.configs) std::filesystem::remove(dir / sub + "/tinweave.cfg");
  }
}

TEST_F(ConfigDirectoryTest, FirstRunMakesTheDirectoriesAndTheBuiltInFileOnce) {
  ScopedEnv xdg("XDG_CONFIG_HOME", dir / "new/config");
  ScopedEnv t("TINWEAVE", std::nullopt);
  ScopedEnv p("PATH", dir / "a");
  SettingsFiles files{state};
  ASSERT_EQ(state.config_directory, dir / "new/config/tinweave/");
  const Result<FirstRun> first = files.CreateMissingConfig();
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, FirstRun::kCreated);
  EXPECT_EQ(files.ConfigPath(), dir / "new/config/tinweave/tinweave.cfg");
  EXPECT_EQ(ReadBytes(dir / "new/config/tinweave/tinweave.cfg"), BytesOf(BuiltinConfig()));
  const Result<FirstRun> second = files.CreateMissingConfig();
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, FirstRun::kPresent);
  EXPECT_TRUE(files.ReadConfig());
}

TEST_F(ConfigDirectoryTest, FirstRunThatCannotMakeTheFileSaysWhy) {
  // A regular file where a directory must be made.
  WriteBytes(dir / "blocked", {1});
  ScopedEnv t("TINWEAVE", dir / "blocked/tinweave");
  SettingsFiles files{state};
  const Result<FirstRun> first = files.CreateMissingConfig();
  ASSERT_FALSE(first) << "reported as made";
  EXPECT_EQ(first.failure().what, dir / "blocked/tinweave/tinweave.cfg");
  EXPECT_FALSE(first.failure().why.empty());
}

}  // namespace
}  // namespace tw::test
