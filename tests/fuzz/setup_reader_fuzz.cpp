// A setup file of any content, opened under any name: the name never leads out of the
// configuration directory, the reader takes a whole valid record or nothing, the
// description reader agrees with it, and every display name of the record is safe to show.
#include <cstring>
#include <string>

#include "files/settings_files.hpp"
#include "fuzz_support.hpp"
#include "printer/display_names.hpp"

using namespace tw;

// Input: one byte with the length of the name (mod 16), the name, then the file's bytes.
// The file is fuzz.tw, so names such as "FUZZ" or "fuzz.TW" find it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One state and one reader for the whole run, as the program has.
  static ProgramState state;
  static SettingsFiles* files = [] {
    setenv("TINWEAVE", fuzz::ScratchText().c_str(), 1);
    return new SettingsFiles(state);
  }();
  if (size == 0) return 0;
  const std::size_t name_size = std::min<std::size_t>(data[0] % 16, size - 1);
  const std::string name(reinterpret_cast<const char*>(data + 1), name_size);
  const std::uint8_t* content = data + 1 + name_size;
  const std::size_t content_size = size - 1 - name_size;
  fuzz::WriteFile(fuzz::ScratchDirectory() / "fuzz.tw", content, content_size);

  if (const Result<std::string> path = files->SetupPath(name))
    fuzz::Require(fuzz::InsideDirectory(*path, state.config_directory),
                  "a setup name leads out of the configuration directory");

  state.setup = BuiltinSetup();
  char description[41] = "unchanged";
  const bool failed = !files->ReadSetup(name);
  const bool description_failed = !files->ReadDescription(name, description);
  fuzz::Require(failed == description_failed, "the two readers disagree about the file");
  if (failed) {
    const SetupRecord builtin = BuiltinSetup();
    fuzz::Require(std::memcmp(&state.setup, &builtin, sizeof builtin) == 0,
                  "a failed read changed the setup");
    fuzz::Require(std::strcmp(description, "unchanged") == 0,
                  "a failed read changed the description");
    return 0;
  }
  fuzz::Require(content_size >= sizeof(SetupRecord), "a short file was taken");
  fuzz::Require(std::memcmp(&state.setup, content, sizeof(SetupRecord)) == 0,
                "the record differs from the file");
  fuzz::Require(state.setup.eof_mark == kEofMark, "a record without its mark was taken");
  fuzz::Require(FieldText(description) == FieldText(state.setup.description).substr(0, 40),
                "the description differs from the record's");

  // What the main window shows of an opened record.
  const SetupRecord& s = state.setup;
  (void)EmulationName(EmulationOf(s), state.CustomDisplayName());
  (void)PortName(s.port);
  (void)ModeName(s.mode);
  (void)FontName(s.font);
  (void)SwitchName(s.subscript);
  (void)CharsetName(EmulationOf(s), s.char_set, state.config);
  return 0;
}
