// What a dot-matrix printer understands: every command of the ESC/P set (9-pin and 24-pin
// printers) and of the IBM Proprinter set, with the bytes it takes and what it does. The
// escape parser splits a stream by this table, the decoder names what it finds with it,
// and the page renderer executes it, so the three never disagree on a command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The command set a printer reads.
enum class CommandSet : std::uint8_t { kEpson, kIbm };

// A printer: its command set and its head. The head decides the units of the paper
// movements and which bit-image densities exist.
struct PrinterModel {
  CommandSet set = CommandSet::kEpson;
  int pins = 24;  // 9 or 24
  bool operator==(const PrinterModel&) const = default;
};

// The set's usual head: ESC/P as the 24-pin printers speak it (the program's own EPSON
// table is that set), the Proprinter with 9 pins. Pins other than 9 or 24 mean that.
PrinterModel ModelOf(CommandSet set, int pins = 0);

// Denominators of the units, in fractions of an inch.
int SpacingUnit(const PrinterModel& model);  // ESC A n: n/60 (24-pin ESC/P) or n/72
int FineUnit(const PrinterModel& model);     // ESC 3 n and ESC J n: n/180 (24-pin ESC/P) or n/216

// What a command does. The renderer executes these; the decoder words them.
enum class Op : std::uint8_t {
  kIgnored,  // known, with nothing to draw (paper-out detector, print direction, ...)
  kNull,
  kBell,
  kBackspace,
  kTab,
  kLineFeed,
  kVerticalTab,
  kFormFeed,
  kCarriageReturn,
  kDoubleWidthLine,     // SO: double width to the end of the line
  kDoubleWidthLineOff,  // DC4
  kCondensed,           // SI
  kCondensedOff,        // DC2
  kCancelLine,          // CAN
  kDelete,              // DEL
  kInitialize,          // ESC @
  kQuality,             // ESC x n
  kPitch10,
  kPitch12,
  kPitch15,
  kProportional,     // ESC p n, IBM ESC P n
  kMasterSelect,     // ESC ! n
  kTypeface,         // ESC k n
  kPitchAndPoint,    // ESC X m nL nH
  kMotionIndex,      // ESC c nL nH: the advance of every character
  kCharacterSpace,   // ESC SP n
  kItalic,           // ESC 4 / ESC 5 (a: on)
  kEmphasized,       // ESC E / ESC F
  kDoubleStrike,     // ESC G / ESC H
  kDoubleWidth,      // ESC W n
  kDoubleHeight,     // ESC w n
  kEnlarge,          // ESC h n
  kUnderline,        // ESC - n
  kOverscore,        // IBM ESC _ n
  kScript,           // ESC S n
  kScriptOff,        // ESC T
  kCharacterTable,   // ESC t n
  kInternational,    // ESC R n
  kUpperControls,    // ESC 6 / ESC 7 (a: printable)
  kHighBit,          // ESC = / ESC > / ESC # (a: 0 clear, 1 set, 2 as received)
  kIbmCharacterSet,  // IBM ESC 7 (set 1) / ESC 6 (set 2)
  kIbmPrintMode,     // IBM ESC I n
  kIbmPitch12,       // IBM ESC :
  kIbmLineMode,      // IBM ESC [ @: double height and line spacing
  kIbmAutoLineFeed,  // IBM ESC 5 n
  kSpacingEighth,    // ESC 0
  kSpacing7of72,     // ESC 1
  kSpacingSixth,     // ESC 2 (ESC/P), and the IBM ESC 2 of an unset ESC A
  kSpacingFine,      // ESC 3 n
  kSpacing360,       // ESC + n, FS 3 n
  kSpacingLines,     // ESC A n
  kIbmSpacingOn,     // IBM ESC 2: the spacing of ESC A into force
  kFeed,             // ESC J n
  kReverseFeed,      // ESC j n
  kReverseLineFeed,  // IBM ESC ]
  kPageLength,       // ESC C n, ESC C NUL n
  kSkipPerforation,  // ESC N n
  kSkipOff,          // ESC O
  kVerticalTabs,     // ESC B ... NUL
  kHorizontalTabs,   // ESC D ... NUL
  kResetTabs,        // IBM ESC R
  kLeftMargin,       // ESC l n
  kRightMargin,      // ESC Q n
  kIbmMargins,       // IBM ESC X n m
  kAbsoluteX,        // ESC $ nL nH
  kRelativeX,        // ESC \ nL nH (ESC/P), IBM ESC d nL nH
  kSkipSpaces,       // ESC f 0 n (9-pin); ESC f 1 n feeds n lines
  kBitImage,         // ESC K L Y Z * ^, IBM ESC [ g
  kReassignImage,    // ESC ? c m
  kRaster,           // ESC . (ESC/P2 raster graphics)
  kDownload,         // ESC &, ESC :, IBM ESC =: characters the preview cannot show
  kPrintData,        // ESC ( ^, IBM ESC \: bytes printed as characters, controls included
  kPrintCharacter,   // IBM ESC ^ c
  kUnit,             // ESC ( U
  kPageLengthUnits,  // ESC ( C
  kAbsoluteY,        // ESC ( V
  kRelativeY,        // ESC ( v
  kScoreLine,        // ESC ( -
};

// How the length of a command is read.
enum class Shape : std::uint8_t {
  kFixed,       // `size` bytes in all
  kPageLength,  // ESC C n, or ESC C NUL n
  kImageKLYZ,   // ESC K/L/Y/Z nL nH, columns of the mode the letter stands for
  kImageStar,   // ESC * m nL nH, columns of mode m
  kImageNine,   // ESC ^ m nL nH, two bytes a column
  kWord3,       // ESC x c nL nH, then the count of bytes (ESC ( c, IBM ESC [ c)
  kWord2,       // ESC c nL nH, then the count of bytes (IBM ESC =, ESC \)
  kStops,       // values up to a NUL, at most `size` of them (ESC B, ESC D)
  kStopsAfter,  // the same after a channel byte (ESC b c)
  kDownload,    // ESC & NUL n m, then the characters n..m
  kRaster,      // ESC . c v h m nL nH, then the dot rows, maybe run-length packed
};

inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kFs = 28;

struct PrinterCommand {
  std::uint8_t lead;  // ESC, FS or the control byte
  std::uint8_t code;  // the byte after ESC or FS; 0 for a control byte alone
  std::uint8_t sub;   // the byte after ESC ( or ESC [; 0 for any
  std::uint8_t sets;  // kInEpson | kInIbm
  std::uint8_t pins;  // k9Pins | k24Pins: the heads that have it
  Shape shape;
  std::uint8_t size;  // kFixed: the whole length; kStops: the most values
  Op op;
  std::uint8_t arg;           // a constant the op takes (on/off, the pitch, ...)
  std::string_view mnemonic;  // its words in the printer manuals, for the decoder
};

inline constexpr std::uint8_t kInEpson = 1;
inline constexpr std::uint8_t kInIbm = 2;
inline constexpr std::uint8_t k9Pins = 1;
inline constexpr std::uint8_t k24Pins = 2;

// The command of the set that `rest` begins with (rest[0] is ESC, FS or a control byte);
// nothing when the set has no such command. A command of the set that the model's head
// does not have is still found: its length is known, its effect is not.
const PrinterCommand* FindCommand(CommandSet set, std::string_view rest);
bool OnModel(const PrinterCommand& command, const PrinterModel& model);

// The bit-image densities: dots to the inch across, the dots of a column and their pitch.
struct ImageMode {
  int dpi = 60;
  int rows = 8;        // dots in a column: 8, 9, 24 or 48
  int row_pitch = 72;  // the dots of a column are 1/row_pitch inch apart
  int bytes_per_column = 1;
};
// ESC * m (and the mode an ESC K, L, Y or Z stands for); nothing for a density that the
// model's head does not have.
std::optional<ImageMode> StarImageMode(int m, const PrinterModel& model);
// The bytes of a column of ESC * m, for the length of a mode the head does not have.
int StarBytesPerColumn(int m);
// IBM ESC [ g with mode m.
std::optional<ImageMode> IbmImageMode(int m, const PrinterModel& model);

// The modes that ESC K, L, Y and Z stand for; ESC ? reassigns them, ESC @ restores them.
struct ImageLetters {
  std::uint8_t mode[4] = {0, 1, 2, 3};
  static int Index(std::uint8_t letter);  // K 0, L 1, Y 2, Z 3; -1 for any other
};

// The length of the command `command` at the start of `rest`; nothing while rest does not
// yet hold all of it. Never less than 2 for an escape.
std::optional<std::size_t> CommandLength(const PrinterCommand& command, std::string_view rest,
                                         const ImageLetters& letters, const PrinterModel& model);

// The length of an escape that the set does not know: ESC and the byte after it.
inline constexpr std::size_t kUnknownEscapeLength = 2;

// Byte i of a command, 0 past its end; a 16-bit count low byte first.
std::uint8_t ByteAt(std::string_view bytes, std::size_t i);
int Word(std::string_view bytes, std::size_t i);

}  // namespace tw
