// A configuration directory of any files: the chooser lists without crashing, and every
// line it shows stands for a setup name that opens to the description on the line.
#include <filesystem>
#include <memory>
#include <string>

#include "fake_clock.hpp"
#include "files/settings_files.hpp"
#include "ui/setup_chooser.hpp"
#include "fuzz_support.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/headless_display.hpp"
#include "ui/kit/window_manager.hpp"

using namespace tw;

namespace {

struct Kit {
  kit::HeadlessDisplay display{80, 25, false};
  test::FakeClock clock;
  kit::EventManager events{display, 100, clock};
  kit::WindowManager windows{display, events};
};

// A file name made of fuzz bytes; '/' and NUL cannot be in a name.
std::string FileName(const std::uint8_t* bytes, std::size_t size) {
  std::string name(reinterpret_cast<const char*>(bytes), size);
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  return name;
}

}  // namespace

// Input: up to 8 files, each one byte of name length (mod 16), the name, one byte of content
// length, the content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SETTINGS_FILES* files = [] {
    setenv("TINWEAVE", fuzz::ScratchText().c_str(), 1);
    return new SETTINGS_FILES();
  }();
  static Kit* kit_in_use = new Kit();
  (void)kit_in_use;

  for (const auto& entry : std::filesystem::directory_iterator(fuzz::ScratchDirectory()))
    std::filesystem::remove_all(entry.path());
  std::size_t at = 0;
  int written = 0;
  while (written < 8 && at < size) {
    const std::size_t name_size = std::min<std::size_t>(data[at] % 16, size - at - 1);
    const std::string name = FileName(data + at + 1, name_size);
    at += 1 + name_size;
    if (at >= size) break;
    const std::size_t content_size = std::min<std::size_t>(data[at], size - at - 1);
    ++at;
    if (!name.empty() && name != "." && name != "..") {
      fuzz::WriteFile(fuzz::ScratchDirectory() / name, data + at, content_size);
      ++written;
    }
    at += content_size;
  }

  const auto chooser = std::make_unique<SETUP_CHOOSER>(ChooserMode::OPEN, *files);
  kit::UIW_LIST* list = chooser->list();
  fuzz::Require(list->Count() <= written, "more lines than files");
  for (int i = 0; i < list->Count(); ++i) {
    const std::string& line = list->Line(i)->Text();
    const std::string name = NameOfLine(line);
    fuzz::Require(UsableSetupName(name), "a line stands for a name that is no setup name");
    char description[41] = {};
    fuzz::Require(!files->ReadDescription(name, description), "a listed setup does not open");
    fuzz::Require(ChooserLine(name, FieldText(description)) == line,
                  "a line shows another description than its file");
  }
  return 0;
}
