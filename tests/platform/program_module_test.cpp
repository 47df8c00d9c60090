// The check a module file passes before the program loads it: who owns it and who may
// write it and its directory.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/program_module.hpp"
#include "test_files.hpp"

namespace tw::test {
namespace {

constexpr uid_t kSomeoneElse = 65534;  // nobody

// Each case builds a fresh module in its own directory, sets owners and then exact modes, and
// compares what TrustedModuleFile answers with the case's expected path or failure.
TEST(ProgramModule, OnlyAFileThatOnlyRootOrTheUserMayChangeIsLoaded) {
  const struct {
    const char* what;
    bool someone_else_owns_file;
    mode_t file_mode;
    bool someone_else_owns_directory;
    mode_t directory_mode;
    // A DIR in the text stands for the resolved path of the module's directory and is replaced
    // before the comparison.
    const char* why;  // null: loaded
  } cases[] = {
      {"ours, 0755 in 0755", false, 0755, false, 0755, nullptr},
      {"ours, read-only", false, 0444, false, 0700, nullptr},
      {"ours, writable by others", false, 0757, false, 0755, "writable by others"},
      {"ours, writable by the group", false, 0775, false, 0755, "writable by its group"},
      {"in a directory others may write", false, 0755, false, 0777,
       "its directory DIR is writable by others"},
      {"in a shared sticky directory", false, 0755, false, 01777,
       "its directory DIR is writable by others"},
      {"in a directory the group may write", false, 0755, false, 0775,
       "its directory DIR is writable by its group"},
      // Last: without root these cannot be made, and the test stops there.
      {"someone else's", true, 0755, false, 0755, "owned by uid 65534, neither root nor you"},
      {"in someone else's directory", false, 0755, true, 0755,
       "its directory DIR is owned by uid 65534, neither root nor you"},
  };
  // The cases that need another owner come last because the skip for them ends the whole test, not
  // just one case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string directory = dir / "lib";
    const std::string module = directory + "/tinweave-commands.so";
    // mkdir's mode is masked by the umask, so the modes the case needs are set with chmod below.
    ASSERT_EQ(::mkdir(directory.c_str(), 0755), 0);
    WriteBytes(module, {0x7F, 'E', 'L', 'F'});
    if (c.someone_else_owns_file || c.someone_else_owns_directory) {
      if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
      ASSERT_EQ(::chown((c.someone_else_owns_file ? module : directory).c_str(), kSomeoneElse,
                        static_cast<gid_t>(-1)),
                0);
    }
    ASSERT_EQ(::chmod(module.c_str(), c.file_mode), 0);
    // The directory is opened back to 0755 after the checks, so a read-only or locked directory
    // never stops the temporary directory from being removed.
    ASSERT_EQ(::chmod(directory.c_str(), c.directory_mode), 0);

    const Result<std::string> checked = TrustedModuleFile(module);
    // The check answers the resolved path, so expectations are built from canonical() rather than
    // from the path as written.
    const std::string real = std::filesystem::canonical(module).string();
    // The failure's message is streamed so that a wrong outcome shows the reason the check gave.
    EXPECT_EQ(checked.ok(), c.why == nullptr)
        << (checked.ok() ? std::string("loaded") : checked.failure().Message());
    // The path is compared only when both sides agree the file loads; a disagreement is already
    // reported above.
    if (checked.ok() && c.why == nullptr) {
      EXPECT_EQ(*checked, real);
    }
    if (!checked.ok() && c.why != nullptr) {
      std::string why = c.why;
      // For example, "its directory DIR is writable by others" becomes the same sentence with the
      // canonical lib path in place of DIR.
      if (const auto at = why.find("DIR"); at != std::string::npos)
        why.replace(at, 3, std::filesystem::canonical(directory).string());
      EXPECT_EQ(checked.failure(), (Failure{real, why}));
    }
    ::chmod(directory.c_str(), 0755);
  }
}

// A link is followed: the file it leads to, and that file's directory, are what count.
TEST(ProgramModule, ALinkIsJudgedByTheFileItLeadsTo) {
  TempDir dir;
  const std::string shared = dir / "shared";
  ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
  // chmod repeats the 0777 because mkdir's mode is cut by the umask.
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  const std::string target = shared + "/real.so";
  WriteBytes(target, {0x7F, 'E', 'L', 'F'});
  ASSERT_EQ(::chmod(target.c_str(), 0755), 0);
  const std::string link = dir / "tinweave-commands.so";
  // The link sits in a private directory while its target sits in a shared one, so only the
  // target's directory can cause the failure.
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  const Result<std::string> checked = TrustedModuleFile(link);
  ASSERT_FALSE(checked.ok());
  EXPECT_EQ(checked.failure().why, "its directory " + std::filesystem::canonical(shared).string() +
                                       " is writable by others");

  // A file that does not exist fails with the system's own error text as the reason.
  const Result<std::string> missing = TrustedModuleFile(dir / "none.so");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.failure().why, "No such file or directory");
}

// A module that is not there is a failure that names it, never an entry: the test program
// has no modules beside it.
TEST(ProgramModule, AModuleThatIsNotThereIsAFailureNamingIt) {
  const Result<void*> entry = ModuleEntry("tinweave-none.so", "tinweave_entry");
  ASSERT_FALSE(entry.ok());
  EXPECT_EQ(entry.failure(),
            (Failure{"tinweave-none.so", "not found beside the program or in its lib/tinweave"}));
}

}  // namespace
}  // namespace tw::test
