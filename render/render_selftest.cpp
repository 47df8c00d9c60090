// Writes the self-test page of the EPSON and of the IBM printer as PNG pictures into a
// directory: selftest-epson.png and selftest-ibm.png.
#include <cstdio>
#include <string>

#include "platform/psf_font.hpp"
#include "printer/code_tables.hpp"
#include "render/page_files.hpp"
#include "render/self_test_pages.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const auto font = tw::PsfFont::LoadDefault();
  if (!font) {
    std::fprintf(stderr, "no console font (install console-data or set TINWEAVE_FONT)\n");
    return 1;
  }
  const tw::render::FontMetrics metrics(*font);
  const std::string directory = argv[1];
  for (const auto& [emulation, name] : {std::pair{tw::EPSON, "epson"}, std::pair{tw::IBM, "ibm"}}) {
    const std::string path = directory + "/selftest-" + name + ".png";
    std::string reason;
    if (!tw::render::WriteDocument(path, tw::render::SelfTestDocument(emulation, &metrics), *font,
                                   tw::render::kDefaultDpi, reason)) {
      std::fprintf(stderr, "%s\n", reason.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
