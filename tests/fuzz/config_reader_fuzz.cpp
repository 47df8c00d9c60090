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
  static SETTINGS_FILES* files = [] {
    setenv("TINWEAVE", fuzz::ScratchText().c_str(), 1);
    return new SETTINGS_FILES();
  }();
  fuzz::WriteFile(fuzz::ScratchDirectory() / "tinweave.cfg", data, size);
  current_config = BuiltinConfig();
  current_setup_file = "keep";

  if (files->ReadConfig()) {
    const CONFIG_RECORD builtin = BuiltinConfig();
    fuzz::Require(std::memcmp(&current_config, &builtin, sizeof builtin) == 0,
                  "a failed read changed the configuration");
    fuzz::Require(current_setup_file == "keep", "a failed read changed the current setup file");
    return 0;
  }
  fuzz::Require(size >= sizeof(CONFIG_RECORD), "a short file was taken");
  fuzz::Require(std::memcmp(&current_config, data, sizeof(CONFIG_RECORD)) == 0,
                "the record differs from the file");
  fuzz::Require(current_config.eof_mark == kEofMark, "a record without its mark was taken");
  fuzz::Require(current_setup_file == FieldText(current_config.default_setup),
                "the current setup file is not the default setup");

  // The default setup name is the one name start-up opens without the user typing it.
  if (files->SetupPath(current_setup_file))
    fuzz::Require(fuzz::InsideDirectory(files->path(), config_directory),
                  "the default setup names a file outside the configuration directory");
  (void)files->ReadSetup(current_setup_file);  // any outcome is fine; only safety matters here
  SetCustomDisplayName(current_config);
  for (std::int16_t set = 0; set < 2; ++set) (void)CharsetName(CUSTOM, set, current_config);
  return 0;
}
