#include "platform/program_module.hpp"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace tw {

std::string ProgramDirectory() {
  std::vector<char> path(4096);
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  const std::string exe(path.data(), static_cast<std::size_t>(n));
  const auto slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

namespace {

// Why a file or directory with this owner and mode could be changed by someone other than
// root or the user running the program; nothing when it could not.
std::optional<std::string> OthersMayChange(const struct stat& info) {
  if (info.st_uid != 0 && info.st_uid != ::geteuid())
    return "owned by uid " + std::to_string(info.st_uid) + ", neither root nor you";
  if (info.st_mode & S_IWOTH) return std::string("writable by others");
  if (info.st_mode & S_IWGRP) return std::string("writable by its group");
  return std::nullopt;
}

}  // namespace

Result<std::string> TrustedModuleFile(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return Failure{path, std::strerror(errno)};
  const std::string file(real);
  std::free(real);
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return Failure{file, std::strerror(errno)};
  if (!S_ISREG(info.st_mode)) return Failure{file, "not a regular file"};
  if (auto why = OthersMayChange(info)) return Failure{file, *why};
  // Whoever may write the directory may put another file in the module's place.
  const auto slash = file.rfind('/');
  const std::string directory = slash == 0 ? "/" : file.substr(0, slash);
  if (::stat(directory.c_str(), &info) != 0) return Failure{directory, std::strerror(errno)};
  if (auto why = OthersMayChange(info))
    return Failure{file, "its directory " + directory + " is " + *why};
  return file;
}

namespace {

Result<void*> OpenProgramModule(const std::string& file_name) {
  const std::string dir = ProgramDirectory();
  if (dir.empty()) return Failure{"", "the program's own directory cannot be read"};
  // Beside the program (a build tree), or in lib/tinweave of the installation.
  for (const std::string& place : {dir + "/", dir + "/../lib/tinweave/"}) {
    const std::string path = place + file_name;
    if (::access(path.c_str(), F_OK) != 0) continue;
    const Result<std::string> trusted = TrustedModuleFile(path);
    if (!trusted) return trusted.failure();
    if (void* module = ::dlopen(trusted->c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    // The loader's words name the file already.
    const char* why = ::dlerror();
    if (why != nullptr) return Failure{"", why};
    return Failure{path, "cannot be loaded"};
  }
  return Failure{file_name, "not found beside the program or in its lib/tinweave"};
}

}  // namespace

Result<void*> ModuleEntry(const std::string& file_name, const char* name) {
  const Result<void*> module = OpenProgramModule(file_name);
  if (!module) return module.failure();
  if (void* entry = ::dlsym(*module, name)) return entry;
  return Failure{file_name, std::string("has no ") + name};
}

}  // namespace tw
