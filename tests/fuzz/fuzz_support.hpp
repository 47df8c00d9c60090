// What the fuzz targets share: a scratch configuration directory of their own, whole-file
// writes into it, and a check that stops the run with a message when an invariant breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tw::fuzz {

// A fresh directory under TMPDIR (a tmpfs keeps the runs fast), removed when the run ends.
inline const std::filesystem::path& ScratchDirectory() {
  static const std::filesystem::path directory = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tinweave-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code ignored;  // a leftover scratch directory is harmless
      std::filesystem::remove_all(ScratchDirectory(), ignored);
    });
    return std::filesystem::path(pattern);
  }();
  return directory;
}

// The scratch directory as the program spells a configuration directory: ending in '/'.
inline std::string ScratchText() {
  return ScratchDirectory().string() + "/";
}

inline void WriteFile(const std::filesystem::path& path, const std::uint8_t* data,
                      std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A broken invariant is a finding: say which one and let libFuzzer keep the input.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// True when path is the configuration directory followed by one plain file name.
inline bool InsideDirectory(const std::string& path, const std::string& directory) {
  if (!path.starts_with(directory) || path.size() == directory.size()) return false;
  const std::string rest = path.substr(directory.size());
  return rest.find('/') == std::string::npos && rest != "." && rest != "..";
}

}  // namespace tw::fuzz
