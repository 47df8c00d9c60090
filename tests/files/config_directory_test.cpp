// Where the configuration directory is found: TINWEAVE, then PATH in order, then the
// working directory.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "files/settings_files.hpp"
#include "program_state.hpp"

namespace tw::test {
namespace {

class ConfigDirectoryTest : public ProgramStateTest {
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
    SETTINGS_FILES files;
    return config_directory;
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
  EXPECT_EQ(Found(std::nullopt, (dir / "a") + ":" + (dir / "b") + ":" + (dir / "c")),
            dir / "b/");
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

TEST_F(ConfigDirectoryTest, EmptyPathElementIsTheRootDirectory) {
  SETTINGS_FILES files;
  EXPECT_FALSE(files.FileExists("", "tinweave-surely-not-in-root.cfg"));
  EXPECT_EQ(files.path(), "/tinweave-surely-not-in-root.cfg");
  // The root holds directories, never a regular file called like one of them.
  EXPECT_FALSE(files.FileExists("", "tmp"));
}

}  // namespace
}  // namespace tw::test
