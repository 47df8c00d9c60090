// tinweave.cfg of any content: the reader takes a whole valid record or leaves the live one
// alone, and what it takes (the default setup name, the custom names) is safe to use.
#include <cstdlib>
#include <cstring>

#include "files/settings_files.hpp"
#include "fuzz_support.hpp"
#include "printer/code_tables.hpp"
#include "printer/display_names.hpp"

using namespace tw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One state and one reader for the whole run, as the program has.
  static ProgramState state;
  static SettingsFiles* files = [] {
    setenv("TINWEAVE", fuzz::ScratchText().c_str(), 1);
    return new SettingsFiles(state);
  }();
  fuzz::WriteFile(fuzz::ScratchDirectory() / "tinweave.cfg", data, size);
  state.config = BuiltinConfig();
  state.current_setup_file = "keep";

  if (!files->ReadConfig()) {
    const ConfigRecord builtin = BuiltinConfig();
    fuzz::Require(std::memcmp(&state.config, &builtin, sizeof builtin) == 0,
                  "a failed read changed the configuration");
    fuzz::Require(state.current_setup_file == "keep",
                  "a failed read changed the current setup file");
    return 0;
  }
  fuzz::Require(size >= sizeof(ConfigRecord), "a short file was taken");
  fuzz::Require(std::memcmp(&state.config, data, sizeof(ConfigRecord)) == 0,
                "the record differs from the file");
  fuzz::Require(state.config.eof_mark == kEofMark, "a record without its mark was taken");
  fuzz::Require(state.current_setup_file == FieldText(state.config.default_setup),
                "the current setup file is not the default setup");

  // The default setup name is the one name start-up opens without the user typing it.
  if (const Result<std::string> path = files->SetupPath(state.current_setup_file))
    fuzz::Require(fuzz::InsideDirectory(*path, state.config_directory),
                  "the default setup names a file outside the configuration directory");
  (void)files->ReadSetup(
      state.current_setup_file);  // any outcome is fine; only safety matters here
  state.TakeCustomDisplayName();
  for (std::int16_t set = 0; set < 2; ++set)
    (void)CharsetName(Emulation::kCustom, set, state.config);
  return 0;
}
