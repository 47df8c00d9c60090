// Writes the pictures of the documentation into a directory: the self-test page of the
// EPSON and of the IBM printer (selftest-epson.png, selftest-ibm.png) and the preview of
// one setup with the sample text (setup-preview.png).
#include <cstdio>
#include <string>

#include "platform/psf_font.hpp"
#include "printer/code_tables.hpp"
#include "printer/records.hpp"
#include "render/page_files.hpp"
#include "render/program_output.hpp"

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
  auto write = [&](const std::string& name, const tw::render::Document& document) {
    const std::string path = directory + "/" + name;
    std::string reason;
    if (!tw::render::WriteDocument(path, document, *font, tw::render::kDefaultDpi, reason)) {
      std::fprintf(stderr, "%s\n", reason.c_str());
      return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
  };
  if (!write("selftest-epson.png", tw::render::SelfTestDocument(tw::EPSON, &metrics)) ||
      !write("selftest-ibm.png", tw::render::SelfTestDocument(tw::IBM, &metrics)))
    return 1;
  // Letter quality 12 cpi, Courier, emphasized, 15/60 inch line spacing, 3 inch pages.
  tw::SetupRecord setup = tw::BuiltinSetup();
  setup.mode = 4;
  setup.font = 2;
  setup.emphasized = 1;
  setup.feed_amount = 15;
  setup.page_inches = 3;
  return write("setup-preview.png",
               tw::render::SetupDocument(setup, tw::render::kSampleText, &metrics))
             ? 0
             : 1;
}
