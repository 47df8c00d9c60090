/*
 * Every ESC/P and IBM Proprinter command is described by one row of kCommands: its lead and code
 * bytes, the sets and heads that have it, how its length is read, its Op and its mnemonic.
 * FindCommand scans those rows in order and returns the first one that matches the set, so a row
 * naming a sub byte must come before the row with sub 0 that catches the rest of its family.
 * CommandLength then reads how many bytes the found command takes, returning nothing while the
 * buffered bytes do not yet hold all of it, so a caller has to wait for more input. The density
 * helpers map bit-image mode numbers to the dot geometry of the model's head.
 */
#include "printer/command_table.hpp"

#include <algorithm>
#include <array>

namespace tw {
namespace {

// Used for the control bytes, which the table gives to both command sets.
constexpr std::uint8_t kBoth = kInEpson | kInIbm;
// Used for commands that every head has; rows limited to one head use k9Pins or k24Pins instead.
constexpr std::uint8_t kAny = k9Pins | k24Pins;

// A control byte alone.
constexpr PrinterCommand Control(std::uint8_t byte, std::uint8_t sets, Op op,
                                 std::string_view mnemonic, std::uint8_t arg = 0) {
  // Code and sub are 0, so Matches decides on the lead byte alone; the length is always the single
  // byte.
  return {byte, 0, 0, sets, kAny, Shape::kFixed, 1, op, arg, mnemonic};
}
// ESC and a letter, `size` bytes in all.
constexpr PrinterCommand Escape(std::uint8_t code, std::uint8_t sets, std::uint8_t pins,
                                std::uint8_t size, Op op, std::string_view mnemonic,
                                std::uint8_t arg = 0) {
  // `size` counts the ESC and the letter too, so ESC @ is 2 and ESC $ nL nH is 4.
  return {kEsc, code, 0, sets, pins, Shape::kFixed, size, op, arg, mnemonic};
}
// ESC and a letter whose length is read from its bytes.
constexpr PrinterCommand Shaped(std::uint8_t code, std::uint8_t sets, std::uint8_t pins,
                                Shape shape, Op op, std::string_view mnemonic,
                                std::uint8_t size = 0) {
  // The length comes from the shape, so `size` is read only as the most values of a kStops or
  // kStopsAfter row; arg is always 0.
  return {kEsc, code, 0, sets, pins, shape, size, op, 0, mnemonic};
}
// ESC ( c or ESC [ c with its length word.
constexpr PrinterCommand Family(std::uint8_t code, std::uint8_t sub, std::uint8_t sets,
                                std::uint8_t pins, Op op, std::string_view mnemonic) {
  // The length word sits at bytes 3 and 4, after ESC, the family letter and the sub byte, so
  // `size` stays 0.
  return {kEsc, code, sub, sets, pins, Shape::kWord3, 0, op, 0, mnemonic};
}

// These hold one set bit each, so a row built with them is found only by its own set.
constexpr std::uint8_t kEpsonSet = kInEpson;
constexpr std::uint8_t kIbmSet = kInIbm;

// From the command references of ESC/P (9-pin and 24-pin printers, with the ESC/P2
// additions a 24-pin printer of that family reads) and of the IBM Proprinter (XL and X24).
// A row whose sub byte is 0 answers for every sub byte its specific rows do not name;
// specific rows come first.
constexpr PrinterCommand kCommands[] = {
    // Control bytes, read alike by both sets.
    Control(0, kBoth, Op::kNull, "null"),
    Control(7, kBoth, Op::kBell, "bell"),
    Control(8, kBoth, Op::kBackspace, "backspace"),
    Control(9, kBoth, Op::kTab, "horizontal tab"),
    Control(10, kBoth, Op::kLineFeed, "line feed"),
    Control(11, kBoth, Op::kVerticalTab, "vertical tab"),
    Control(12, kBoth, Op::kFormFeed, "form feed"),
    Control(13, kBoth, Op::kCarriageReturn, "carriage return"),
    Control(14, kBoth, Op::kDoubleWidthLine, "double width for the line"),
    Control(15, kBoth, Op::kCondensed, "condensed"),
    Control(17, kBoth, Op::kIgnored, "select printer"),
    Control(18, kBoth, Op::kCondensedOff, "condensed off"),
    Control(19, kBoth, Op::kIgnored, "deselect printer"),
    Control(20, kBoth, Op::kDoubleWidthLineOff, "double width for the line off"),
    Control(24, kBoth, Op::kCancelLine, "cancel the line"),
    Control(127, kBoth, Op::kDelete, "delete"),
    // NEC's 24-pin printers read ESC/P with this line spacing of their own; Ghostscript's
    // necp6 driver feeds by it.
    {kFs, '3', 0, kEpsonSet, k24Pins, Shape::kFixed, 3, Op::kSpacing360, 0,
     "line spacing n/360 inch"},

    // ESC/P.
    Escape(14, kEpsonSet, kAny, 2, Op::kDoubleWidthLine, "double width for the line"),
    Escape(15, kEpsonSet, kAny, 2, Op::kCondensed, "condensed"),
    Escape(25, kEpsonSet, kAny, 3, Op::kIgnored, "cut-sheet feeder control"),
    Escape(' ', kEpsonSet, kAny, 3, Op::kCharacterSpace, "space between characters"),
    Escape('!', kEpsonSet, kAny, 3, Op::kMasterSelect, "master select"),
    Escape('#', kEpsonSet, kAny, 2, Op::kHighBit, "high bit as received", 2),
    Escape('$', kEpsonSet, kAny, 4, Op::kAbsoluteX, "absolute print position"),
    Escape('%', kEpsonSet, kAny, 3, Op::kIgnored, "select the user-defined characters"),
    Shaped('&', kEpsonSet, kAny, Shape::kDownload, Op::kDownload, "define characters"),
    Family('(', 'C', kEpsonSet, k24Pins, Op::kPageLengthUnits, "page length"),
    Family('(', 'U', kEpsonSet, k24Pins, Op::kUnit, "unit"),
    Family('(', 'V', kEpsonSet, k24Pins, Op::kAbsoluteY, "absolute vertical position"),
    Family('(', 'v', kEpsonSet, k24Pins, Op::kRelativeY, "relative vertical position"),
    Family('(', '^', kEpsonSet, k24Pins, Op::kPrintData, "print data as characters"),
    Family('(', '-', kEpsonSet, k24Pins, Op::kScoreLine, "score line"),
    Family('(', 'c', kEpsonSet, k24Pins, Op::kIgnored, "page format"),
    Family('(', 't', kEpsonSet, k24Pins, Op::kIgnored, "assign a character table"),
    Family('(', 'i', kEpsonSet, k24Pins, Op::kIgnored, "microweave"),
    Family('(', 'G', kEpsonSet, k24Pins, Op::kIgnored, "graphics mode"),
    Family('(', 'B', kEpsonSet, k24Pins, Op::kIgnored, "bar code"),
    Family('(', 'K', kEpsonSet, k24Pins, Op::kIgnored, "monochrome or colour"),
    // Any other ESC ( is unknown, but its length word still tells where it ends.
    {kEsc, '(', 0, kEpsonSet, 0, Shape::kWord3, 0, Op::kIgnored, 0, "extended command"},
    Shaped('*', kEpsonSet, kAny, Shape::kImageStar, Op::kBitImage, "bit image"),
    Escape('+', kEpsonSet, k24Pins, 3, Op::kSpacing360, "line spacing n/360 inch"),
    Escape('-', kEpsonSet, kAny, 3, Op::kUnderline, "underline"),
    Shaped('.', kEpsonSet, k24Pins, Shape::kRaster, Op::kRaster, "raster graphics"),
    Escape('/', kEpsonSet, kAny, 3, Op::kIgnored, "vertical tab channel"),
    Escape('0', kEpsonSet, kAny, 2, Op::kSpacingEighth, "line spacing 1/8 inch"),
    Escape('1', kEpsonSet, k9Pins, 2, Op::kSpacing7of72, "line spacing 7/72 inch"),
    Escape('2', kEpsonSet, kAny, 2, Op::kSpacingSixth, "line spacing 1/6 inch"),
    Escape('3', kEpsonSet, kAny, 3, Op::kSpacingFine, "line spacing"),
    Escape('4', kEpsonSet, kAny, 2, Op::kItalic, "italic on", 1),
    Escape('5', kEpsonSet, kAny, 2, Op::kItalic, "italic off", 0),
    Escape('6', kEpsonSet, kAny, 2, Op::kUpperControls, "print codes 128 to 159", 1),
    Escape('7', kEpsonSet, kAny, 2, Op::kUpperControls, "codes 128 to 159 are controls", 0),
    Escape('8', kEpsonSet, kAny, 2, Op::kIgnored, "paper-out detector off"),
    Escape('9', kEpsonSet, kAny, 2, Op::kIgnored, "paper-out detector on"),
    Escape(':', kEpsonSet, kAny, 5, Op::kDownload, "copy the characters to RAM"),
    Escape('<', kEpsonSet, kAny, 2, Op::kIgnored, "one line left to right"),
    Escape('=', kEpsonSet, kAny, 2, Op::kHighBit, "high bit 0", 0),
    Escape('>', kEpsonSet, kAny, 2, Op::kHighBit, "high bit 1", 1),
    Escape('?', kEpsonSet, kAny, 4, Op::kReassignImage, "reassign a bit-image mode"),
    Escape('@', kEpsonSet, kAny, 2, Op::kInitialize, "initialize the printer"),
    Escape('A', kEpsonSet, kAny, 3, Op::kSpacingLines, "line spacing"),
    Shaped('B', kEpsonSet, kAny, Shape::kStops, Op::kVerticalTabs, "vertical tabs", 16),
    Shaped('C', kEpsonSet, kAny, Shape::kPageLength, Op::kPageLength, "page length"),
    Shaped('D', kEpsonSet, kAny, Shape::kStops, Op::kHorizontalTabs, "horizontal tabs", 32),
    Escape('E', kEpsonSet, kAny, 2, Op::kEmphasized, "emphasized on", 1),
    Escape('F', kEpsonSet, kAny, 2, Op::kEmphasized, "emphasized off", 0),
    Escape('G', kEpsonSet, kAny, 2, Op::kDoubleStrike, "double strike on", 1),
    Escape('H', kEpsonSet, kAny, 2, Op::kDoubleStrike, "double strike off", 0),
    Escape('I', kEpsonSet, k9Pins, 3, Op::kIgnored, "print control codes"),
    Escape('J', kEpsonSet, kAny, 3, Op::kFeed, "feed"),
    Shaped('K', kEpsonSet, kAny, Shape::kImageKLYZ, Op::kBitImage, "bit image"),
    Shaped('L', kEpsonSet, kAny, Shape::kImageKLYZ, Op::kBitImage, "bit image"),
    Escape('M', kEpsonSet, kAny, 2, Op::kPitch12, "12 characters per inch"),
    Escape('N', kEpsonSet, kAny, 3, Op::kSkipPerforation, "skip over the perforation"),
    Escape('O', kEpsonSet, kAny, 2, Op::kSkipOff, "skip over the perforation off"),
    Escape('P', kEpsonSet, kAny, 2, Op::kPitch10, "10 characters per inch"),
    Escape('Q', kEpsonSet, kAny, 3, Op::kRightMargin, "right margin"),
    Escape('R', kEpsonSet, kAny, 3, Op::kInternational, "international character set"),
    Escape('S', kEpsonSet, kAny, 3, Op::kScript, "script"),
    Escape('T', kEpsonSet, kAny, 2, Op::kScriptOff, "subscript and superscript off"),
    Escape('U', kEpsonSet, kAny, 3, Op::kIgnored, "print direction"),
    Escape('W', kEpsonSet, kAny, 3, Op::kDoubleWidth, "double width"),
    Escape('X', kEpsonSet, k24Pins, 5, Op::kPitchAndPoint, "pitch and point"),
    Shaped('Y', kEpsonSet, kAny, Shape::kImageKLYZ, Op::kBitImage, "bit image"),
    Shaped('Z', kEpsonSet, kAny, Shape::kImageKLYZ, Op::kBitImage, "bit image"),
    Escape('\\', kEpsonSet, kAny, 4, Op::kRelativeX, "relative print position"),
    Shaped('^', kEpsonSet, k9Pins, Shape::kImageNine, Op::kBitImage, "9-dot bit image"),
    Escape('a', kEpsonSet, kAny, 3, Op::kIgnored, "justification"),
    Shaped('b', kEpsonSet, kAny, Shape::kStopsAfter, Op::kIgnored, "vertical tabs of a channel",
           16),
    Escape('c', kEpsonSet, k24Pins, 4, Op::kMotionIndex, "character advance"),
    Escape('e', kEpsonSet, k9Pins, 4, Op::kIgnored, "tab unit"),
    Escape('f', kEpsonSet, k9Pins, 4, Op::kSkipSpaces, "skip"),
    Escape('g', kEpsonSet, k24Pins, 2, Op::kPitch15, "15 characters per inch"),
    Escape('h', kEpsonSet, k24Pins, 3, Op::kEnlarge, "enlarged characters"),
    Escape('i', kEpsonSet, k9Pins, 3, Op::kIgnored, "immediate print"),
    Escape('j', kEpsonSet, k9Pins, 3, Op::kReverseFeed, "reverse feed"),
    Escape('k', kEpsonSet, kAny, 3, Op::kTypeface, "typeface"),
    Escape('l', kEpsonSet, kAny, 3, Op::kLeftMargin, "left margin"),
    Escape('m', kEpsonSet, k9Pins, 3, Op::kIgnored, "printing of the upper control codes"),
    Escape('p', kEpsonSet, kAny, 3, Op::kProportional, "proportional spacing"),
    Escape('q', kEpsonSet, k24Pins, 3, Op::kIgnored, "outline or shadow"),
    Escape('r', kEpsonSet, kAny, 3, Op::kIgnored, "ribbon colour"),
    Escape('s', kEpsonSet, kAny, 3, Op::kIgnored, "half speed"),
    Escape('t', kEpsonSet, kAny, 3, Op::kCharacterTable, "character table"),
    Escape('w', kEpsonSet, kAny, 3, Op::kDoubleHeight, "double height"),
    Escape('x', kEpsonSet, kAny, 3, Op::kQuality, "print quality"),

    // The IBM Proprinter.
    Escape('-', kIbmSet, kAny, 3, Op::kUnderline, "underline"),
    Escape('_', kIbmSet, kAny, 3, Op::kOverscore, "overscore"),
    Escape('0', kIbmSet, kAny, 2, Op::kSpacingEighth, "line spacing 1/8 inch"),
    Escape('1', kIbmSet, kAny, 2, Op::kSpacing7of72, "line spacing 7/72 inch"),
    Escape('2', kIbmSet, kAny, 2, Op::kIbmSpacingOn, "line spacing set by ESC A takes effect"),
    Escape('3', kIbmSet, kAny, 3, Op::kSpacingFine, "line spacing"),
    Escape('4', kIbmSet, kAny, 2, Op::kIgnored, "top of form here"),
    Escape('5', kIbmSet, kAny, 3, Op::kIbmAutoLineFeed, "automatic line feed"),
    Escape('6', kIbmSet, kAny, 2, Op::kIbmCharacterSet, "Proprinter Character Set 2", 2),
    Escape('7', kIbmSet, kAny, 2, Op::kIbmCharacterSet, "Proprinter Character Set 1", 1),
    Escape('8', kIbmSet, kAny, 2, Op::kIgnored, "paper-out detector off"),
    Escape('9', kIbmSet, kAny, 2, Op::kIgnored, "paper-out detector on"),
    Escape(':', kIbmSet, kAny, 2, Op::kIbmPitch12, "12 characters per inch"),
    Escape('<', kIbmSet, kAny, 2, Op::kIgnored, "one line left to right"),
    Shaped('=', kIbmSet, kAny, Shape::kWord2, Op::kDownload, "define characters"),
    Escape('A', kIbmSet, kAny, 3, Op::kSpacingLines, "line spacing"),
    Shaped('B', kIbmSet, kAny, Shape::kStops, Op::kVerticalTabs, "vertical tabs", 64),
    Shaped('C', kIbmSet, kAny, Shape::kPageLength, Op::kPageLength, "page length"),
    Shaped('D', kIbmSet, kAny, Shape::kStops, Op::kHorizontalTabs, "horizontal tabs", 28),
    Escape('E', kIbmSet, kAny, 2, Op::kEmphasized, "emphasized on", 1),
    Escape('F', kIbmSet, kAny, 2, Op::kEmphasized, "emphasized off", 0),
    Escape('G', kIbmSet, kAny, 2, Op::kDoubleStrike, "double strike on", 1),
    Escape('H', kIbmSet, kAny, 2, Op::kDoubleStrike, "double strike off", 0),
    Escape('I', kIbmSet, kAny, 3, Op::kIbmPrintMode, "print mode"),
    Escape('J', kIbmSet, kAny, 3, Op::kFeed, "feed"),
    Shaped('K', kIbmSet, kAny, Shape::kImageKLYZ, Op::kBitImage, "bit image"),
    Shaped('L', kIbmSet, kAny, Shape::kImageKLYZ, Op::kBitImage, "bit image"),
    Escape('N', kIbmSet, kAny, 3, Op::kSkipPerforation, "skip over the perforation"),
    Escape('O', kIbmSet, kAny, 2, Op::kSkipOff, "skip over the perforation off"),
    Escape('P', kIbmSet, kAny, 3, Op::kProportional, "proportional spacing"),
    Escape('Q', kIbmSet, kAny, 3, Op::kIgnored, "deselect printer"),
    Escape('R', kIbmSet, kAny, 2, Op::kResetTabs, "tabs to their power-on places"),
    Escape('S', kIbmSet, kAny, 3, Op::kScript, "script"),
    Escape('T', kIbmSet, kAny, 2, Op::kScriptOff, "subscript and superscript off"),
    Escape('U', kIbmSet, kAny, 3, Op::kIgnored, "print direction"),
    Escape('W', kIbmSet, kAny, 3, Op::kDoubleWidth, "double width"),
    Escape('X', kIbmSet, kAny, 4, Op::kIbmMargins, "left and right margins"),
    Shaped('Y', kIbmSet, kAny, Shape::kImageKLYZ, Op::kBitImage, "bit image"),
    Shaped('Z', kIbmSet, kAny, Shape::kImageKLYZ, Op::kBitImage, "bit image"),
    Family('[', '@', kIbmSet, kAny, Op::kIbmLineMode, "double height and line spacing"),
    Family('[', 'g', kIbmSet, kAny, Op::kBitImage, "bit image"),
    Family('[', 'T', kIbmSet, kAny, Op::kIgnored, "code page"),
    Family('[', 'K', kIbmSet, kAny, Op::kIgnored, "initial conditions"),
    Family('[', '\\', kIbmSet, kAny, Op::kIgnored, "vertical units"),
    Family('[', 'I', kIbmSet, kAny, Op::kIgnored, "font selection"),
    {kEsc, '[', 0, kIbmSet, 0, Shape::kWord3, 0, Op::kIgnored, 0, "extended command"},
    Shaped('\\', kIbmSet, kAny, Shape::kWord2, Op::kPrintData, "print data as characters"),
    Escape(']', kIbmSet, kAny, 2, Op::kReverseLineFeed, "reverse line feed"),
    Escape('^', kIbmSet, kAny, 3, Op::kPrintCharacter, "print one character"),
    Escape('d', kIbmSet, kAny, 4, Op::kRelativeX, "relative print position"),
    Escape('j', kIbmSet, kAny, 2, Op::kIgnored, "stop printing"),
    Escape('k', kIbmSet, kAny, 3, Op::kTypeface, "typeface"),
    // Ghostscript's ibmpro driver draws its pages with the ESC/P form of bit images.
    Shaped('*', kIbmSet, kAny, Shape::kImageStar, Op::kBitImage, "bit image"),
};

// `rest` must not be empty, and FindCommand checks that before it calls. A row with sub 0 accepts
// any third byte; ByteAt reads a missing third byte as 0.
bool Matches(const PrinterCommand& command, std::uint8_t set_bit, std::string_view rest) {
  if ((command.sets & set_bit) == 0) return false;
  const auto lead = static_cast<std::uint8_t>(rest[0]);
  if (lead != command.lead) return false;
  if (command.code == 0 && command.lead != kEsc && command.lead != kFs)
    return true;  // a control alone
  // The FS 3 row has a code byte, so it takes this path like an escape rather than the
  // control-alone path above.
  if (rest.size() < 2 || ByteAt(rest, 1) != command.code) return false;
  return command.sub == 0 || ByteAt(rest, 2) == command.sub;
}

// Values up to a NUL from `from` on, at most `most` of them; the command ends after the
// NUL, or after the last value it can take.
std::optional<std::size_t> StopsLength(std::string_view rest, std::size_t from, int most) {
  // This scans `most` value positions plus one more, the place of the terminating NUL. For ESC D,
  // with from 2 and most 32, that is indices 2 to 34.
  for (std::size_t i = from; i < from + static_cast<std::size_t>(most) + 1; ++i) {
    if (i >= rest.size()) return std::nullopt;
    // The length ends just past the NUL: with ESC D 8 16 NUL the NUL is at index 4, so the command
    // takes 5 bytes.
    if (rest[i] == '\0') return i + 1;
  }
  // No NUL came within `most` values, so the command ends after the last value and the byte after
  // it is left unread. For ESC B, with from 2 and most 16, the length is 18.
  return from + static_cast<std::size_t>(most);
}

// ESC & NUL n m, then for each character n..m: 9-pin heads an attribute byte and 11
// columns; 24-pin heads three bytes (space left, width, space right) and the columns of
// three bytes each.
std::optional<std::size_t> DownloadLength(std::string_view rest, bool nine_pins) {
  // The five header bytes are ESC & NUL n m, with n the first character and m the last. When n is
  // greater than m the loop adds nothing and the length is 5.
  if (rest.size() < 5) return std::nullopt;
  const int first = ByteAt(rest, 3);
  const int last = ByteAt(rest, 4);
  std::size_t at = 5;
  for (int c = first; c <= last; ++c) {
    if (nine_pins) {
      // A 9-pin character is always 12 bytes, so n 65 to m 66 gives 5 + 24 = 29.
      at += 12;
      continue;
    }
    if (rest.size() < at + 3) return std::nullopt;
    // The width byte sits after the space-left byte. A width of 10 makes that character 3 + 30 =
    // 33 bytes, so each character's header has to be buffered before the next can be found.
    at += 3 + 3 * static_cast<std::size_t>(ByteAt(rest, at + 1));
  }
  if (rest.size() < at) return std::nullopt;
  return at;
}

// ESC . c v h m nL nH: m dot rows of n dots; c 0 sends them as they are, c 1 packs runs
// (a count byte below 128 before that many + 1 bytes; above, one byte repeated 257 - count
// times). Other packings are not known here: the header alone is taken.
std::optional<std::size_t> RasterLength(std::string_view rest) {
  // The header is ESC . c v h m nL nH. The packing c is at byte 2, the row count m at byte 5, and
  // the dot count n as a word at byte 6.
  constexpr std::size_t kHeader = 8;
  if (rest.size() < kHeader) return std::nullopt;
  const std::size_t rows = ByteAt(rest, 5);
  // Each row is rounded up to whole bytes: 100 dots make 13 bytes, so 24 rows are 312 unpacked
  // bytes.
  const std::size_t row_bytes = (static_cast<std::size_t>(Word(rest, 6)) + 7) / 8;
  const std::size_t unpacked = rows * row_bytes;
  switch (ByteAt(rest, 2)) {
    case 0:
      if (rest.size() < kHeader + unpacked) return std::nullopt;
      return kHeader + unpacked;
    case 1: {
      std::size_t at = kHeader;
      std::size_t have = 0;
      // The runs are walked until they yield the unpacked size. The last run may yield more than
      // that, and the loop still stops there.
      while (have < unpacked) {
        if (at >= rest.size()) return std::nullopt;
        const std::uint8_t count = ByteAt(rest, at);
        // A count below 128 is a literal run of count + 1 bytes that follow it, so a count of 4
        // takes 6 bytes in all and yields 5.
        if (count < 128) {
          at += 1 + count + 1u;
          have += count + 1u;
        } else {
          // A count of 128 or more repeats the single byte after it: 254 gives 257 - 254 = 3 bytes
          // from 2 in the stream.
          at += 2;
          have += 257u - count;
        }
      }
      // A literal run can reach past the buffered bytes even when its count byte was present, so
      // the end is checked again here.
      if (at > rest.size()) return std::nullopt;
      return at;
    }
    default:
      // For an unknown packing only the 8 header bytes are taken, and the dot data after them is
      // read as whatever follows.
      return kHeader;
  }
}

// A length when rest holds it whole.
std::optional<std::size_t> Whole(std::string_view rest, std::size_t length) {
  // Fixed lengths and lengths read from the command's bytes both come here to wait until the
  // stream holds them whole.
  if (rest.size() < length) return std::nullopt;
  return length;
}

}  // namespace

// A pin count other than 9 or 24 picks the set's usual head: ModelOf(kIbm) has 9 pins and
// ModelOf(kEpson) has 24, while ModelOf(kEpson, 9) keeps 9.
PrinterModel ModelOf(CommandSet set, int pins) {
  if (pins != 9 && pins != 24) pins = set == CommandSet::kIbm ? 9 : 24;
  return {set, pins};
}

int SpacingUnit(const PrinterModel& model) {
  // Only the 24-pin ESC/P head counts ESC A in 60ths. A 24-pin IBM head and any 9-pin head count
  // in 72nds.
  return model.set == CommandSet::kEpson && model.pins == 24 ? 60 : 72;
}

int FineUnit(const PrinterModel& model) {
  // This follows the same split as SpacingUnit: ESC 3 n is n/180 on a 24-pin ESC/P head and n/216
  // everywhere else.
  return model.set == CommandSet::kEpson && model.pins == 24 ? 180 : 216;
}

std::uint8_t ByteAt(std::string_view bytes, std::size_t i) {
  // Reading 0 past the end lets the matching and length code peek at bytes that have not arrived
  // yet. The length readers check the size before they trust a value read this way.
  return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0;
}

int Word(std::string_view bytes, std::size_t i) {
  // The low byte comes first, so the bytes 0x2C 0x01 make 44 + 256 = 300.
  return ByteAt(bytes, i) + 256 * ByteAt(bytes, i + 1);
}

// An empty rest finds nothing, because Matches reads rest[0].
const PrinterCommand* FindCommand(CommandSet set, std::string_view rest) {
  if (rest.empty()) return nullptr;
  // The set picks which rows can match: the EPSON set never finds an IBM-only row, and the IBM set
  // never finds an EPSON-only row.
  const std::uint8_t bit = set == CommandSet::kIbm ? kInIbm : kInEpson;
  for (const PrinterCommand& command : kCommands)
    if (Matches(command, bit, rest)) return &command;
  return nullptr;
}

bool OnModel(const PrinterCommand& command, const PrinterModel& model) {
  // A model with 9 pins checks k9Pins, and any other pin count checks k24Pins. The catch-all rows
  // have pins 0, so they are never on any model.
  return (command.pins & (model.pins == 9 ? k9Pins : k24Pins)) != 0;
}

int StarBytesPerColumn(int m) {
  // Modes 64 and up take 6 bytes a column, 32 to 63 take 3, and anything lower takes 1, whether or
  // not the head has that density.
  if (m >= 64) return 6;
  if (m >= 32) return 3;
  return 1;
}

std::optional<ImageMode> StarImageMode(int m, const PrinterModel& model) {
  // 8-dot densities: every head has them; a 24-pin head strikes every third pin.
  constexpr std::array<int, 8> kEightDot = {60, 120, 120, 240, 80, 72, 90, 144};
  const bool nine = model.pins == 9;
  // Modes 0 to 7 are 8-dot. On a 9-pin head the dots are 1/72 inch apart; on a 24-pin head they
  // are 1/60, striking every third of the 1/180 pins.
  if (m >= 0 && m < 8) {
    if (!nine && (m == 5 || m == 7)) return std::nullopt;  // the plotter densities
    // For example, m 3 on a 24-pin head is 240 dots per inch across, 8 dots a column 1/60 inch
    // apart, and 1 byte a column.
    return ImageMode{kEightDot[static_cast<std::size_t>(m)], 8, nine ? 72 : 60, 1};
  }
  // A 9-pin head has no modes outside 0 to 7 here, so 24-dot mode numbers give nothing on it.
  if (nine) return std::nullopt;
  // The 24-dot modes are 3 bytes a column at 1/180 inch, which matches StarBytesPerColumn for 32
  // to 39. Mode 40 is 360 dots per inch across.
  switch (m) {
    case 32:
      return ImageMode{60, 24, 180, 3};
    case 33:
      return ImageMode{120, 24, 180, 3};
    case 38:
      return ImageMode{90, 24, 180, 3};
    case 39:
      return ImageMode{180, 24, 180, 3};
    case 40:
      return ImageMode{360, 24, 180, 3};
    default:
      return std::nullopt;
  }
}

std::optional<ImageMode> IbmImageMode(int m, const PrinterModel& model) {
  // The 8-dot modes take the same dot pitch as in StarImageMode: 1/72 inch on a 9-pin head and
  // 1/60 inch otherwise.
  const int eight_dot_pitch = model.pins == 9 ? 72 : 60;
  switch (m) {
    case 0:
      return ImageMode{60, 8, eight_dot_pitch, 1};
    case 1:
    case 2:
      return ImageMode{120, 8, eight_dot_pitch, 1};
    case 3:
      return ImageMode{240, 8, eight_dot_pitch, 1};
    default:
      break;
  }
  if (model.pins == 9) return std::nullopt;
  // Only a 24-pin head reaches here; modes 10 and any others not listed give nothing.
  switch (m) {
    case 8:
      return ImageMode{60, 24, 180, 3};
    case 9:
      return ImageMode{120, 24, 180, 3};
    case 11:
      return ImageMode{180, 24, 180, 3};
    case 12:
      return ImageMode{360, 24, 180, 3};
    default:
      return std::nullopt;
  }
}

int ImageLetters::Index(std::uint8_t letter) {
  // This index picks the entry of ImageLetters::mode that ESC ? reassigns for the letter.
  switch (letter) {
    case 'K':
      return 0;
    case 'L':
      return 1;
    case 'Y':
      return 2;
    case 'Z':
      return 3;
    default:
      return -1;
  }
}

std::optional<std::size_t> CommandLength(const PrinterCommand& command, std::string_view rest,
                                         const ImageLetters& letters, const PrinterModel& model) {
  switch (command.shape) {
    case Shape::kFixed:
      // For example, ESC @ has size 2 and is complete as soon as two bytes are present.
      return Whole(rest, command.size);
    case Shape::kPageLength:
      if (rest.size() < 3) return std::nullopt;
      // A third byte of 0 means ESC C NUL n, the length in inches, which takes 4 bytes; any other
      // third byte is ESC C n in lines, which takes 3.
      return Whole(rest, ByteAt(rest, 2) == 0 ? 4 : 3);
    case Shape::kImageKLYZ: {
      if (rest.size() < 4) return std::nullopt;
      // The IBM letters are always 8-dot; the ESC/P ones take the mode ESC ? gave them.
      int per = 1;
      // Only the ESC/P rows carry kInEpson alone. The IBM K, L, Y and Z rows keep 1 byte a column
      // whatever ESC ? has done.
      if (command.sets == kInEpson) {
        const int index = ImageLetters::Index(command.code);
        // The max keeps -1 from indexing, although every kImageKLYZ row is K, L, Y or Z.
        per = StarBytesPerColumn(letters.mode[std::max(index, 0)]);
      }
      // The column count is at byte 2. If ESC ? made K mode 39, then ESC K with 100 columns takes
      // 4 + 3 × 100 = 304 bytes.
      return Whole(rest, 4 + static_cast<std::size_t>(Word(rest, 2) * per));
    }
    case Shape::kImageStar:
      if (rest.size() < 5) return std::nullopt;
      return Whole(
          rest, 5 + static_cast<std::size_t>(Word(rest, 3) * StarBytesPerColumn(ByteAt(rest, 2))));
    case Shape::kImageNine:
      if (rest.size() < 5) return std::nullopt;
      // Each column is two bytes whatever the mode byte says, so 50 columns take 105 bytes.
      return Whole(rest, 5 + 2 * static_cast<std::size_t>(Word(rest, 3)));
    case Shape::kWord3:
      if (rest.size() < 5) return std::nullopt;
      // Byte 2 is the sub byte, and the word at byte 3 counts only the bytes after it: ESC ( U 1 0
      // n takes 6 bytes.
      return Whole(rest, 5 + static_cast<std::size_t>(Word(rest, 3)));
    case Shape::kWord2:
      if (rest.size() < 4) return std::nullopt;
      // This form has no sub byte, so the count is at byte 2 and the command is the 4 header bytes
      // plus that count.
      return Whole(rest, 4 + static_cast<std::size_t>(Word(rest, 2)));
    case Shape::kStops:
      return StopsLength(rest, 2, command.size);
    case Shape::kStopsAfter:
      // The values start after ESC, b and the channel byte, which is why they are read from index
      // 3.
      return StopsLength(rest, 3, command.size);
    case Shape::kDownload:
      // The two heads lay out downloaded characters differently, so the model's pins choose how
      // the length is counted.
      return DownloadLength(rest, model.pins == 9);
    case Shape::kRaster:
      return RasterLength(rest);
  }
  // Only a Shape value outside the enumerators listed above reaches this return.
  return std::nullopt;
}

}  // namespace tw
