// Reading, writing and naming the configuration file and the setup files.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/settings_files.hpp"
#include "program_state.hpp"
#include "scripted_dialogs.hpp"

namespace tw::test {
namespace {

class SettingsFilesTest : public ProgramStateTest {
 protected:
  SettingsFilesTest() : env_("TINWEAVE", dir.path()) {}

  std::vector<unsigned char> SetupBytes(std::size_t size, unsigned char mode = 3) {
    SETUP_RECORD setup = BuiltinSetup();
    setup.mode = mode;
    auto bytes = BytesOf(setup);
    bytes.resize(size, 'x');
    return bytes;
  }

  TempDir dir;
  ScopedEnv env_;
  SETTINGS_FILES files;  // after the environment, so it finds dir
};

TEST_F(SettingsFilesTest, ConfigFileSizesAndMark) {
  const auto valid = BytesOf(BuiltinConfig());
  struct {
    const char* what;
    std::vector<unsigned char> bytes;
    bool fails;
  } cases[] = {
      {"whole record", valid, false},
      {"385 bytes", {valid.begin(), valid.end() - 1}, true},
      {"empty", {}, true},
      {"400 bytes", [&] { auto b = valid; b.resize(400, 'z'); return b; }(), false},
      {"no end-of-file mark", [&] { auto b = valid; b[32] = 0; return b; }(), true},
      {"other header", [&] { auto b = valid; std::memset(b.data(), 'Q', 32); return b; }(), false},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    config_directory = dir.path() + "/";
    WriteBytes(dir / "tinweave.cfg", c.bytes);
    EXPECT_EQ(files.ReadConfig(), c.fails) << c.what;
  }
}

TEST_F(SettingsFilesTest, FailedConfigReadChangesNothing) {
  auto bytes = BytesOf(BuiltinConfig());
  bytes[42] = 0;                 // lpt_check off
  std::memcpy(&bytes[33], "abc", 4);
  bytes[32] = 0;                 // but damaged
  WriteBytes(dir / "tinweave.cfg", bytes);
  EXPECT_TRUE(files.ReadConfig());
  EXPECT_EQ(current_config.lpt_check, 1);
  EXPECT_EQ(current_setup_file, "");

  bytes[32] = 0x1A;
  WriteBytes(dir / "TINWEAVE.CFG", bytes);  // the same name to the program
  std::filesystem::remove(dir / "tinweave.cfg");
  EXPECT_FALSE(files.ReadConfig());
  EXPECT_EQ(current_config.lpt_check, 0);
  EXPECT_EQ(current_setup_file, "abc");
}

TEST_F(SettingsFilesTest, DefaultSetupFieldWithoutNulIsBoundedToItsNineBytes) {
  auto bytes = BytesOf(BuiltinConfig());
  std::memset(&bytes[33], 'A', 9);
  bytes[42] = 'B';  // lpt_check right after the field
  WriteBytes(dir / "tinweave.cfg", bytes);
  EXPECT_FALSE(files.ReadConfig());
  EXPECT_EQ(current_setup_file, "AAAAAAAAA");
  EXPECT_FALSE(UsableSetupName(current_setup_file));
}

TEST_F(SettingsFilesTest, WriteConfigReplacesAnyCaseNameWithTheExactRecord) {
  WriteBytes(dir / "TINWEAVE.CFG", std::vector<unsigned char>(500, 1));
  current_config.lpt_check = 0;
  EXPECT_FALSE(files.WriteConfig());
  EXPECT_EQ(ReadBytes(dir / "TINWEAVE.CFG"), BytesOf(current_config));
  EXPECT_FALSE(std::filesystem::exists(dir / "tinweave.cfg"));
}

TEST_F(SettingsFilesTest, SetupPaths) {
  WriteBytes(dir / "OFFICE.TW", SetupBytes(89));
  struct {
    const char* name;
    const char* file;  // expected file name inside the directory, "" when refused
  } cases[] = {
      {"Report", "report.tw"},     {"abcdefgh", "abcdefgh.tw"}, {"office", "OFFICE.TW"},
      {"office.tw", "OFFICE.TW"},  {"x.TW", "x.tw"},            {"../etc", ""},
      {"", ""},                    {"..", ""},
  };
  for (const auto& c : cases) {
    const bool ok = files.SetupPath(c.name);
    EXPECT_EQ(ok, *c.file != '\0') << c.name;
    if (ok) {
      EXPECT_EQ(files.path(), dir / c.file) << c.name;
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
    bool fails;
  } cases[] = {
      {"89 bytes", SetupBytes(89), false},
      {"88 bytes", SetupBytes(88), true},
      {"100 bytes", SetupBytes(100), false},
      {"no mark", [&] { auto b = SetupBytes(89); b[23] = 0; return b; }(), true},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    config_directory = dir.path() + "/";
    WriteBytes(dir / "s.tw", c.bytes);
    char description[41] = "untouched";
    EXPECT_EQ(files.ReadSetup("s"), c.fails) << c.what;
    EXPECT_EQ(files.ReadDescription("s", description), c.fails) << c.what;
    // A failed read leaves the current setup and the destination alone.
    EXPECT_EQ(+current_setup.mode, c.fails ? 0 : 3) << c.what;
    EXPECT_EQ(std::string(description), c.fails ? "untouched" : "") << c.what;
  }
  EXPECT_TRUE(files.ReadSetup("missing"));
}

TEST_F(SettingsFilesTest, ForeignHeaderIsKeptAndWrittenBack) {
  auto bytes = SetupBytes(89);
  std::memcpy(bytes.data(), "Some Other Program 1.0", 22);
  WriteBytes(dir / "foreign.tw", bytes);
  ASSERT_FALSE(files.ReadSetup("FOREIGN"));
  current_setup_file = "copy";
  ASSERT_FALSE(files.WriteSetup());
  EXPECT_EQ(ReadBytes(dir / "copy.tw"), bytes);
}

TEST_F(SettingsFilesTest, UnchangedSetupIsWrittenAsTheBuiltinRecord) {
  current_setup_file = "Report";
  ASSERT_FALSE(files.WriteSetup());
  EXPECT_EQ(ReadBytes(dir / "report.tw"), BytesOf(BuiltinSetup()));
}

TEST_F(SettingsFilesTest, DeleteMatchesAnyCaseAndMissingFileDoesNothing) {
  WriteBytes(dir / "OFFICE.TW", SetupBytes(89));
  WriteBytes(dir / "other.tw", SetupBytes(89));
  EXPECT_FALSE(files.DeleteSetup("office"));
  EXPECT_FALSE(std::filesystem::exists(dir / "OFFICE.TW"));
  EXPECT_TRUE(files.DeleteSetup("office"));
  EXPECT_TRUE(std::filesystem::exists(dir / "other.tw"));
}

TEST_F(SettingsFilesTest, WriteIntoMissingDirectoryFailsTruthfully) {
  config_directory = dir / "gone/";
  current_setup_file = "x";
  EXPECT_TRUE(files.WriteSetup());
  EXPECT_TRUE(files.WriteConfig());
}

// A rewrite keeps the file's permissions: 0640 is neither what mkstemp gives (0600) nor
// what a usual umask leaves (0644, 0664).
TEST_F(SettingsFilesTest, RewriteKeepsTheFileMode) {
  current_setup_file = "office";
  struct {
    const char* file;
    std::function<bool()> write;
  } cases[] = {
      {"office.tw", [this] { return files.WriteSetup(); }},
      {"tinweave.cfg", [this] { return files.WriteConfig(); }},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path = dir / c.file;
    WriteBytes(path, std::vector<unsigned char>(10, 1));
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    EXPECT_FALSE(c.write()) << c.file;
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
  current_setup_file = "keep";
  current_setup.mode = 1;
  current_config.lpt_check = 0;

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{50, 50};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool setup_failed = files.WriteSetup();
    const bool config_failed = files.WriteConfig();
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
  dialogs.answers = {DIALOG_EXIT, DIALOG_OK};
  files.ConfigError(dialogs);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "FATAL ERROR !");
  EXPECT_EQ(dialogs.messages[0].buttons, EXIT_BUTTON);
  EXPECT_TRUE(dialogs.messages[0].text.starts_with(
      " Tinweave Configuration file invalid or was not found !\n\n\n"));

  SetFieldText(current_config.default_setup, "office");
  current_setup_file = "office";
  current_setup.mode = 4;
  files.DefaultSetupMissing(dialogs);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].title, "WARNING !");
  EXPECT_EQ(dialogs.messages[1].buttons, OK_BUTTON);
  EXPECT_EQ(dialogs.messages[1].text,
            "The current default setup file does not exist: office\n"
            "  Tinweave will be reset to no default setup file.\n\n"
            "  See the Tinweave documentation for more information...");
  EXPECT_EQ(current_setup_file, "");
  EXPECT_EQ(+current_setup.mode, 4);  // the setup is not reset
  // The configuration on disk no longer names a default setup.
  ResetProgramState();
  config_directory = dir.path() + "/";
  ASSERT_FALSE(files.ReadConfig());
  EXPECT_EQ(FieldText(current_config.default_setup), "");
}

}  // namespace
}  // namespace tw::test
