// What each item of a printer stream means: the action a command or a code table entry
// asks of the printer, and the same in words. The page renderer executes the actions; the
// decoder and `show` print the words; both come from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printer/command_table.hpp"
#include "printer/escape_parser.hpp"
#include "printer/records.hpp"

namespace tw {

struct Action {
  Op op = Op::kIgnored;
  int a = 0;  // the command's value: n, the flag, the mode, the count of lines
  int b = 0;  // a second value: the inches of ESC C NUL n, the mode of ESC ?, ...
  int c = 0;  // a third: the columns of a bit image
  // The bytes the action reads: bit-image columns, tab stops, characters to print, or the
  // whole of a raster command.
  std::string_view data;
  ImageMode image;  // kBitImage: its density, when `a` names one the head has
  bool image_known = false;
};

// The action of a command or control item (kCommand, kControl with a command).
Action ActionOf(const EscapeItem& item, const PrinterModel& model);

// The actions of a code table entry with its parameter byte, as the printer of the set
// carries it out. The EPSON and IBM tables' entries are commands of their sets; a CUSTOM
// table's entry means what the entry is for, whatever its bytes.
std::vector<Action> EntryActions(int entry, std::uint8_t parameter, CommandSet set);

// What an item does, in words: "line spacing 8/60 inch", "bit image, 240 dots per inch,
// 100 columns". The CUSTOM character sets take their names from `config`.
std::string Describe(const EscapeItem& item, const PrinterModel& model, Emulation emulation,
                     const ConfigRecord& config);

// "n/60 inch": ESC A n in the model's unit, for `show` and the prompts.
std::string LineSpacingWords(int n, const PrinterModel& model);

// The unit of the setup's paper feed amount (ESC A n) on the emulation's own printer, as
// the prompt for it says it: "60th" (the EPSON 24-pin printer), "72nd" (the Proprinter).
std::string FeedAmountUnit(Emulation emulation, const ConfigRecord& config);

// The typeface ESC k n selects, by its name in the printer manuals ("Roman", "Courier").
std::string_view TypefaceName(int n);

// ESC R n: the characters that replace # $ @ [ \ ] ^ ` { | } ~ in set n, as Unicode;
// nothing for the USA set and for numbers outside the table.
const char32_t* InternationalSet(int n);
inline constexpr std::string_view kInternationalCodes = "#$@[\\]^`{|}~";

// The dot rows of an ESC . raster command, unpacked: `rows` rows of (columns + 7) / 8
// bytes each, most significant bit leftmost. Empty for a packing not known.
struct Raster {
  int rows = 0;
  int columns = 0;
  int h_unit = 0;  // dots are h_unit/3600 inch apart across, v_unit/3600 down
  int v_unit = 0;
  std::vector<std::uint8_t> bits;
};
Raster UnpackRaster(std::string_view command);

}  // namespace tw
