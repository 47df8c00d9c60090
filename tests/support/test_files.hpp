// Temporary directories, environment variables and record bytes for tests.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tw::test {

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The previous value is read before any change, so the destructor can restore it. A nullopt
  // value unsets the variable for the object's life.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    // A variable that was unset before is unset again rather than left with the test's value.
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tinweave-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place and creates a new directory with that name.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    // Errors are ignored so the destructor never throws, even if a test already removed the
    // directory.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Joins with '/' and returns a string, ready for APIs that take paths as strings.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file; a file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The names of a directory's entries, sorted: for spotting what a failed save left behind.
inline std::vector<std::string> Entries(const std::string& directory) {
  std::vector<std::string> names;
  // directory_iterator throws if the directory is missing, and its order is unspecified, hence the
  // sort.
  for (const auto& e : std::filesystem::directory_iterator(directory))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

template <typename Record>
std::vector<unsigned char> BytesOf(const Record& record) {
  // The record's raw object bytes, padding included, in the host's byte order.
  const auto* p = reinterpret_cast<const unsigned char*>(&record);
  return {p, p + sizeof record};
}

}  // namespace tw::test
