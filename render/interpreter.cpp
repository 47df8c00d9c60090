/*
 * Turns parsed escape items into sheets of placed glyphs and bit images while keeping the
 * printer's modes, margins, tabs and head position. Apply sends each item to Execute, which
 * handles mode changes and passes other ops to ExecuteSpacing, which in turn passes the rest to
 * ExecutePosition. Characters go through Print, which maps the byte by the high-bit, italic-table
 * and international settings, then Put, which places the glyph and wraps full lines. Every
 * downward move runs through MoveDown, which calls NewPage at the end of the form; NewPage adds
 * the sheet's note, hands the sheet to the sink, and stops all later input once the sink returns
 * false. Finish must be called at the end of a job to send the last sheet.
 */
#include "render/interpreter.hpp"

#include <algorithm>
#include <utility>

#include "platform/cp437.hpp"

namespace tw::render {
namespace {

// Widths of one character at 10, 12 and 15 characters an inch, in horizontal units; integer
// division truncates if the units are not a multiple of the pitch.
constexpr int kPitch10 = kUnitsPerInchX / 10;
constexpr int kPitch12 = kUnitsPerInchX / 12;
constexpr int kPitch15 = kUnitsPerInchX / 15;
constexpr int kTabColumns = 8;
// NotePage names the first six sequences, in the map's sorted order, then writes ", ..." once; the
// rest still count in the total.
constexpr int kShownUnknown = 6;  // sequences named in a note; the rest are counted

// Condensed print squeezes 10 cpi to 17.1 and 12 cpi to 20; 15 cpi stays.
int Condensed(int pitch) {
  // 7/120 inch is about 1/17.1 inch; multiplying before dividing keeps the precision, e.g. 1440
  // units an inch gives 1440 * 7 / 120 = 84.
  if (pitch == kPitch10) return kUnitsPerInchX * 7 / 120;
  if (pitch == kPitch12) return kUnitsPerInchX / 20;
  return pitch;
}

// Converts n steps of 1/per_inch inch into units, truncating toward zero: Units(36, 360, 1440) =
// 144.
int Units(int n, int per_inch, int units_per_inch) {
  return n * units_per_inch / per_inch;
}

}  // namespace

// Collapses a sequence to its command, so different parameters count as one: ESC W 1 becomes "ESC
// W", ESC ( U ... becomes "ESC ( U", and a lone byte 7 becomes "7". A space is shown as 32. Empty
// input gives an empty name.
std::string SequenceName(std::string_view bytes) {
  // ESC and the letter, or ESC ( and the letter, or the control byte: enough to look up.
  std::size_t shown = 1;
  if (!bytes.empty() && (bytes[0] == 27 || bytes[0] == 28)) {
    shown = 2;
    if (bytes.size() > 2 && (bytes[1] == '(' || bytes[1] == '[')) shown = 3;
  }
  std::string name;
  for (std::size_t i = 0; i < bytes.size() && i < shown; ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (!name.empty()) name += ' ';
    if (b == 27)
      name += "ESC";
    else if (b == 28)
      name += "FS";
    else if (b > 32 && b < 127)
      name += static_cast<char>(b);
    else
      name += std::to_string(b);
  }
  return name;
}

Interpreter::Interpreter(PrinterModel model, Widths widths, PageSink sink)
    : model_(model), widths_(std::move(widths)), sink_(std::move(sink)) {
  Reset();
}

// Restores every mode to its starting value without moving the head across; SetFormLength comes
// last because it may eject the sheet when the head stands below the default form.
void Interpreter::InitializeModes() {
  letter_quality_ = false;
  pitch_ = kPitch10;
  condensed_ = proportional_ = false;
  motion_index_ = character_space_ = 0;
  double_width_ = line_double_width_ = double_height_ = false;
  enlarge_ = 1;
  emphasized_ = double_strike_ = italic_ = underline_ = overscore_ = false;
  script_ = Script::kNone;
  typeface_ = 0;
  italic_table_ = upper_printable_ = false;
  international_ = 0;
  // high_bit_ 2 leaves bit 7 of each byte alone (see Print); ibm_set_ 1 is the first Proprinter
  // set.
  high_bit_ = 2;
  ibm_set_ = 1;
  auto_line_feed_ = false;
  line_step_ = kDefaultLineStepY;
  pending_step_ = -1;
  ibm_double_spacing_ = false;
  skip_length_ = 0;
  vertical_tabs_.clear();
  unit_ = 10;
  left_ = 0;
  right_ = kLineWidthX;
  tabs_.clear();
  default_tabs_ = true;
  SetFormLength(kDefaultFormY);
}

void Interpreter::Reset() {
  InitializeModes();
  x_ = 0;
}

// Counts by name only, so repeats of a command with different parameters add to one entry in the
// page's note.
void Interpreter::Unknown(std::string_view bytes) {
  ++unknown_[SequenceName(bytes)];
}

void Interpreter::Apply(const EscapeItem& item) {
  // Set once the sink refuses a sheet; every later item is dropped.
  if (stopped_) return;
  switch (item.kind) {
    case ItemKind::kText: {
      // No command comes between the characters of a text: one style for all of them.
      const Style style = CurrentStyle();
      for (char c : item.bytes) Print(static_cast<std::uint8_t>(c), false, style);
      break;
    }
    case ItemKind::kControl:
      if (item.command == nullptr) {
        // A control byte that maps to no command comes as a one-byte item and is handled by its
        // first byte.
        Control(Action{}, static_cast<std::uint8_t>(item.bytes[0]));
        break;
      }
      Execute(ActionOf(item, model_));
      break;
    case ItemKind::kCommand: {
      const Action action = ActionOf(item, model_);
      // A bit image whose density the model lacks is counted in the note, not drawn.
      if (action.op == Op::kBitImage && !action.image_known)
        Unknown(item.bytes);  // a density the head does not have
      else
        Execute(action);
      break;
    }
    case ItemKind::kEntry:
      // An entry expands to several actions, run in order; a missing parameter counts as 0.
      for (const Action& action : EntryActions(item.entry, item.parameter.value_or(0), model_.set))
        Execute(action);
      break;
    case ItemKind::kUnknown:
      Unknown(item.bytes);
      break;
  }
}

// Bytes without a command: the Proprinter's second set prints a few of them as symbols;
// any other is ignored by the printer, and counted for the note.
void Interpreter::Control(const Action&, std::uint8_t byte) {
  // These five bytes print as symbols only in the Proprinter's second set.
  const bool symbol = byte == 3 || byte == 4 || byte == 5 || byte == 6 || byte == 21;
  if (model_.set == CommandSet::kIbm && ibm_set_ == 2 && symbol) {
    Print(byte, true);
    return;
  }
  // The single byte is named by its decimal value, e.g. "7", in the note.
  Unknown(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

void Interpreter::Execute(const Action& x) {
  switch (x.op) {
    case Op::kIgnored:
    case Op::kNull:
    case Op::kBell:
    case Op::kReassignImage:  // the parser has taken it
    case Op::kDownload:       // the printer's own characters stand in for downloaded ones
      break;
    case Op::kBackspace:
      // Goes back by the advance of the last character put, so repeated backspaces each move that
      // same amount, never left of the left margin.
      x_ = std::max(left_, x_ - last_advance_);
      break;
    case Op::kTab: {
      // Default stops fall every eight columns from the left margin: with a step of 960 and the
      // head 1000 past the margin, the next stop is 1920 past it. A head that stands exactly on a
      // stop moves on to the next one. Set stops are offsets from the left margin; the first one
      // right of the head is taken. With no stop, or one at or past the right margin, the head
      // stays.
      const int step = ColumnWidth() * kTabColumns;
      int next = -1;
      if (default_tabs_) {
        next = left_ + ((x_ - left_) / step + 1) * step;
      } else {
        for (int stop : tabs_)
          if (left_ + stop > x_) {
            next = left_ + stop;
            break;
          }
      }
      if (next >= 0 && next < right_) x_ = next;
      break;
    }
    case Op::kLineFeed:
      // The Epson set's line feed also returns the carriage; the Proprinter's does not.
      LineFeed(LineStep(), model_.set == CommandSet::kEpson);
      break;
    case Op::kVerticalTab: {
      // Stops hold absolute heights; with none set the tab acts as a line feed, and past the last
      // stop it ejects the sheet.
      const auto stop = std::find_if(vertical_tabs_.begin(), vertical_tabs_.end(),
                                     [this](int tab) { return tab > y_; });
      if (vertical_tabs_.empty())
        LineFeed(LineStep(), model_.set == CommandSet::kEpson);
      else if (stop == vertical_tabs_.end())
        NewPage();
      else
        MoveDown(*stop - y_), x_ = left_, NewLine();
      break;
    }
    case Op::kFormFeed:
      // Ejects a sheet even when nothing was put on it, so a form feed always yields a page.
      NewPage();
      x_ = left_;
      break;
    case Op::kCarriageReturn:
      x_ = left_;
      if (auto_line_feed_) LineFeed(LineStep(), false);
      break;
    case Op::kDoubleWidthLine:
      line_double_width_ = true;
      break;
    case Op::kDoubleWidthLineOff:
      line_double_width_ = false;
      break;
    case Op::kCondensed:
      condensed_ = true;
      break;
    case Op::kCondensedOff:
      condensed_ = false;
      // Under the Proprinter, ending condensed print also returns the pitch to 10 cpi.
      if (model_.set == CommandSet::kIbm) pitch_ = kPitch10;
      break;
    case Op::kCancelLine:
      // Drops whatever was placed since the last NewLine recorded the list sizes.
      if (page_.glyphs.size() > line_glyphs_) page_.glyphs.resize(line_glyphs_);
      if (page_.images.size() > line_images_) page_.images.resize(line_images_);
      x_ = left_;
      break;
    case Op::kDelete:  // a 9-pin ESC/P head takes back the last character of the line
      if (model_.set == CommandSet::kEpson && model_.pins == 9 &&
          page_.glyphs.size() > line_glyphs_) {
        // Glyph x includes kLeftMarginX, which is taken off to get the head position where the
        // removed glyph started.
        x_ = std::max(left_, page_.glyphs.back().x - kLeftMarginX);
        page_.glyphs.pop_back();
      }
      break;
    case Op::kInitialize:
      InitializeModes();
      x_ = left_;
      break;
    case Op::kQuality:
      letter_quality_ = x.a != 0;
      break;
    case Op::kPitch10:
    case Op::kPitch12:
    case Op::kPitch15:
      // Clearing the motion index lets the new pitch take effect, since ColumnWidth and Advance
      // prefer a nonzero motion index.
      pitch_ = x.op == Op::kPitch10 ? kPitch10 : x.op == Op::kPitch12 ? kPitch12 : kPitch15;
      motion_index_ = 0;
      break;
    case Op::kProportional:
      proportional_ = x.a != 0;
      motion_index_ = 0;
      break;
    case Op::kMasterSelect:
      // Each bit of the parameter sets one mode; e.g. 1 + 8 = 9 gives 12 cpi emphasized with every
      // other mode off.
      pitch_ = (x.a & 1) != 0 ? kPitch12 : kPitch10;
      proportional_ = (x.a & 2) != 0;
      condensed_ = (x.a & 4) != 0;
      emphasized_ = (x.a & 8) != 0;
      double_strike_ = (x.a & 16) != 0;
      double_width_ = (x.a & 32) != 0;
      italic_ = (x.a & 64) != 0;
      underline_ = (x.a & 128) != 0;
      motion_index_ = 0;
      break;
    case Op::kTypeface:
      typeface_ = x.a;
      break;
    case Op::kPitchAndPoint:  // ESC X m: m/360 inch a character, 1 proportional
      if (x.a == 1) proportional_ = true;
      // m = 36 sets a pitch of 36/360 = 1/10 inch and ends proportional spacing; m from 2 to 4
      // changes nothing but the motion index.
      if (x.a >= 5) pitch_ = Units(x.a, 360, kUnitsPerInchX), proportional_ = false;
      motion_index_ = 0;
      break;
    case Op::kMotionIndex:  // at most 3 inches
      // 1080/360 gives the cap of 3 inches.
      motion_index_ = Units(std::min(x.a, 1080), 360, kUnitsPerInchX);
      break;
    case Op::kCharacterSpace:
      character_space_ =
          Units(x.a, letter_quality_ && model_.pins == 24 ? 180 : 120, kUnitsPerInchX);
      break;
    case Op::kItalic:
      italic_ = x.a != 0;
      break;
    case Op::kEmphasized:
      emphasized_ = x.a != 0;
      break;
    case Op::kDoubleStrike:
      double_strike_ = x.a != 0;
      break;
    case Op::kDoubleWidth:
      double_width_ = x.a != 0;
      // Turning double width off also ends the one-line double width.
      if (!double_width_) line_double_width_ = false;
      break;
    case Op::kDoubleHeight:
      double_height_ = x.a != 0;
      break;
    case Op::kEnlarge:
      // 1 doubles, 2 quadruples, any other value returns to normal size.
      enlarge_ = x.a == 1 ? 2 : x.a == 2 ? 4 : 1;
      break;
    case Op::kUnderline:
      underline_ = x.a != 0;
      break;
    case Op::kOverscore:
      overscore_ = x.a != 0;
      break;
    case Op::kScript:
      // Zero selects superscript, any other value subscript.
      script_ = x.a != 0 ? Script::kSub : Script::kSuper;
      break;
    case Op::kScriptOff:
      script_ = Script::kNone;
      break;
    case Op::kCharacterTable:
      // Zero selects the italic table, which Print reads in the upper half.
      italic_table_ = x.a == 0;
      break;
    case Op::kInternational:
      international_ = x.a;
      break;
    case Op::kUpperControls:
      upper_printable_ = x.a != 0;
      break;
    case Op::kHighBit:
      // 1 forces bit 7 on, 2 leaves it alone, any other value clears it (see Print).
      high_bit_ = x.a;
      break;
    case Op::kIbmCharacterSet:
      ibm_set_ = x.a;
      break;
    case Op::kIbmPrintMode:  // bit 1 letter quality, bit 0 proportional, 8 12 cpi, 16 17 cpi
      // e.g. 2 + 8 = 10 gives letter quality at 12 cpi with proportional and condensed off.
      letter_quality_ = (x.a & 2) != 0;
      proportional_ = (x.a & 1) != 0;
      pitch_ = (x.a & 8) != 0 ? kPitch12 : kPitch10;
      condensed_ = (x.a & 16) != 0;
      break;
    case Op::kIbmPitch12:
      pitch_ = kPitch12;
      break;
    case Op::kIbmLineMode:  // high nibble: line spacing, low nibble: height; 1 single, 2 double
      // A zero nibble leaves its setting; 2 means double and any other nonzero value single. E.g.
      // 0x21 gives double spacing and single height.
      if ((x.a & 0x0F) != 0) double_height_ = (x.a & 0x0F) == 2;
      if ((x.a & 0xF0) != 0) ibm_double_spacing_ = (x.a >> 4) == 2;
      // Width changes only for 1 or 2.
      if (x.b == 1 || x.b == 2) double_width_ = x.b == 2;
      break;
    case Op::kIbmAutoLineFeed:
      auto_line_feed_ = x.a != 0;
      break;
    case Op::kPrintData:
      // Forced bytes skip Print's filtering of the upper control range.
      for (char c : x.data) Print(static_cast<std::uint8_t>(c), true);
      break;
    case Op::kPrintCharacter:
      Print(static_cast<std::uint8_t>(x.a), true);
      break;
    case Op::kBitImage:
      DrawImage(x);
      break;
    case Op::kRaster:
      DrawRaster(x);
      break;
    case Op::kUnit:
      // unit_ counts 1/3600 inch, so 10 is 1/360 inch; zero or negative values are ignored.
      if (x.a > 0) unit_ = x.a;
      break;
    case Op::kScoreLine:  // ESC ( - ... 1 d2: the underline; the other lines are not drawn
      if (x.a == 1) underline_ = x.b != 0;
      if (x.a == 3) overscore_ = x.b != 0;
      break;
    default:
      ExecuteSpacing(x);
      break;
  }
}

void Interpreter::ExecuteSpacing(const Action& x) {
  // Units in one fine step; FineUnit gives the model's steps an inch, and the division truncates.
  const int fine = kUnitsPerInchY / FineUnit(model_);
  switch (x.op) {
    case Op::kSpacingEighth:
      line_step_ = kUnitsPerInchY / 8;
      break;
    case Op::kSpacing7of72:
      line_step_ = 7 * kUnitsPerInchY / 72;
      break;
    case Op::kSpacingSixth:
      line_step_ = kUnitsPerInchY / 6;
      break;
    case Op::kSpacingFine:
      line_step_ = x.a * fine;
      break;
    case Op::kSpacing360:
      line_step_ = Units(x.a, 360, kUnitsPerInchY);
      break;
    case Op::kSpacingLines:
      // The Proprinter holds the new spacing until ESC 2 puts it into force.
      if (model_.set == CommandSet::kIbm)
        pending_step_ = Units(x.a, 72, kUnitsPerInchY);
      else
        line_step_ = Units(x.a, SpacingUnit(model_), kUnitsPerInchY);
      break;
    case Op::kIbmSpacingOn:
      line_step_ = pending_step_ >= 0 ? pending_step_ : kUnitsPerInchY / 6;
      break;
    case Op::kFeed:
      MoveDown(x.a * fine);
      break;
    case Op::kReverseFeed:
      // A reverse move stops at the top of the sheet and never goes back to an earlier one.
      y_ = std::max(0, y_ - x.a * fine);
      break;
    case Op::kReverseLineFeed:
      y_ = std::max(0, y_ - LineStep());
      break;
    case Op::kPageLength:
      // With no line step there is no length to count in lines.
      if (x.a > 0 && LineStep() > 0) SetFormLength(x.a * LineStep());
      if (x.a == 0 && x.b > 0) SetFormLength(x.b * kUnitsPerInchY);
      break;
    case Op::kPageLengthUnits:
      // e.g. unit_ 10 and a = 3960 give 39600/3600 = 11 inches.
      if (x.a > 0) SetFormLength(Units(x.a * unit_, 3600, kUnitsPerInchY));
      break;
    case Op::kSkipPerforation:
      // Counted at the current line step, so later spacing changes do not alter it.
      skip_length_ = x.a * LineStep();
      break;
    case Op::kSkipOff:
      skip_length_ = 0;
      break;
    case Op::kVerticalTabs:
      vertical_tabs_.clear();
      for (char c : x.data) {
        // Stops are given in lines and stored as absolute heights; the list ends at the first stop
        // not below the previous one, so a trailing 0 ends it.
        const int stop = static_cast<std::uint8_t>(c) * LineStep();
        if (!vertical_tabs_.empty() && stop <= vertical_tabs_.back()) break;  // must rise
        vertical_tabs_.push_back(stop);
      }
      break;
    case Op::kAbsoluteY:
      // The move stays on this sheet, clamped to the form, and never ejects it.
      y_ = std::clamp(Units(x.a * unit_, 3600, kUnitsPerInchY), 0, form_length_ - 1);
      page_used_ = true;
      break;
    case Op::kRelativeY: {
      // Negative moves stop at the top; positive ones go through MoveDown and may change sheet.
      const int step = Units(x.a * unit_, 3600, kUnitsPerInchY);
      if (step >= 0)
        MoveDown(step);
      else
        y_ = std::max(0, y_ + step);
      break;
    }
    default:
      ExecutePosition(x);
      break;
  }
}

void Interpreter::ExecutePosition(const Action& x) {
  switch (x.op) {
    case Op::kHorizontalTabs: {
      tabs_.clear();
      default_tabs_ = false;
      const int column = ColumnWidth();
      for (char c : x.data) {
        // Stops are given in columns of the current width and stored as offsets from the left
        // margin; the list ends at the first stop that does not rise.
        const int stop = static_cast<std::uint8_t>(c) * column;
        if (!tabs_.empty() && stop <= tabs_.back()) break;  // must rise
        tabs_.push_back(stop);
      }
      break;
    }
    case Op::kResetTabs:
      tabs_.clear();
      default_tabs_ = true;
      break;
    case Op::kLeftMargin: {
      // Measured in columns of the current width; a margin at or right of the right margin is
      // ignored, and a head left of the new margin is pushed to it.
      const int left = x.a * ColumnWidth();
      if (left < right_) left_ = left;
      x_ = std::max(x_, left_);
      break;
    }
    case Op::kRightMargin: {
      const int right = x.a * ColumnWidth();
      if (right > left_ && right <= kLineWidthX) right_ = right;
      break;
    }
    case Op::kIbmMargins: {
      const int left = x.a * ColumnWidth();
      const int right = x.b * ColumnWidth();
      // Both margins are set together or not at all; a zero right margin rejects the pair.
      if (x.b > 0 && left < right && right <= kLineWidthX) left_ = left, right_ = right;
      x_ = std::max(x_, left_);
      break;
    }
    case Op::kAbsoluteX: {
      // Measured in 1/60 inch from the left margin; a position past the right margin is ignored.
      const int to = left_ + Units(x.a, 60, kUnitsPerInchX);
      if (to <= right_) x_ = to;
      break;
    }
    case Op::kRelativeX: {
      // The Proprinter and Epson draft or 9-pin move in 1/120 inch, Epson letter quality on 24
      // pins in 1/180; a move that would leave the margins is ignored whole.
      const int per_inch = model_.set == CommandSet::kIbm         ? 120
                           : letter_quality_ && model_.pins == 24 ? 180
                                                                  : 120;
      const int to = x_ + Units(x.a, per_inch, kUnitsPerInchX);
      if (to >= left_ && to <= right_) x_ = to;
      break;
    }
    case Op::kSkipSpaces:
      // a = 0 moves b spaces of the current style, stopping at the right margin; any other a gives
      // b line feeds with carriage return.
      if (x.a == 0)
        x_ = std::min(right_, x_ + x.b * Advance(U' ', ' ', CurrentStyle()));
      else
        for (int i = 0; i < x.b; ++i) LineFeed(LineStep(), true);
      break;
    default:
      break;
  }
}

int Interpreter::ColumnWidth() const {
  // The column width used for tabs and margins: 10 cpi in proportional spacing, else the motion
  // index or the pitch, condensed only outside proportional, plus the character space.
  const int base = proportional_ ? kPitch10 : motion_index_ > 0 ? motion_index_ : pitch_;
  return (condensed_ && !proportional_ ? Condensed(base) : base) + character_space_;
}

int Interpreter::LineStep() const {
  // Proprinter double spacing doubles every line step taken.
  return line_step_ * (ibm_double_spacing_ ? 2 : 1);
}

Style Interpreter::CurrentStyle() const {
  Style s;
  s.letter_quality = letter_quality_;
  s.emphasized = emphasized_;
  s.double_strike = double_strike_;
  s.italic = italic_;
  // A motion index gives every character one fixed advance, so proportional widths are then not
  // used.
  s.proportional = proportional_ && motion_index_ == 0;
  s.underline = underline_;
  s.overscore = overscore_;
  // Double width of either kind doubles, then enlargement multiplies: double width with enlarge 4
  // gives 8.
  s.width = static_cast<std::uint8_t>((double_width_ || line_double_width_ ? 2 : 1) * enlarge_);
  s.height = static_cast<std::uint8_t>((double_height_ ? 2 : 1) * enlarge_);
  s.script = script_;
  s.typeface = static_cast<std::uint8_t>(typeface_);
  return s;
}

int Interpreter::Advance(char32_t code, std::uint8_t cp437, const Style& style) const {
  int single = 0;
  // Proportional widths come from the widths callback, scaled by 7/12 when condensed: 120 becomes
  // 70. Without a callback the fixed pitch is used.
  if (style.proportional && widths_) {
    single = widths_(code, cp437, style);
    if (condensed_) single = single * 7 / 12;
  } else {
    single = motion_index_ > 0 ? motion_index_ : condensed_ ? Condensed(pitch_) : pitch_;
  }
  // Super- and subscript print narrower in proportional spacing only; the space between
  // characters widens with the characters.
  return (single + character_space_) * style.width;
}

void Interpreter::Print(std::uint8_t byte, bool forced) {
  Print(byte, forced, CurrentStyle());
}

void Interpreter::Print(std::uint8_t byte, bool forced, const Style& style) {
  // Applies under the Epson set before any other mapping, so it also changes bytes forced through
  // as data.
  if (model_.set == CommandSet::kEpson && high_bit_ != 2)
    byte = static_cast<std::uint8_t>((byte & 0x7F) | (high_bit_ == 1 ? 0x80 : 0));
  bool italic = false;
  // Forced bytes keep their upper-half codes.
  if (byte >= 128 && !forced) {
    if (model_.set == CommandSet::kEpson && italic_table_) {
      // The italic table: the upper half is the lower half slanted; its control codes
      // print nothing unless ESC 6 made them printable.
      if (byte < 160 && !upper_printable_) return;
      byte = static_cast<std::uint8_t>(byte - 128);
      italic = true;
    } else if (model_.set == CommandSet::kIbm && ibm_set_ == 1 && byte < 160) {
      return;  // the first Proprinter set keeps these codes for control
    }
  }
  char32_t code = Cp437ToUnicode(byte);
  std::uint8_t cp437 = byte;
  // Only lower-half Epson bytes are replaced: the byte's place in kInternationalCodes picks the
  // set's character, and its code page byte falls back to the original byte if it has none.
  if (byte < 128 && international_ > 0 && model_.set == CommandSet::kEpson) {
    if (const char32_t* set = InternationalSet(international_)) {
      const std::size_t at = kInternationalCodes.find(static_cast<char>(byte));
      if (at != std::string_view::npos) {
        code = set[at];
        cp437 = UnicodeToCp437(code).value_or(byte);
      }
    }
  }
  // A NUL that reaches here prints as a space.
  if (byte == 0) code = U' ';
  if (!italic) {
    Put(code, cp437, style);
    return;
  }
  Style slanted = style;
  slanted.italic = true;
  Put(code, cp437, slanted);
}

void Interpreter::Put(char32_t code, std::uint8_t cp437, const Style& style) {
  const int advance = Advance(code, cp437, style);
  // A character wider than the whole line has nowhere to print.
  if (advance - character_space_ * style.width > right_ - left_) return;
  // A head at the left margin does not wrap, so a character that fills the line alone still
  // prints; the line feed may end the job through the sink, hence the check after it.
  if (x_ > left_ && x_ + advance > right_) LineFeed(LineStep(), true);  // the line is full
  if (stopped_) return;
  // Past the cap the character is not stored, but the head still advances and the note reports the
  // loss.
  if (page_.glyphs.size() >= kMostGlyphsOnAPage) {
    overflow_ = true;
  } else {
    // The part of the advance that is character space is stored apart from the glyph's own width.
    page_.glyphs.push_back(
        {kLeftMarginX + x_, y_, advance, character_space_ * style.width, code, cp437, style});
  }
  page_used_ = true;
  x_ += advance;
  // Kept for backspace.
  last_advance_ = advance;
}

void Interpreter::DrawImage(const Action& x) {
  const ImageMode& mode = x.image;
  BitImage image;
  // Each column takes bytes_per_column bytes; row r is bit 7 - r%8 of byte r/8, so row 8 of a
  // 9-dot column is the top bit of the second byte. Data that ends early leaves the rest of the
  // column blank.
  image.column_width = kUnitsPerInchX / mode.dpi;
  image.row_pitch = kUnitsPerInchY / mode.row_pitch;
  image.rows = mode.rows;
  image.columns = x.c;
  const std::size_t stride = (static_cast<std::size_t>(image.columns) + 7) / 8;
  // Rows are stored one after another, stride bytes each, leftmost column in the top bit.
  image.bits.assign(stride * static_cast<std::size_t>(image.rows), 0);
  bool ink = false;
  for (int col = 0; col < image.columns; ++col) {
    const std::size_t at = static_cast<std::size_t>(col) * mode.bytes_per_column;
    for (int row = 0; row < image.rows; ++row) {
      const std::size_t byte = at + static_cast<std::size_t>(row / 8);
      // The ninth dot of a 9-dot column is the top bit of its second byte.
      if (byte >= x.data.size()) break;
      const auto bits = static_cast<std::uint8_t>(x.data[byte]);
      if ((bits & (0x80 >> (row % 8))) == 0) continue;
      image.bits[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(col) / 8] |=
          static_cast<std::uint8_t>(0x80 >> (col % 8));
      ink = true;
    }
  }
  // Blank images count too in the note's graphics total.
  ++graphics_;
  const int advance = image.columns * image.column_width;
  // The head still moves by the full width.
  if (!ink) image.columns = 0;  // a blank band moves the head and leaves nothing
  PlaceImage(std::move(image), advance);
}

void Interpreter::DrawRaster(const Action& x) {
  const Raster raster = UnpackRaster(x.data);
  // Empty bits with a nonzero size mean the data could not be unpacked: it is counted as unknown
  // and the head stays.
  if (raster.bits.empty() && raster.rows * raster.columns > 0) {
    Unknown(x.data);
    return;
  }
  BitImage image;
  // The units are 1/3600 inch, kept at least one unit so a dot never has zero size.
  image.column_width = std::max(1, Units(raster.h_unit, 3600, kUnitsPerInchX));
  image.row_pitch = std::max(1, Units(raster.v_unit, 3600, kUnitsPerInchY));
  image.rows = raster.rows;
  image.columns = raster.columns;
  image.bits = raster.bits;
  ++graphics_;
  const int advance = image.columns * image.column_width;
  if (std::all_of(image.bits.begin(), image.bits.end(), [](std::uint8_t b) { return b == 0; }))
    image.columns = 0;
  PlaceImage(std::move(image), advance);
}

// A bit image prints from the head's place to the right margin at most; the head ends
// after its last column.
void Interpreter::PlaceImage(BitImage image, int advance) {
  // Columns that start past the room to the right margin are cut; keep floors, so a partial column
  // is dropped, and keep 0 leaves nothing placed.
  const int room = std::max(0, right_ - x_);
  if (image.columns > 0 && image.columns * image.column_width > room) {
    // Keep the columns that fit, row by row.
    const int keep = room / image.column_width;
    BitImage cut = image;
    cut.columns = keep;
    const std::size_t from = (static_cast<std::size_t>(image.columns) + 7) / 8;
    const std::size_t to = (static_cast<std::size_t>(keep) + 7) / 8;
    // A new buffer is needed because fewer columns change each row's stride.
    cut.bits.assign(to * static_cast<std::size_t>(image.rows), 0);
    for (int row = 0; row < image.rows; ++row)
      for (int col = 0; col < keep; ++col)
        if (image.Dot(row, col))
          cut.bits[static_cast<std::size_t>(row) * to + static_cast<std::size_t>(col) / 8] |=
              static_cast<std::uint8_t>(0x80 >> (col % 8));
    (void)from;
    image = std::move(cut);
  }
  if (image.columns > 0) {
    image.x = kLeftMarginX + x_;
    image.y = y_;
    // Past the per-sheet byte cap the image is dropped and the note reports the loss; the sheet
    // still counts as used.
    if (image_bytes_ + image.bits.size() > kMostImageBytesOnAPage) {
      overflow_ = true;
    } else {
      image_bytes_ += image.bits.size();
      page_.images.push_back(std::move(image));
    }
    page_used_ = true;
  }
  // The head moves by the image's full width even when columns were cut, but stops at the right
  // margin.
  x_ = std::min(right_, x_ + advance);
}

void Interpreter::NewLine() {
  // These sizes mark where the line starts, for kCancelLine and kDelete; double width for one line
  // ends here.
  line_glyphs_ = page_.glyphs.size();
  line_images_ = page_.images.size();
  line_double_width_ = false;
}

void Interpreter::LineFeed(int step, bool carriage_return) {
  if (carriage_return) x_ = left_;
  MoveDown(step);
  NewLine();
}

// Paper moves up by `step`: past the end of the form onto the next sheet, which starts
// as far down as the movement went past the fold; the skip over the perforation leaves
// the foot of each sheet blank.
void Interpreter::MoveDown(int step) {
  // Crossing into the skip zone ejects the sheet: with form 1000, skip 100, y 880 and step 40, y
  // becomes 920, past 900, so the next sheet starts at the top. Otherwise running past the form
  // carries over: y 980 with step 60 gives 1040 and the next sheet starts at 40, clamped to the
  // form if the step exceeded a whole form.
  y_ += step;
  page_used_ = true;
  if (skip_length_ > 0 && y_ >= form_length_ - skip_length_ && step > 0 &&
      y_ - step < form_length_ - skip_length_) {
    NewPage();
  } else if (y_ >= form_length_) {
    const int over = y_ - form_length_;  // continuous paper runs on past the fold
    NewPage();
    y_ = std::clamp(over, 0, form_length_ - 1);
  }
}

// The sheet under the head ends where the new form ends; a form shorter than where the
// paper stands puts the head at the top of the next one.
void Interpreter::SetFormLength(int length) {
  // A length of at least 1 keeps the clamps above valid.
  form_length_ = std::max(1, length);
  if (y_ >= form_length_) {
    if (page_used_) NewPage();
    y_ = 0;
  }
  page_.length = form_length_;
}

void Interpreter::NotePage() {
  if (overflow_)
    page_.notes.push_back(
        "This sheet holds more than the preview keeps: the rest of it is not "
        "drawn");
  if (unknown_.empty()) return;
  int total = 0;
  std::string names;
  int shown = 0;
  // The seventh name adds ", ..." and later ones are skipped; e.g. eight names show six and the
  // ellipsis, while the total counts all. The graphics count appears only with unknown sequences.
  for (const auto& [name, count] : unknown_) {
    total += count;
    if (shown++ == kShownUnknown) {
      names += ", ...";
      continue;
    }
    if (shown > kShownUnknown) continue;
    if (!names.empty()) names += ", ";
    names += name;
    if (count > 1) names += " (" + std::to_string(count) + "x)";
  }
  std::string note;
  if (graphics_ > 0)
    note =
        std::to_string(graphics_) + " graphics command" + (graphics_ > 1 ? "s" : "") + " drawn, ";
  note +=
      std::to_string(total) + " unknown sequence" + (total > 1 ? "s" : "") + " skipped: " + names;
  page_.notes.push_back(note);
}

void Interpreter::NewPage() {
  // After the sink refuses a sheet no more are sent.
  if (stopped_) return;
  NotePage();
  // The new sheet takes the current form length; the sheet's counters and the head's height start
  // over, but x_ is not moved here.
  Page done = std::exchange(page_, Page{form_length_, {}, {}, {}});
  page_used_ = false;
  unknown_.clear();
  graphics_ = 0;
  image_bytes_ = 0;
  overflow_ = false;
  y_ = 0;
  NewLine();
  sheet_out_in_job_ = true;
  if (!sink_(std::move(done))) stopped_ = true;
}

void Interpreter::Finish() {
  // Sends the last sheet if anything was put on it, or a blank one if no sheet left in this job,
  // so each job yields at least one page; resetting the flag lets the next job do the same.
  if (page_used_ || !page_.glyphs.empty() || !sheet_out_in_job_) NewPage();
  sheet_out_in_job_ = false;
  x_ = left_;
}

}  // namespace tw::render
