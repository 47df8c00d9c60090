/*
 * Turns parsed escape items into Actions and into the words the program shows. ActionOf reads each
 * op's parameters from fixed byte offsets of the item, and ReadImage covers the four bit-image
 * shapes. EntryActions expands an entry of the code tables into the Actions it stands for.
 * Describe chooses among entry words, words for unknown items and ActionWords. UnpackRaster
 * expands a raster command's plain or run-length data into rows of bits. An Action's data views
 * the same storage as the item's bytes, so it must not outlive that storage.
 */
#include "printer/command_meaning.hpp"

#include <array>

#include "printer/code_tables.hpp"
#include "printer/display_names.hpp"

namespace tw {
namespace {

// On-off parameters come as 0 and 1 or as the digits '0' and '1'.
int Flag(int n) {
  // Only the low bit counts: 0 and the digit '0' (0x30) give 0, while 1 and '1' (0x31) give 1.
  return n & 1;
}

int SignedWord(std::string_view bytes, std::size_t i) {
  const int w = Word(bytes, i);
  // Word is read here as a value up to 0xFFFF; for example 0xFFFE becomes -2, and 0x0010 stays 16.
  return w >= 0x8000 ? w - 0x10000 : w;
}

Action Act(Op op, int a = 0, int b = 0) {
  Action action;
  action.op = op;
  action.a = a;
  action.b = b;
  return action;
}

std::string Number(int n) {
  return std::to_string(n);
}

std::string Fraction(int n, int unit) {
  return Number(n) + "/" + Number(unit) + " inch";
}

std::string OnOff(std::string_view what, int on) {
  return std::string(what) + (on != 0 ? " on" : " off");
}

// The bit image of an item: its density and data.
void ReadImage(const EscapeItem& item, const PrinterModel& model, Action& action) {
  const PrinterCommand& command = *item.command;
  std::optional<ImageMode> mode;
  std::size_t header = 0;
  // An ESC K-style command has two command bytes followed by a two-byte column count at offset 2,
  // so data starts at 4. IBM chooses the density by the command's letter; otherwise the item's own
  // image_mode is used.
  if (command.shape == Shape::kImageKLYZ) {
    header = 4;
    action.c = Word(item.bytes, 2);
    if (command.sets == kInIbm) {
      action.a = ImageLetters::Index(command.code);
      mode = IbmImageMode(action.a, model);
    } else {
      action.a = item.image_mode;
      mode = StarImageMode(action.a, model);
    }
  } else if (command.shape == Shape::kImageStar) {
    header = 5;
    action.a = ByteAt(item.bytes, 2);
    action.c = Word(item.bytes, 3);
    mode = StarImageMode(action.a, model);
  } else if (command.shape == Shape::kImageNine) {  // 9 dots: two bytes a column
    header = 5;
    action.a = ByteAt(item.bytes, 2);
    action.c = Word(item.bytes, 3);
    if (action.a == 0 || action.a == 1) mode = ImageMode{action.a == 0 ? 60 : 120, 9, 72, 2};
  } else {  // IBM ESC [ g nL nH m: the count takes in the mode byte
    header = 6;
    action.a = ByteAt(item.bytes, 5);
    mode = IbmImageMode(action.a, model);
    // The IBM count at offset 3 includes the mode byte, so it is reduced by one before dividing.
    // For example, a count of 49 at 3 bytes a column gives 48 / 3 = 16 columns; an unknown mode
    // gives 0.
    const int bytes = Word(item.bytes, 3) - 1;
    action.c = bytes > 0 && mode ? bytes / mode->bytes_per_column : 0;
  }
  if (mode) {
    action.image = *mode;
    action.image_known = true;
  }
  // An item no longer than its header has empty data.
  action.data = item.bytes.size() > header ? item.bytes.substr(header) : std::string_view{};
}

std::string ImageWords(const Action& action) {
  if (!action.image_known) return "bit image of a density this printer does not have";
  return "bit image, " + Number(action.image.dpi) + " dots per inch, " + Number(action.c) +
         " columns of " + Number(action.image.rows);
}

// What an entry of the program's tables is for, in the names the program shows.
std::string EntryWords(int entry, int p, const PrinterModel& model, Emulation emulation,
                       const ConfigRecord& config) {
  switch (entry) {
    case kFontSelect: {
      // The font number goes out as 0 for the default font and 6 for the last one.
      const int font = p == 6 ? 5 : p;
      const std::string_view name = FontName(static_cast<std::int16_t>(font));
      return name.empty() ? "typeface " + std::string(TypefaceName(p)) : std::string(name);
    }
    case kCharset1:
      return CharsetName(emulation, 1, config);
    case kCharset2:
      return CharsetName(emulation, 0, config);
    case kSubscriptOn:
      return "subscript on";
    case kSuperscriptOn:
      return "superscript on";
    case kEmphasizedOn:
      return "emphasized on";
    case kDoubleStrikeOn:
      return "double strike on";
    case kDoubleHeightOn:
      return "double height on";
    case kDoubleWidthOn:
      return "double width on";
    case kSkipPerforation:
      return "skip " + Number(p) + " lines over the perforation";
    case kPageLines:
      return "page length " + Number(p) + " lines";
    case kPageInches:
      return "page length " + Number(p) + " inches";
    case kLineSpacing:
      return "line spacing " + LineSpacingWords(p, model);
    default:
      // The remaining entries are the print modes, named by ModeName.
      return std::string(ModeName(static_cast<std::int16_t>(entry)));
  }
}

std::string PitchWords(int pitch_360ths) {
  // A pitch of 0 stands for proportional; 36 gives "pitch 36/360 inch".
  if (pitch_360ths == 0) return "proportional";
  return "pitch " + Fraction(pitch_360ths, 360);
}

// The words of a command's action.
std::string ActionWords(const Action& x, const PrinterCommand& command, const PrinterModel& model) {
  std::string name(command.mnemonic);
  switch (x.op) {
    case Op::kQuality:
      return x.a != 0 ? "letter quality" : "draft";
    case Op::kProportional:
    case Op::kDoubleWidth:
    case Op::kDoubleHeight:
    case Op::kUnderline:
    case Op::kOverscore:
    case Op::kIbmAutoLineFeed:
      return OnOff(name, x.a);
    case Op::kMasterSelect:
    case Op::kCharacterSpace:
    case Op::kEnlarge:
    case Op::kInternational:
    case Op::kIbmPrintMode:
      return name + " " + Number(x.a);
    case Op::kTypeface:
      return name + " " + Number(x.a) + " (" + std::string(TypefaceName(x.a)) + ")";
    case Op::kPitchAndPoint:
      // Pitch values below 5 read as proportional. The point size is half of b with integer
      // division, so b = 24 gives 12 point and b = 21 gives 10.
      return PitchWords(x.a >= 5 ? x.a : 0) + (x.b > 0 ? ", " + Number(x.b / 2) + " point" : "");
    case Op::kMotionIndex:
      return name + " " + Fraction(x.a, 360);
    case Op::kScript:
      // The same convention as EntryActions: 1 is subscript and 0 is superscript.
      return x.a != 0 ? "subscript on" : "superscript on";
    case Op::kCharacterTable:
      return name + " " + Number(x.a) +
             (x.a == 0 ? " (Epson Italic Character Set)" : " (Epson Graphics Character Set)");
    case Op::kSpacingFine:
      return "line spacing " + Fraction(x.a, FineUnit(model));
    case Op::kSpacing360:
      return "line spacing " + Fraction(x.a, 360);
    case Op::kSpacingLines:
      // On the IBM set the words say the spacing is only to be set, matching kIbmSpacingOn being
      // sent after kLineSpacing.
      return (model.set == CommandSet::kIbm ? "line spacing to be set " : "line spacing ") +
             LineSpacingWords(x.a, model);
    case Op::kFeed:
      return "feed " + Fraction(x.a, FineUnit(model));
    case Op::kReverseFeed:
      return "reverse feed " + Fraction(x.a, FineUnit(model));
    case Op::kPageLength:
      return x.a != 0 ? "page length " + Number(x.a) + " lines"
                      : "page length " + Number(x.b) + " inches";
    case Op::kSkipPerforation:
      return "skip " + Number(x.a) + " lines over the perforation";
    case Op::kVerticalTabs:
    case Op::kHorizontalTabs:
      return name + ", " + Number(static_cast<int>(x.data.size())) + " stops";
    case Op::kLeftMargin:
    case Op::kRightMargin:
      return name + " at column " + Number(x.a);
    case Op::kIbmMargins:
      return name + " at columns " + Number(x.a) + " and " + Number(x.b);
    case Op::kAbsoluteX:
      return name + " " + Fraction(x.a, 60);
    case Op::kRelativeX:
      return name + " " + Number(x.a) + (model.set == CommandSet::kIbm ? "/120 inch" : " units");
    case Op::kBitImage:
      return ImageWords(x);
    case Op::kReassignImage:
      // A negative index reads as the first letter.
      return name + " " + std::string(1, "KLYZ"[std::max(0, x.a)]) + " to " + Number(x.b);
    case Op::kPrintData:
      return name + ", " + Number(static_cast<int>(x.data.size())) + " bytes";
    case Op::kUnit:
      return name + " " + Fraction(x.a, 3600);
    case Op::kPageLengthUnits:
    case Op::kAbsoluteY:
    case Op::kRelativeY:
      return name + " " + Number(x.a) + " units";
    default:
      return name;
  }
}

constexpr char32_t kFrance[] = U"#$à°ç§^`éùè¨";
constexpr char32_t kGermany[] = U"#$§ÄÖÜ^`äöüß";
constexpr char32_t kUk[] = U"£$@[\\]^`{|}~";
constexpr char32_t kDenmark1[] = U"#$@ÆØÅ^`æøå~";
constexpr char32_t kSweden[] = U"#¤ÉÄÖÅÜéäöåü";
constexpr char32_t kItaly[] = U"#$@°\\é^ùàòèì";
constexpr char32_t kSpain1[] = U"₧$@¡Ñ¿^`¨ñ}~";
constexpr char32_t kJapan[] = U"#$@[¥]^`{|}~";
constexpr char32_t kNorway[] = U"#¤ÉÆØÅÜéæøåü";
constexpr char32_t kDenmark2[] = U"#$ÉÆØÅÜéæøåü";
constexpr char32_t kSpain2[] = U"#$á¡Ñ¿é`íñóú";
constexpr char32_t kLatinAmerica[] = U"#$á¡Ñ¿éüíñóú";

}  // namespace

std::string_view TypefaceName(int n) {
  switch (n) {
    case 0:
      return "Roman";
    case 1:
      return "Sans Serif";
    case 2:
      return "Courier";
    case 3:
      return "Prestige";
    case 4:
      return "Script";
    case 5:
      return "OCR-B";
    case 6:
      return "Bold Postscript";
    case 7:
      return "Orator";
    case 8:
      return "Orator-S";
    case 9:
      return "Script C";
    case 10:
      return "Roman T";
    case 11:
      return "Sans Serif H";
    default:
      return "not known";
  }
}

const char32_t* InternationalSet(int n) {
  // There are 13 slots. Slot 0 and any number outside 0..12 give null, and every other slot holds
  // twelve characters.
  static constexpr std::array<const char32_t*, 13> kSets = {
      nullptr, kFrance, kGermany, kUk,       kDenmark1, kSweden,      kItaly,
      kSpain1, kJapan,  kNorway,  kDenmark2, kSpain2,   kLatinAmerica};
  if (n < 0 || n >= static_cast<int>(kSets.size())) return nullptr;
  return kSets[static_cast<std::size_t>(n)];
}

std::string FeedAmountUnit(Emulation emulation, const ConfigRecord& config) {
  const CodeTable* table = TableOf(emulation, config);
  // Without a table, the EPSON table decides the command set. A unit ending in 2 gets "nd", so 72
  // gives "72nd" and 360 gives "360th".
  const int unit = SpacingUnit(ModelOf(CommandSetOf(emulation, table ? *table : kEpsonTable)));
  return Number(unit) + (unit % 10 == 2 ? "nd" : "th");
}

std::string LineSpacingWords(int n, const PrinterModel& model) {
  return Fraction(n, SpacingUnit(model));
}

Action ActionOf(const EscapeItem& item, const PrinterModel& model) {
  Action x;
  if (item.command == nullptr) return x;
  const PrinterCommand& command = *item.command;
  x.op = command.op;
  x.a = command.arg;
  const std::string_view bytes = item.bytes;
  // The first parameter byte follows ESC and the command letter. The other offsets below count the
  // same way from the start of the sequence.
  const int n = ByteAt(bytes, 2);  // the parameter of an ESC x n command
  switch (command.op) {
    case Op::kQuality:
    case Op::kProportional:
    case Op::kDoubleWidth:
    case Op::kDoubleHeight:
    case Op::kScript:
    case Op::kIbmAutoLineFeed:
      x.a = Flag(n);
      break;
    case Op::kUnderline:
    case Op::kOverscore:
      // Any of the low two bits turns the line on: 1, 2, '1' and '2' are on, while 0 and '0' are
      // off.
      x.a = (n & 3) != 0 ? 1 : 0;
      break;
    case Op::kMasterSelect:
    case Op::kTypeface:
    case Op::kCharacterSpace:
    case Op::kEnlarge:
    case Op::kCharacterTable:
    case Op::kInternational:
    case Op::kIbmPrintMode:
    case Op::kSpacingFine:
    case Op::kSpacing360:
    case Op::kSpacingLines:
    case Op::kFeed:
    case Op::kReverseFeed:
    case Op::kSkipPerforation:
    case Op::kLeftMargin:
    case Op::kRightMargin:
    case Op::kPrintCharacter:
      x.a = n;
      // The data runs from the parameter byte to the end; an item shorter than two bytes gives
      // empty data.
      x.data = bytes.substr(std::min<std::size_t>(2, bytes.size()));
      break;
    case Op::kPitchAndPoint:
      x.a = n;
      x.b = Word(bytes, 3);
      break;
    case Op::kMotionIndex:
    case Op::kAbsoluteX:
      x.a = Word(bytes, 2);
      break;
    case Op::kRelativeX:  // ESC/P moves either way; the IBM command only to the right
      x.a = command.sets == kInIbm ? Word(bytes, 2) : SignedWord(bytes, 2);
      break;
    case Op::kIbmMargins:
      x.a = n;
      x.b = ByteAt(bytes, 3);
      break;
    case Op::kSkipSpaces:  // ESC f m n: m 0 across n spaces, 1 down n lines (n up to 127)
      x.a = Flag(n);
      x.b = std::min<int>(ByteAt(bytes, 3), 127);
      break;
    case Op::kPageLength:
      // A first parameter of 0 means the length is in inches in the next byte, and a stays 0.
      // Otherwise a holds lines and b stays 0, which is how ActionWords tells the two apart.
      if (n == 0)
        x.b = ByteAt(bytes, 3);
      else
        x.a = n;
      break;
    case Op::kVerticalTabs:
    case Op::kHorizontalTabs: {
      const std::size_t from = 2;
      std::string_view stops = bytes.substr(std::min(from, bytes.size()));
      // A closing NUL byte ends the stop list and is not counted as a stop.
      if (!stops.empty() && stops.back() == '\0') stops.remove_suffix(1);
      x.data = stops;
      break;
    }
    case Op::kReassignImage:
      x.a = ImageLetters::Index(ByteAt(bytes, 2));
      x.b = ByteAt(bytes, 3);
      break;
    case Op::kBitImage:
      ReadImage(item, model, x);
      break;
    case Op::kIbmLineMode:  // ESC [ @ nL nH m1 m2 m3 m4: m3 height and spacing, m4 width
      x.a = ByteAt(bytes, 7);
      x.b = ByteAt(bytes, 8);
      break;
    case Op::kPrintData: {
      // The kWord3 shape has one more header byte before the data than the other print-data shape.
      const std::size_t header = command.shape == Shape::kWord3 ? 5 : 4;
      x.data = bytes.size() > header ? bytes.substr(header) : std::string_view{};
      break;
    }
    case Op::kRaster:
      // The whole sequence is kept, since UnpackRaster reads its header from the same offsets.
      x.data = bytes;
      break;
    case Op::kUnit:
      x.a = ByteAt(bytes, 5);
      break;
    case Op::kPageLengthUnits:
    case Op::kAbsoluteY:
      x.a = Word(bytes, 5);
      break;
    case Op::kRelativeY:
      x.a = SignedWord(bytes, 5);
      break;
    case Op::kScoreLine:  // ESC ( - 3 0 1 d1 d2: d1 the line, d2 its kind (0 none)
      x.a = ByteAt(bytes, 6);
      x.b = ByteAt(bytes, 7);
      break;
    default:
      break;
  }
  return x;
}

std::vector<Action> EntryActions(int entry, std::uint8_t parameter, CommandSet set) {
  const bool ibm = set == CommandSet::kIbm;
  const int p = parameter;
  // A mode of the table is the whole of it: quality, pitch, no condensing left over.
  auto mode = [](int quality, Op pitch) {
    // Each mode turns condensing and proportional spacing off before setting quality and pitch, so
    // nothing from an earlier mode remains.
    return std::vector<Action>{Act(Op::kCondensedOff), Act(Op::kQuality, quality),
                               Act(Op::kProportional, 0), Act(pitch)};
  };
  switch (entry) {
    case kDraft10:
      return mode(0, Op::kPitch10);
    case kDraft12:
      return mode(0, Op::kPitch12);
    case kDraft17: {
      // The 17 modes are pitch 10 with condensing added after the rest.
      auto actions = mode(0, Op::kPitch10);
      actions.push_back(Act(Op::kCondensed));
      return actions;
    }
    case kLq10:
      return mode(1, Op::kPitch10);
    case kLq12:
      return mode(1, Op::kPitch12);
    case kLq17: {
      auto actions = mode(1, Op::kPitch10);
      actions.push_back(Act(Op::kCondensed));
      return actions;
    }
    case kProportional:
      // Proportional is always letter quality, with pitch 10 as the base.
      return {Act(Op::kCondensedOff), Act(Op::kQuality, 1), Act(Op::kPitch10),
              Act(Op::kProportional, 1)};
    case kFontSelect:
      return {Act(Op::kTypeface, p)};
    // The EPSON set's first table is the italic one; the Proprinter's two sets both print
    // the PC's characters.
    case kCharset1:
      // Parameter 1 of the IBM command stands for the first set and 2 for the second; the EPSON
      // tables are numbered 0 and 1.
      return {ibm ? Act(Op::kIbmCharacterSet, 1) : Act(Op::kCharacterTable, 0)};
    case kCharset2:
      return {ibm ? Act(Op::kIbmCharacterSet, 2) : Act(Op::kCharacterTable, 1)};
    case kSubscriptOn:
      return {Act(Op::kScript, 1)};
    case kSuperscriptOn:
      return {Act(Op::kScript, 0)};
    case kEmphasizedOn:
      return {Act(Op::kEmphasized, 1)};
    case kDoubleStrikeOn:
      return {Act(Op::kDoubleStrike, 1)};
    case kDoubleHeightOn:
      // The Proprinter's command doubles the line spacing with the characters.
      if (ibm) return {Act(Op::kIbmLineMode, 0x22)};
      return {Act(Op::kDoubleHeight, 1)};
    case kDoubleWidthOn:
      return {Act(Op::kDoubleWidth, 1)};
    case kSkipPerforation:
      return {Act(Op::kSkipPerforation, p)};
    case kPageLines:
      return {Act(Op::kPageLength, p)};
    case kPageInches:
      return {Act(Op::kPageLength, 0, p)};
    case kLineSpacing:
      return {Act(Op::kSpacingLines, p)};
    default:
      return {};
  }
}

std::string Describe(const EscapeItem& item, const PrinterModel& model, Emulation emulation,
                     const ConfigRecord& config) {
  // kCommand items, and kControl items that carry a command, go on to ActionWords, which
  // dereferences item.command; a kCommand item must therefore carry one.
  switch (item.kind) {
    case ItemKind::kText:
      return "text";
    case ItemKind::kEntry:
      return EntryWords(item.entry, item.parameter.value_or(0), model, emulation, config);
    case ItemKind::kUnknown:
      // A command that needs a different pin count is named with this printer's pins, so the user
      // sees why it was refused.
      if (item.cut_short) return "cut short by the end of the stream";
      if (item.command != nullptr && item.command->pins != 0)
        return std::string(item.command->mnemonic) + ", not on a " + Number(model.pins) +
               "-pin printer";
      return "escape sequence not in the command set";
    case ItemKind::kControl:
      if (item.command == nullptr) return "control byte";
      break;
    case ItemKind::kCommand:
      break;
  }
  return ActionWords(ActionOf(item, model), *item.command, model);
}

Raster UnpackRaster(std::string_view command) {
  Raster raster;
  raster.v_unit = ByteAt(command, 3);
  raster.h_unit = ByteAt(command, 4);
  raster.rows = ByteAt(command, 5);
  raster.columns = Word(command, 6);
  // Each row takes whole bytes. For example, 20 columns give 3 bytes a row, and with 24 rows the
  // image is 72 bytes.
  const std::size_t row_bytes = (static_cast<std::size_t>(raster.columns) + 7) / 8;
  const std::size_t size = row_bytes * static_cast<std::size_t>(raster.rows);
  // Byte 2 selects the compression: 0 for plain data and 1 for run-length data. Any other value
  // returns an empty Raster.
  std::string_view data = command.size() > 8 ? command.substr(8) : std::string_view{};
  switch (ByteAt(command, 2)) {
    case 0:
      raster.bits.assign(data.begin(), data.begin() + std::min(size, data.size()));
      break;
    case 1:
      for (std::size_t at = 0; at < data.size() && raster.bits.size() < size;) {
        const auto count = static_cast<std::uint8_t>(data[at]);
        // A count below 128 is followed by count + 1 literal bytes, so 2 gives three literal
        // bytes. A count of 128 or more repeats the next byte 257 − count times, so 254 repeats it
        // three times.
        if (count < 128) {
          for (std::size_t i = 0; i <= count && at + 1 + i < data.size(); ++i)
            raster.bits.push_back(static_cast<std::uint8_t>(data[at + 1 + i]));
          at += 2u + count;
        } else {
          if (at + 1 < data.size())
            raster.bits.insert(raster.bits.end(), 257u - count,
                               static_cast<std::uint8_t>(data[at + 1]));
          at += 2;
        }
      }
      break;
    default:
      return {};
  }
  // A run that passes the end is cut off, and short data is padded with zero bytes, so the rows
  // always hold exactly rows × row bytes.
  raster.bits.resize(size);
  return raster;
}

}  // namespace tw
