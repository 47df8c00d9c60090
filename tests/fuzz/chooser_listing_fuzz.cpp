// A configuration directory of any files: the listing and the chooser window do not crash,
// and every line stands for exactly one file, with that file's name and description.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fake_clock.hpp"
#include "files/settings_files.hpp"
#include "files/setup_list.hpp"
#include "fuzz_support.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/headless_display.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/setup_chooser.hpp"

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
  static ProgramState state;
  static SettingsFiles* files = [] {
    setenv("TINWEAVE", fuzz::ScratchText().c_str(), 1);
    return new SettingsFiles(state);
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

  // Each setup listed stands for exactly one file of the directory: the name it shows is
  // that file's, and the description is read from that very file.
  const std::vector<SetupListing> listed = ListSetupFiles(*files);
  fuzz::Require(listed.size() <= static_cast<std::size_t>(written), "more setups than files");
  for (const SetupListing& entry : listed) {
    fuzz::Require(ChooserName(entry.file) == entry.name, "a line shows another name than its file");
    fuzz::Require(DefaultSetupName(entry.name), "a listed name could not name its setup again");
    char description[41] = {};
    fuzz::Require(files->ReadDescriptionOfFile(entry.file, description).ok(),
                  "a listed setup does not open");
    fuzz::Require(FieldText(description) == entry.description,
                  "a line shows another description than its file");
  }
  // The chooser window shows the listing line for line.
  const auto chooser = std::make_unique<SetupChooser>(ChooserMode::kOpen, *files, Layout::kText);
  kit::List* list = chooser->list();
  fuzz::Require(static_cast<std::size_t>(list->Count()) == listed.size(),
                "the chooser shows another number of lines than the listing");
  for (int i = 0; i < list->Count(); ++i) {
    const SetupListing& entry = listed[static_cast<std::size_t>(i)];
    fuzz::Require(list->Line(i)->Text() == ChooserLine(entry.name, entry.description),
                  "the chooser shows another line than the listing");
  }
  return 0;
}
