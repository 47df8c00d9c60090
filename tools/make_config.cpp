// Writes the built-in configuration record as a tinweave.cfg for new users.
#include <cstdio>

#include "printer/records.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  const tw::ConfigRecord config = tw::BuiltinConfig();
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool ok = std::fwrite(&config, sizeof config, 1, out) == 1;
  return (std::fclose(out) == 0 && ok) ? 0 : 1;
}
