// A save whose sync or rename the system refuses: the save says it failed, the old record
// stays byte for byte, and no temporary file is left beside it. The system calls fail for
// real, in a child process that a seccomp filter makes answer EIO.
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/record_file.hpp"
#include "platform/stream_files.hpp"
#include "test_files.hpp"

namespace tw::test {
namespace {

#if defined(__x86_64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t kArch = 0;  // the filter below is not written for this machine
#endif

const std::vector<long> kSyncCalls = {SYS_fsync, SYS_fdatasync};
const std::vector<long> kRenameCalls = {
#ifdef SYS_rename
    SYS_rename,
#endif
#ifdef SYS_renameat
    SYS_renameat,
#endif
    SYS_renameat2};

// The O_TMPFILE bit of an open's flags, without the O_DIRECTORY it is spelled with.
constexpr std::uint32_t kNamelessBit = O_TMPFILE & ~O_DIRECTORY;

// A filter that makes the given system calls fail with EIO and, when `named_only`, every
// open of a nameless file fail as on a file system that has none.
std::vector<sock_filter> FaultFilter(const std::vector<long>& failing, bool named_only) {
  std::vector<sock_filter> code = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
  };
  const sock_filter fail_io = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO);
  for (const long call : failing) {
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1));
    code.push_back(fail_io);
  }
  if (named_only) {
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 4));
    code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])));
    code.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, kNamelessBit));
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kNamelessBit, 0, 1));
    code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP));
  }
  code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  return code;
}

constexpr int kSaved = 0;
constexpr int kRefused = 1;
constexpr int kNoFilter = 2;

// Runs `save` in a child under the filter; answers kSaved, kRefused, or kNoFilter when the
// filter cannot be installed here.
int SaveUnderFilter(std::vector<sock_filter> filter, const std::function<bool()>& save) {
  const pid_t child = ::fork();
  if (child == 0) {
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
      ::_exit(kNoFilter);
    ::_exit(save() ? kSaved : kRefused);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordFile, ASaveTheSystemRefusesIsReportedAndKeepsTheOldFile) {
  if (kArch == 0) GTEST_SKIP() << "the fault filter is written for x86-64 and arm64 only";
  const struct {
    const char* what;
    std::vector<long> failing;
    bool named_only;  // the save's other way: a named temporary file from the start
    bool saved;
  } cases[] = {
      {"nothing fails", {}, false, true},
      {"the sync fails", kSyncCalls, false, false},
      {"the rename fails", kRenameCalls, false, false},
      {"nothing fails, named temporary", {}, true, true},
      {"the sync fails, named temporary", kSyncCalls, true, false},
      {"the rename fails, named temporary", kRenameCalls, true, false},
  };
  const std::string old_text = "the record as it was";
  const std::string new_text = "the record as it is saved";
  const std::vector<unsigned char> old_bytes(old_text.begin(), old_text.end());
  const std::vector<unsigned char> new_bytes(new_text.begin(), new_text.end());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir / "office.tw";
    WriteBytes(path, old_bytes);
    const int answer = SaveUnderFilter(FaultFilter(c.failing, c.named_only), [&] {
      return ReplaceRecordFile(path, new_bytes.data(), new_bytes.size());
    });
    if (answer == kNoFilter) GTEST_SKIP() << "no seccomp filter can be installed here";
    EXPECT_EQ(answer, c.saved ? kSaved : kRefused);
    const auto now = ReadBytes(path);
    EXPECT_EQ(std::string(now.begin(), now.end()), c.saved ? new_text : old_text);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"office.tw"});
  }
}

// A page file is output the program can draw again, so it is renamed into place without
// waiting for the disk; a setting is synced first. The choice must survive the file being
// moved from where it was made to where it is written.
TEST(RecordFile, OnlyFilesThatCannotBeMadeAgainWaitForTheDisk) {
  if (kArch == 0) GTEST_SKIP() << "the fault filter is written for x86-64 and arm64 only";
  const struct {
    Durability durability;
    bool saved;  // with every sync refused
  } cases[] = {{Durability::kSynced, false}, {Durability::kDrawnAgain, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.durability == Durability::kSynced ? "synced" : "drawn again");
    TempDir dir;
    const std::string path = dir / "page.pdf";
    WriteBytes(path, std::vector<unsigned char>{'o', 'l', 'd'});
    const int answer = SaveUnderFilter(FaultFilter(kSyncCalls, false), [&] {
      auto made = ReplacingFile::Create(path, LinkRule::kFollow, c.durability);
      if (!made) return false;
      ReplacingFile file = std::move(*made);
      return file.Write("new", 3).ok() && file.Commit().ok();
    });
    if (answer == kNoFilter) GTEST_SKIP() << "no seccomp filter can be installed here";
    EXPECT_EQ(answer, c.saved ? kSaved : kRefused);
    const auto now = ReadBytes(path);
    EXPECT_EQ(std::string(now.begin(), now.end()), c.saved ? "new" : "old");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"page.pdf"});
  }
}

}  // namespace
}  // namespace tw::test
