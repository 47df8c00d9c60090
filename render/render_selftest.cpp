// Writes the pictures of the documentation into a directory: the self-test page of the
// EPSON and of the IBM printer (selftest-epson.png, selftest-ibm.png) and the preview of
// one setup with the sample text (setup-preview.png).
#include <cstdio>
#include <string>

#include "printer/code_tables.hpp"
#include "printer/records.hpp"
#include "render/faces.hpp"
#include "render/page_files.hpp"
#include "render/page_painter.hpp"
#include "render/program_output.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  auto faces = tw::render::Faces::Load();
  if (!faces) {
    std::fprintf(stderr, "%s\n", faces.failure().Message().c_str());
    return 1;
  }
  const std::string directory = argv[1];
  auto write = [&](const std::string& name, const tw::render::Document& document) {
    const std::string path = directory + "/" + name;
    auto writer = tw::render::OpenPageWriter(path, tw::render::kDefaultDpi, **faces);
    tw::Status status = writer ? tw::Status{} : tw::Status{writer.failure()};
    for (const auto& page : document.pages)
      if (status) status = (*writer)->Add(page);
    if (status) {
      auto files = (*writer)->Finish();
      if (!files) status = files.failure();
    }
    if (!status) {
      std::fprintf(stderr, "%s\n", status.failure().Message().c_str());
      return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
  };
  if (!write("selftest-epson.png",
             tw::render::SelfTestDocument(tw::Emulation::kEpson, faces->get())) ||
      !write("selftest-ibm.png", tw::render::SelfTestDocument(tw::Emulation::kIbm, faces->get())))
    return 1;
  // Letter quality 12 cpi, Courier, emphasized, 15/60 inch line spacing, 3 inch pages.
  tw::SetupRecord setup = tw::BuiltinSetup();
  setup.mode = 4;
  setup.font = 2;
  setup.emphasized = 1;
  setup.feed_amount = 15;
  setup.page_inches = 3;
  return write("setup-preview.png",
               tw::render::SetupDocument(setup, tw::render::kSampleText, faces->get()))
             ? 0
             : 1;
}
