// Writes the seed corpus of every fuzz target from the built-in records, so that no input
// file is kept in the tree: make_seeds DIRECTORY makes DIRECTORY/<target>/<seed>.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "printer/code_tables.hpp"
#include "printer/records.hpp"
#include "worked_example.hpp"

using namespace tw;
using Bytes = std::vector<unsigned char>;

namespace {

// Copies the record's object bytes exactly as laid out in memory, sizeof record of them, because
// the readers compare what they take with memcmp against the file.
template <class Record>
Bytes BytesOf(const Record& record) {
  const auto* p = reinterpret_cast<const unsigned char*>(&record);
  return Bytes(p, p + sizeof record);
}

// Takes the left side by value and appends to that copy, so a chain such as Byte(4) + Text("fuzz")
// + setup builds left to right and leaves every operand untouched.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Text(const std::string& text) {
  return Bytes(text.begin(), text.end());
}
// Keeps only the low 8 bits of value, since every length and flag in these inputs is a single
// byte.
Bytes Byte(unsigned value) {
  return Bytes{static_cast<unsigned char>(value)};
}

// The record a user makes most: letter quality elite, a font, emphasized, 8/72" lines.
SetupRecord WorkedExample(Emulation emulation) {
  // Starting from the built-in record keeps every field this function does not set, the end mark
  // included, as the built-in record has it.
  SetupRecord s = BuiltinSetup();
  SetFieldText(s.description, "Letters");
  s.emulation = Stored(emulation);
  s.mode = 4, s.font = 2, s.emphasized = 1, s.feed_amount = 8, s.skip_perforation = 3;
  s.page_lines = 66;
  return s;
}

SetupRecord EverythingOn() {
  // The IBM worked example with the remaining switches turned on as well, so one seed reaches the
  // most setup fields at once.
  SetupRecord s = WorkedExample(Emulation::kIbm);
  s.mode = 6, s.font = 5, s.char_set = 1;
  s.subscript = s.superscript = s.double_strike = s.double_height = s.double_width = 1;
  s.page_inches = 12;
  return s;
}

void Write(const std::filesystem::path& directory, const std::string& name, const Bytes& bytes) {
  // Each target gets its own subdirectory, made on demand; the temporary stream is flushed and
  // closed at the end of the statement.
  std::filesystem::create_directories(directory);
  std::ofstream(directory / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A chooser input entry: name length, name, content length, content.
Bytes Entry(const std::string& name, const Bytes& content) {
  // Matches the chooser target's input layout; that target takes the name length modulo 16, so
  // "toolongname.tw" (14 bytes) still arrives whole.
  return Byte(static_cast<unsigned>(name.size())) + Text(name) +
         Byte(static_cast<unsigned>(content.size())) + content;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const Bytes config = BytesOf(BuiltinConfig());
  const Bytes setup = BytesOf(BuiltinSetup());

  ConfigRecord with_default = BuiltinConfig();
  SetFieldText(with_default.default_setup, "office");
  ConfigRecord ibm_custom = BuiltinConfig();
  ibm_custom.custom_codes = kIbmTable;
  SetFieldText(ibm_custom.custom_name, "Office printer");
  Write(out / "config_reader", "builtin", config);
  Write(out / "config_reader", "default_setup", BytesOf(with_default));
  Write(out / "config_reader", "custom_ibm", BytesOf(ibm_custom));
  // The built-in configuration one byte short, which the reader must refuse.
  Write(out / "config_reader", "short", Bytes(config.begin(), config.end() - 1));

  // The setup reader's layout is name length, name, file bytes; "fuzz" has 4 bytes, and the reader
  // writes the content to fuzz.tw.
  Write(out / "setup_reader", "builtin", Byte(4) + Text("fuzz") + setup);
  Write(out / "setup_reader", "upper_case",
        Byte(7) + Text("FUZZ.TW") + BytesOf(WorkedExample(Emulation::kEpson)));
  Write(out / "setup_reader", "everything_on", Byte(4) + Text("Fuzz") + BytesOf(EverythingOn()));
  // ".." checks that a setup name cannot climb out of the configuration directory.
  Write(out / "setup_reader", "parent", Byte(2) + Text("..") + setup);

  Write(out / "chooser_listing", "three",
        Entry("office.tw", BytesOf(WorkedExample(Emulation::kEpson))) + Entry("X.TW", setup) +
            Entry("notes.txt", setup));
  Write(out / "chooser_listing", "cases",
        Entry("A.tw", BytesOf(EverythingOn())) + Entry("a.TW", setup) +
            Entry("toolongname.tw", setup) +
            Entry("short.tw", Bytes(setup.begin(), setup.end() - 1)));

  const Bytes epson = BytesOf(kEpsonTable);
  const Bytes ibm = BytesOf(kIbmTable);
  // The last byte is the flags: bit 0 initialise, bit 1 LPT checking, the rest picks the status. 1
  // initialises with index 0 (ready), 3 adds LPT checking, 0 does neither, and 7 initialises and
  // checks with index 7 >> 2 = 1, a port with no device.
  Write(out / "send_setup", "builtin", setup + epson + Byte(1));
  Write(out / "send_setup", "epson_example",
        BytesOf(WorkedExample(Emulation::kEpson)) + epson + Byte(3));
  Write(out / "send_setup", "ibm_example",
        BytesOf(WorkedExample(Emulation::kIbm)) + epson + Byte(0));
  Write(out / "send_setup", "custom_everything",
        BytesOf([] {
          SetupRecord s = EverythingOn();
          s.emulation = Stored(Emulation::kCustom);
          return s;
        }()) +
            ibm + Byte(7));

  // The printer's streams: what a setup sends, as a port would have received it, and what
  // a driver sends for graphics.
  const std::vector<unsigned char> sent = tw::test::worked_example::InitializeAndExitBytes();
  const Bytes worked(sent.begin(), sent.end());
  const auto printer = out / "virtual_printer";
  Write(printer, "epson_setup", Byte(0) + worked + Text("Text\r\n\f"));
  Write(printer, "ibm_codes",
        Byte(1) + Text("\x1b"
                       "A\x18\x1b"
                       "2Hello\r\n"));
  Write(printer, "custom_table", Byte(2) + ibm + worked + Bytes{27, '*', 5, 2, 0, 'a', 'b'});
  Write(printer, "nine_pin_images_in_pieces",
        Byte(4 + 8 * 3) + Bytes{27, '*', 3, 4, 0, 0xff, 0x81, 0x81, 0xff, 13, 27, 'J', 24} +
            Bytes{27, '^', 0, 2, 0, 0xff, 0x80, 0x01, 0x00, 27, '?', 'K', 1, 27, 'K', 1, 0, 0x55});
  Write(printer, "twenty_four_pin_text_and_images",
        Byte(0) + Bytes{27, 'x', 1, 27, 'k', 2, 27, 'W', 1, 'L', 'Q', 27, 'W', 0, 13, 10} +
            Bytes{27, '*', 39, 2, 0, 1, 2, 3, 4, 5, 6, 27, '(', 'V', 2, 0, 100, 0, 'x', 12});
  return 0;
}
