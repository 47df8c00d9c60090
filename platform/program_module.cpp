#include "platform/program_module.hpp"

#include <dlfcn.h>
#include <unistd.h>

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

void* OpenProgramModule(const std::string& file_name, std::string& error) {
  const std::string dir = ProgramDirectory();
  if (dir.empty()) {
    error = "the program's own directory cannot be read";
    return nullptr;
  }
  error.clear();
  // Beside the program (a build tree), or in lib/tinweave of the installation.
  for (const std::string& place : {dir + "/", dir + "/../lib/tinweave/"}) {
    const std::string path = place + file_name;
    if (::access(path.c_str(), F_OK) != 0) continue;
    if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    const char* why = ::dlerror();
    error = why ? why : path + ": cannot be loaded";
    return nullptr;
  }
  error = file_name + ": not found beside the program or in its lib/tinweave";
  return nullptr;
}

}  // namespace

void* ModuleEntry(const std::string& file_name, const char* name, std::string& error) {
  void* module = OpenProgramModule(file_name, error);
  if (module == nullptr) return nullptr;
  void* entry = ::dlsym(module, name);
  if (entry == nullptr) error = file_name + ": has no " + name;
  return entry;
}

}  // namespace tw
