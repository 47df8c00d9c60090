// Reading, writing and naming the configuration file and the setup files.
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/settings_files.hpp"
#include "files/setup_list.hpp"
#include "platform/ascii.hpp"
#include "scripted_dialogs.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

class SettingsFilesTest : public StateTest {
 protected:
  SettingsFilesTest() : env_("TINWEAVE", dir.path()) {}

  std::vector<unsigned char> SetupBytes(std::size_t size, unsigned char mode = 3) {
    SetupRecord setup = BuiltinSetup();
    setup.mode = mode;
    auto bytes = BytesOf(setup);
    bytes.resize(size, 'x');
    return bytes;
  }

  TempDir dir;
  ScopedEnv env_;
  SettingsFiles files{state};  // after the environment, so it finds dir
};

// A file that cannot be used is refused with the reason the fatal box shows.
TEST_F(SettingsFilesTest, ConfigFileSizesAndMark) {
  const auto valid = BytesOf(BuiltinConfig());
  struct {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* why;  // null: accepted
  } cases[] = {
      {"whole record", valid, nullptr},
      {"385 bytes", {valid.begin(), valid.end() - 1}, "385 bytes, a configuration has 386"},
      {"empty", {}, "0 bytes, a configuration has 386"},
      {"400 bytes",
       [&] {
         auto b = valid;
         b.resize(400, 'z');
         return b;
       }(),
       nullptr},
      {"no end-of-file mark",
       [&] {
         auto b = valid;
         b[32] = 0;
         return b;
       }(),
       "no end mark (byte 32 is 0x00, not 0x1A)"},
      {"other header",
       [&] {
         auto b = valid;
         std::memset(b.data(), 'Q', 32);
         return b;
       }(),
       nullptr},
  };
  for (const auto& c : cases) {
    state = ProgramState();
    state.config_directory = dir.path() + "/";
    WriteBytes(dir / "tinweave.cfg", c.bytes);
    const Result<void> read = files.ReadConfig();
    EXPECT_EQ(read.ok(), c.why == nullptr) << c.what;
    if (!read.ok() && c.why != nullptr) {
      EXPECT_EQ(read.failure(), (Failure{dir / "tinweave.cfg", c.why})) << c.what;
    }
  }
  // No file, and a directory in its place.
  std::filesystem::remove(dir / "tinweave.cfg");
  const Result<void> missing = files.ReadConfig();
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.failure(), (Failure{dir / "tinweave.cfg", "not found"}));
  std::filesystem::create_directory(dir / "tinweave.cfg");
  const Result<void> directory = files.ReadConfig();
  ASSERT_FALSE(directory.ok());
  EXPECT_EQ(directory.failure(), (Failure{dir / "tinweave.cfg", "not a regular file"}));
}

TEST_F(SettingsFilesTest, FailedConfigReadChangesNothing) {
  auto bytes = BytesOf(BuiltinConfig());
  bytes[42] = 0;  // lpt_check off
  std::memcpy(&bytes[33], "abc", 4);
  bytes[32] = 0;  // but damaged
  WriteBytes(dir / "tinweave.cfg", bytes);
  EXPECT_FALSE(files.ReadConfig());
  EXPECT_EQ(state.config.lpt_check, 1);
  EXPECT_EQ(state.current_setup_file, "");

  bytes[32] = 0x1A;
  WriteBytes(dir / "TINWEAVE.CFG", bytes);  // the same name to the program
  std::filesystem::remove(dir / "tinweave.cfg");
  EXPECT_TRUE(files.ReadConfig());
  EXPECT_EQ(state.config.lpt_check, 0);
  EXPECT_EQ(state.current_setup_file, "abc");
}

TEST_F(SettingsFilesTest, DefaultSetupFieldWithoutNulIsBoundedToItsNineBytes) {
  auto bytes = BytesOf(BuiltinConfig());
  std::memset(&bytes[33], 'A', 9);
  bytes[42] = 'B';  // lpt_check right after the field
  WriteBytes(dir / "tinweave.cfg", bytes);
  EXPECT_TRUE(files.ReadConfig());
  EXPECT_EQ(state.current_setup_file, "AAAAAAAAA");
  EXPECT_FALSE(UsableSetupName(state.current_setup_file));
}

TEST_F(SettingsFilesTest, WriteConfigReplacesAnyCaseNameWithTheExactRecord) {
  WriteBytes(dir / "TINWEAVE.CFG", std::vector<unsigned char>(500, 1));
  state.config.lpt_check = 0;
  EXPECT_TRUE(files.WriteConfig(kConfigAll));
  EXPECT_EQ(ReadBytes(dir / "TINWEAVE.CFG"), BytesOf(state.config));
  EXPECT_FALSE(std::filesystem::exists(dir / "tinweave.cfg"));
}

TEST_F(SettingsFilesTest, SetupPaths) {
  WriteBytes(dir / "OFFICE.TW", SetupBytes(89));
  struct {
    const char* name;
    const char* file;  // expected file name inside the directory, "" when refused
  } cases[] = {
      {"Report", "report.tw"},
      {"abcdefgh", "abcdefgh.tw"},
      {"office", "OFFICE.TW"},
      {"office.tw", "OFFICE.TW"},
      {"x.TW", "x.tw"},
      {"../etc", ""},
      {"", ""},
      {"..", ""},
  };
  for (const auto& c : cases) {
    const Result<std::string> path = files.SetupPath(c.name);
    EXPECT_EQ(path.ok(), *c.file != '\0') << c.name;
    if (path) {
      EXPECT_EQ(*path, dir / c.file) << c.name;
    } else {
      EXPECT_EQ(path.failure().why, "not a setup name") << c.name;
    }
  }
}

TEST_F(SettingsFilesTest, ValidSetupNames) {
  for (const char* good : {"A-1_(x)", "$$$", "12345678", "^~!#%&{}", "@`,"})
    EXPECT_TRUE(ValidSetupName(good)) << good;
  for (const char* bad : {"", "my.set", "my set", "a/b", "caf\xe9", "a*", "a?", "a\\b", "a:b"})
    EXPECT_FALSE(ValidSetupName(bad)) << bad;
  EXPECT_TRUE(UsableSetupName("abcdefgh"));
  EXPECT_FALSE(UsableSetupName("abcdefghi"));
}

TEST_F(SettingsFilesTest, SetupFileSizesAndMark) {
  struct {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* why;  // empty: read
  } cases[] = {
      {"89 bytes", SetupBytes(89), ""},
      {"88 bytes", SetupBytes(88), "damaged setup file: 88 bytes, a setup has 89"},
      {"100 bytes", SetupBytes(100), ""},
      {"no mark",
       [&] {
         auto b = SetupBytes(89);
         b[23] = 0;
         return b;
       }(),
       "damaged setup file: no end mark"},
  };
  for (const auto& c : cases) {
    const bool fails = *c.why != '\0';
    state = ProgramState();
    state.config_directory = dir.path() + "/";
    WriteBytes(dir / "s.tw", c.bytes);
    char description[41] = "untouched";
    const Status read = files.ReadSetup("s");
    EXPECT_EQ(read.ok(), !fails) << c.what;
    if (fails) {
      EXPECT_EQ(read.failure(), (Failure{dir / "s.tw", c.why}));
    }
    EXPECT_EQ(files.ReadDescription("s", description).ok(), !fails) << c.what;
    // A failed read leaves the current setup and the destination alone.
    EXPECT_EQ(+state.setup.mode, fails ? 0 : 3) << c.what;
    EXPECT_EQ(std::string(description), fails ? "untouched" : "") << c.what;
  }
  EXPECT_FALSE(files.ReadSetup("missing"));
}

// One reader for a name of the configuration directory and for a path, with the reason of
// each failure.
TEST_F(SettingsFilesTest, SetupsAreFoundByNameOrPathWithTheReasonOfAFailure) {
  WriteBytes(dir / "office.tw", SetupBytes(89));
  std::filesystem::create_directories(dir / "elsewhere/folder.tw");
  WriteBytes(dir / "elsewhere/letter.TW", SetupBytes(89));
  ASSERT_EQ(::mkfifo((dir / "elsewhere/pipe.tw").c_str(), 0600), 0);
  const struct {
    std::string text;
    Failure failure;  // what and why; both empty when the setup is read
  } cases[] = {
      {"OFFICE", {}},
      {dir / "office.tw", {}},
      {dir / "elsewhere/letter.TW", {}},
      {"gone", {dir / "gone.tw", "no such file"}},
      {"..", {"setup \"..\"", "not a setup name"}},
      {dir / "elsewhere/none.tw", {dir / "elsewhere/none.tw", "no such file"}},
      {dir / "elsewhere/folder.tw",
       {dir / "elsewhere/folder.tw", "is a directory, not a setup file"}},
      // Refused before it is opened: a FIFO would hold the reader up.
      {dir / "elsewhere/pipe.tw", {dir / "elsewhere/pipe.tw", "not a regular file"}},
      {"/dev/null", {"/dev/null", "not a regular file"}},
  };
  for (const auto& c : cases) {
    const Result<SetupRecord> found = files.FindSetup(c.text);
    EXPECT_EQ(found.ok(), c.failure.why.empty()) << c.text;
    if (found.ok()) {
      EXPECT_EQ(+found->mode, 3) << c.text;
    } else {
      EXPECT_EQ(found.failure(), c.failure) << c.text;
    }
  }
}

// What the chooser does not show is set aside with the reason; other files are no concern.
TEST_F(SettingsFilesTest, TheSetupDirectoryTellsWhichFilesTheChooserLeavesOut) {
  WriteBytes(dir / "ok.tw", SetupBytes(89));
  WriteBytes(dir / "verylongname.tw", SetupBytes(89));
  WriteBytes(dir / "blank .tw", SetupBytes(89));
  WriteBytes(dir / "short.tw", SetupBytes(60));
  WriteBytes(dir / "readme.txt", SetupBytes(89));
  SetupDirectory found = ReadSetupDirectory(files);
  ASSERT_EQ(found.listed.size(), 1u);
  EXPECT_EQ(found.listed[0].name, "ok");
  std::sort(found.left_out.begin(), found.left_out.end(),
            [](const LeftOut& a, const LeftOut& b) { return a.path < b.path; });
  const std::vector<std::pair<std::string, std::string>> expected = {
      {dir / "blank .tw", "the name ends in a blank"},
      {dir / "short.tw", "damaged setup file: 60 bytes, a setup has 89"},
      {dir / "verylongname.tw", "the name is longer than the chooser's 8 characters"},
  };
  std::vector<std::pair<std::string, std::string>> left_out;
  for (const LeftOut& file : found.left_out) left_out.emplace_back(file.path, file.why);
  EXPECT_EQ(left_out, expected);
}

// A description field of a damaged file with no NUL: the chooser, `list` and the windows
// all show its first 40 characters.
TEST_F(SettingsFilesTest, ADescriptionWithoutItsEndIsListedAsTheWindowsShowIt) {
  auto bytes = SetupBytes(89);
  std::memset(bytes.data() + offsetof(SetupRecord, description), 'x', 41);
  WriteBytes(dir / "full.tw", bytes);
  const SetupDirectory found = ReadSetupDirectory(files);
  ASSERT_EQ(found.listed.size(), 1u);
  EXPECT_EQ(found.listed[0].description, std::string(40, 'x'));
  char shown[41] = {};
  ASSERT_TRUE(files.ReadDescriptionOfFile("full.tw", shown));
  EXPECT_EQ(FieldText(shown), found.listed[0].description);
}

TEST_F(SettingsFilesTest, ForeignHeaderIsKeptAndWrittenBack) {
  auto bytes = SetupBytes(89);
  std::memcpy(bytes.data(), "Some Other Program 1.0", 22);
  WriteBytes(dir / "foreign.tw", bytes);
  ASSERT_TRUE(files.ReadSetup("FOREIGN"));
  state.current_setup_file = "copy";
  ASSERT_TRUE(files.WriteSetup());
  EXPECT_EQ(ReadBytes(dir / "copy.tw"), bytes);
}

TEST_F(SettingsFilesTest, UnchangedSetupIsWrittenAsTheBuiltinRecord) {
  state.current_setup_file = "Report";
  ASSERT_TRUE(files.WriteSetup());
  EXPECT_EQ(ReadBytes(dir / "report.tw"), BytesOf(BuiltinSetup()));
}

TEST_F(SettingsFilesTest, DeleteMatchesAnyCaseAndMissingFileDoesNothing) {
  WriteBytes(dir / "OFFICE.TW", SetupBytes(89));
  WriteBytes(dir / "other.tw", SetupBytes(89));
  EXPECT_TRUE(files.DeleteSetup("office"));
  EXPECT_FALSE(std::filesystem::exists(dir / "OFFICE.TW"));
  const Status again = files.DeleteSetup("office");
  ASSERT_FALSE(again);
  EXPECT_EQ(again.failure(), (Failure{dir / "office.tw", "No such file or directory"}));
  EXPECT_TRUE(std::filesystem::exists(dir / "other.tw"));
}

TEST_F(SettingsFilesTest, WriteIntoMissingDirectoryFailsTruthfully) {
  state.config_directory = dir / "gone/";
  state.current_setup_file = "x";
  // Each failure names the file it could not write.
  const Status setup = files.WriteSetup();
  ASSERT_FALSE(setup);
  EXPECT_EQ(setup.failure().what, dir / "gone/x.tw");
  const Status config = files.WriteConfig(kConfigAll);
  ASSERT_FALSE(config);
  EXPECT_EQ(config.failure().what, dir / "gone/tinweave.cfg");
}

// A rewrite keeps the file's permissions: 0640 is neither what mkstemp gives (0600) nor
// what a usual umask leaves (0644, 0664).
TEST_F(SettingsFilesTest, RewriteKeepsTheFileMode) {
  state.current_setup_file = "office";
  struct {
    const char* file;
    std::function<Status()> write;
  } cases[] = {
      {"office.tw", [this] { return files.WriteSetup(); }},
      {"tinweave.cfg", [this] { return files.WriteConfig(kConfigAll); }},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path = dir / c.file;
    WriteBytes(path, std::vector<unsigned char>(10, 1));
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    EXPECT_TRUE(c.write()) << c.file;
    EXPECT_NE(ReadBytes(path).size(), 10u) << c.file << " was not rewritten";
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640)) << c.file;
  }
}

// A write that fails half-way (the file size limit stops it after 50 bytes) reports
// failure and leaves the old file byte for byte.
TEST_F(SettingsFilesTest, WriteThatFailsHalfWayKeepsTheOldFile) {
  const auto old_setup = SetupBytes(89, 5);
  const auto old_config = BytesOf(BuiltinConfig());
  WriteBytes(dir / "keep.tw", old_setup);
  WriteBytes(dir / "tinweave.cfg", old_config);
  state.current_setup_file = "keep";
  state.setup.mode = 1;
  state.config.lpt_check = 0;

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{50, 50};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool setup_failed = !files.WriteSetup();
    const bool config_failed = !files.WriteConfig(kConfigAll);
    ::_exit(setup_failed && config_failed ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "both writes must report failure";
  EXPECT_EQ(ReadBytes(dir / "keep.tw"), old_setup);
  EXPECT_EQ(ReadBytes(dir / "tinweave.cfg"), old_config);
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST_F(SettingsFilesTest, StartUpBoxes) {
  ScriptedDialogs dialogs;
  dialogs.answers = {Answer::kExit, Answer::kOk};
  {
    // The box names the file that failed and why, and the user configuration directory
    // as the fourth place; paths under the home directory as the user writes them.
    const ScopedEnv home("HOME", dir.path());
    const ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    files.ConfigError(dialogs, Failure{dir / ".config/tinweave/tinweave.cfg",
                                       "385 bytes, a configuration has 386"});
  }
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "FATAL ERROR !");
  EXPECT_EQ(dialogs.messages[0].buttons, kExitButton);
  EXPECT_EQ(dialogs.messages[0].text,
            " Tinweave Configuration file invalid or was not found !\n\n"
            " ~/.config/tinweave/tinweave.cfg: 385 bytes, a configuration has 386\n\n"
            "   Tinweave must find the TINWEAVE.CFG file in either:\n\n"
            "      A) The directory specified by the TINWEAVE\n"
            "           DOS environment variable,\n"
            "      B) A directory in the current DOS path,\n"
            "      C) The current working directory.\n"
            "      D) The user configuration directory, ~/.config/tinweave.\n\n\n"
            " See the Tinweave documentation for more information...");

  SetFieldText(state.config.default_setup, "office");
  state.current_setup_file = "office";
  state.setup.mode = 4;
  EXPECT_TRUE(files.DefaultSetupMissing(dialogs));
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].title, "WARNING !");
  EXPECT_EQ(dialogs.messages[1].buttons, kOkButton);
  EXPECT_EQ(dialogs.messages[1].text,
            "The current default setup file does not exist: office\n"
            "  Tinweave will be reset to no default setup file.\n\n"
            "  See the Tinweave documentation for more information...");
  EXPECT_EQ(state.current_setup_file, "");
  EXPECT_EQ(+state.setup.mode, 4);  // the setup is not reset
  // The configuration on disk no longer names a default setup.
  state = ProgramState();
  state.config_directory = dir.path() + "/";
  ASSERT_TRUE(files.ReadConfig());
  EXPECT_EQ(FieldText(state.config.default_setup), "");
}

// Ends the test process if anything below blocks for good (a FIFO opened for reading waits
// for a writer without end), so that such a fault fails instead of hanging the suite.
class Deadline {
 public:
  explicit Deadline(unsigned seconds) { ::alarm(seconds); }
  ~Deadline() { ::alarm(0); }
};

// What stands where a record is expected: each is a file that cannot be opened, and none
// of them may hold the program up.
TEST_F(SettingsFilesTest, NonRegularFilesCannotBeOpenedAndNothingWaits) {
  std::filesystem::create_directory(dir / "elsewhere");
  ASSERT_EQ(::mkfifo((dir / "elsewhere/fifo").c_str(), 0600), 0);
  // The write ends of the FIFOs that hold a record, kept open to the end so that their
  // bytes stay there to be read.
  std::vector<int> writers;
  struct {
    const char* what;
    std::function<void(const std::string& path)> make;
  } cases[] = {
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"FIFO holding a whole record",
       [&](const std::string& p) {
         ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
         // Open for reading and writing: that never waits, and a reader finds the bytes.
         const int fd = ::open(p.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
         ASSERT_GE(fd, 0);
         writers.push_back(fd);
         const bool config =
             EqualNoCase(std::filesystem::path(p).filename().string(), "tinweave.cfg");
         const auto bytes = config ? BytesOf(BuiltinConfig()) : BytesOf(BuiltinSetup());
         ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
       }},
      {"link to a FIFO",
       [&](const std::string& p) { std::filesystem::create_symlink(dir / "elsewhere/fifo", p); }},
      {"/dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
  };
  const Deadline deadline(20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"tinweave.cfg", "TINWEAVE.CFG", "office.tw", "OFFICE.TW"}) {
      SCOPED_TRACE(name);
      const std::string path = dir / name;
      c.make(path);
      const auto kind = std::filesystem::symlink_status(path).type();
      char description[41] = "untouched";
      // A write fails where the odd file has the very name the program writes; beside an
      // odd file of another case it makes its own lower-case file.
      const bool written_beside = std::string_view(name) != LowerCase(name);
      if (EqualNoCase(name, "tinweave.cfg")) {
        EXPECT_FALSE(files.ReadConfig());
        EXPECT_EQ(files.WriteConfig(kConfigAll).ok(), written_beside);
      } else {
        EXPECT_FALSE(files.ReadSetup("office"));
        EXPECT_FALSE(files.ReadDescription("office", description));
        EXPECT_FALSE(files.ReadDescriptionOfFile(name, description));
        state.current_setup_file = "office";
        EXPECT_EQ(files.WriteSetup().ok(), written_beside);
      }
      EXPECT_EQ(std::string(description), "untouched");
      EXPECT_EQ(std::filesystem::symlink_status(path).type(), kind);  // left as it was
      std::filesystem::remove(path);
      if (written_beside) {
        EXPECT_TRUE(std::filesystem::remove(dir / LowerCase(name)));
      }
    }
  }
  for (const int fd : writers) ::close(fd);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"elsewhere"});
}

// Where the record lives decides how it is written; each way ends with exactly the new
// bytes in the file the user meant, and nothing left beside it.
TEST_F(SettingsFilesTest, WritesFollowLinksToTheirTargets) {
  std::filesystem::create_directory(dir / "real");
  state.setup.mode = 4;
  const auto expected = BytesOf(state.setup);
  struct {
    const char* what;
    const char* link;    // what the link in the configuration directory holds
    const char* target;  // the file that must receive the record
  } cases[] = {
      {"absolute link", nullptr, "real/a.tw"},
      {"relative link", "real/b.tw", "real/b.tw"},
      {"link to a link", "c2.lnk", "real/c.tw"},
      {"dangling link", "real/new.tw", "real/new.tw"},
  };
  std::filesystem::create_symlink(dir / "real/c.tw", dir / "c2.lnk");
  WriteBytes(dir / "real/c.tw", SetupBytes(89));
  WriteBytes(dir / "real/a.tw", SetupBytes(89));
  WriteBytes(dir / "real/b.tw", SetupBytes(89));
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "s" + std::to_string(n++);
    const std::string link_text = c.link ? c.link : dir / c.target;
    std::filesystem::create_symlink(link_text, dir / (name + ".tw"));
    state.current_setup_file = name;
    EXPECT_TRUE(files.WriteSetup());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / (name + ".tw")));
    EXPECT_EQ(std::filesystem::read_symlink(dir / (name + ".tw")), link_text);
    EXPECT_EQ(ReadBytes(dir / c.target), expected);
  }
  EXPECT_EQ(Entries(dir / "real"), (std::vector<std::string>{"a.tw", "b.tw", "c.tw", "new.tw"}));
}

// A user who may write the file but not its directory (a shared directory owned by
// someone else): the record is written over the file in place.
TEST_F(SettingsFilesTest, WritableFileInADirectoryOfSomeoneElseIsOverwrittenInPlace) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr)
    GTEST_SKIP() << "needs root to become the user nobody, who may not make files here";
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const auto old_config = BytesOf(BuiltinConfig());
  struct {
    const char* what;
    mode_t mode;
    bool written;
  } cases[] = {{"writable file", 0666, true}, {"read-only file", 0644, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto longer = old_config;
    longer.resize(400, 'z');  // bytes after the record are cut off
    WriteBytes(dir / "tinweave.cfg", longer);
    ASSERT_EQ(::chmod((dir / "tinweave.cfg").c_str(), c.mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat((dir / "tinweave.cfg").c_str(), &before), 0);
    state.config = BuiltinConfig();
    state.config.lpt_check = 0;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(3);
      ::_exit(files.WriteConfig(kConfigLptCheck) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.written ? 0 : 1) << "the write must report what happened";
    auto expected = old_config;
    if (c.written) expected[42] = 0;
    EXPECT_EQ(ReadBytes(dir / "tinweave.cfg"), c.written ? expected : longer);
    struct stat st {};
    ::stat((dir / "tinweave.cfg").c_str(), &st);
    EXPECT_EQ(st.st_ino, before.st_ino);  // the same file, not a new one
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"tinweave.cfg"});
  }
}

// A save killed in the middle of writing leaves no temporary file; one left by an older
// kind of save is removed the next time the directory is written.
TEST_F(SettingsFilesTest, KilledSaveLeavesNothingBehind) {
  WriteBytes(dir / "keep.tw", SetupBytes(89, 5));
  state.current_setup_file = "keep";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{50, 50};  // SIGXFSZ, left at its default, kills the save half-way
    ::setrlimit(RLIMIT_FSIZE, &limit);
    (void)files.WriteSetup();  // the size limit kills the child before it could answer
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was meant to be killed";
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"keep.tw"});
  EXPECT_EQ(ReadBytes(dir / "keep.tw"), SetupBytes(89, 5));

  struct {
    const char* name;
    bool old;
    bool removed;
  } leftovers[] = {
      {".tinweave-Ab12Cd", true, true},
      {".tinweave-Xy34Zw", false, false},  // may be another save's, under way
      {".tinweave-long-name", true, false},
      {"notes.txt", true, false},
  };
  for (const auto& l : leftovers) {
    WriteBytes(dir / l.name, {1, 2, 3});
    if (l.old)
      std::filesystem::last_write_time(
          dir / l.name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  EXPECT_TRUE(files.WriteSetup());
  for (const auto& l : leftovers)
    EXPECT_EQ(std::filesystem::exists(dir / l.name), !l.removed) << l.name;
}

// Two copies of the program write the configuration, each its own change, at the same
// time and one after the other: neither loses the other's change.
TEST_F(SettingsFilesTest, TwoProgramsKeepEachOthersChanges) {
  WriteBytes(dir / "tinweave.cfg", BytesOf(BuiltinConfig()));
  ASSERT_TRUE(files.ReadConfig());
  // One after the other: B read the file before A named a default, then switches the
  // error checking off.
  const ConfigRecord b_copy = state.config;
  SetFieldText(state.config.default_setup, "alpha");
  ASSERT_TRUE(files.WriteConfig(kConfigDefaultSetup));
  state.config = b_copy;
  state.config.lpt_check = 0;
  ASSERT_TRUE(files.WriteConfig(kConfigLptCheck));
  ASSERT_TRUE(files.ReadConfig());
  EXPECT_EQ(FieldText(state.config.default_setup), "alpha");
  EXPECT_EQ(state.config.lpt_check, 0);

  // At the same time, from two processes.
  state.config = BuiltinConfig();
  ASSERT_TRUE(files.WriteConfig(kConfigAll));
  constexpr int kRounds = 50;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool ok = true;
    for (int i = 0; i < kRounds; ++i) {
      state.config.lpt_check = static_cast<std::uint8_t>(i % 2 == 0 ? 1 : 0);
      ok = files.WriteConfig(kConfigLptCheck) && ok;
    }
    ::_exit(ok ? 0 : 1);
  }
  bool ok = true;
  for (int i = 0; i < kRounds; ++i) {
    SetFieldText(state.config.default_setup, "d" + std::to_string(i));
    ok = files.WriteConfig(kConfigDefaultSetup) && ok;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(ok);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(files.ReadConfig());
  EXPECT_EQ(FieldText(state.config.default_setup), "d" + std::to_string(kRounds - 1));
  EXPECT_EQ(state.config.lpt_check, 0);  // the child's last write
}

TEST_F(SettingsFilesTest, ChooserNames) {
  struct {
    const char* file;
    const char* name;  // nullptr: the file gets no line
  } cases[] = {
      {"OFFICE.TW", "office"},
      {"o'brien.tw", "o'brien"},
      {"a b.Tw", "a b"},
      {"caf\xc3\xa9.tw", "caf\x82"},
      {"12345678.tw", "12345678"},
      {"123456789.tw", nullptr},
      {"x.txt", nullptr},
      {".tw", nullptr},
      {"end .tw", nullptr},
      {"a\x01.tw", nullptr},
      {"\xe2\x82\xac.tw", nullptr},
      {"\xff.tw", nullptr},
      {"tw", nullptr},
  };
  for (const auto& c : cases) {
    const auto name = ChooserName(c.file);
    EXPECT_EQ(name.has_value(), c.name != nullptr) << c.file;
    if (name && c.name) {
      EXPECT_EQ(*name, c.name) << c.file;
      // The line gives the name back whole: the chooser opens the file it shows.
      EXPECT_EQ(NameOfLine(ChooserLine(*name, "a description")), c.name) << c.file;
    }
  }
}

}  // namespace
}  // namespace tw::test
