#include "render/interpreter.hpp"

#include <algorithm>
#include <utility>

#include "printer/display_names.hpp"

namespace tw::render {
namespace {

// Line spacing units: the EPSON set counts sixtieths of an inch, the IBM set seventy-seconds.
int SpacingUnit(CommandSet set) {
  return set == CommandSet::kIbm ? kUnitsPerInchY / 72 : kUnitsPerInchY / 60;
}

constexpr int kPitch10 = 12;
constexpr int kPitch12 = 10;
constexpr int kPitch17 = 7;
constexpr int kTabColumns = 8;

Face FaceOf(std::uint8_t parameter) {
  switch (parameter) {
    case 1:
      return Face::kSansSerif;
    case 2:
      return Face::kCourier;
    case 3:
      return Face::kPrestige;
    case 4:
      return Face::kScript;
    case 6:
      return Face::kBoldPs;
    default:
      return Face::kDefault;
  }
}

// Faces the head draws in a look of their own; the others are named in the margin.
bool DrawnDifferently(Face face) {
  return face == Face::kDefault || face == Face::kScript || face == Face::kBoldPs;
}

}  // namespace

std::string SequenceName(std::string_view bytes) {
  constexpr std::size_t kShown = 6;
  std::string name;
  for (std::size_t i = 0; i < bytes.size() && i < kShown; ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (!name.empty()) name += ' ';
    if (b == 27)
      name += "ESC";
    else if (b > 32 && b < 127)
      name += static_cast<char>(b);
    else
      name += std::to_string(b);
  }
  if (bytes.size() > kShown) name += " ... (" + std::to_string(bytes.size()) + " bytes)";
  return name;
}

Interpreter::Interpreter(std::function<int(std::uint8_t)> width_of)
    : width_of_(std::move(width_of)) {
  Reset();
}

void Interpreter::Reset() {
  style_ = {};
  pitch_ = kPitch10;
  proportional_ = false;
  italic_set_ = false;
  line_step_ = pending_step_ = kDefaultLineStepY;
  double_spacing_ = false;
  form_length_ = kDefaultFormY;
  skip_lines_ = skip_length_ = 0;
  x_ = 0;
  if (!page_used_) page_.length = form_length_;
}

void Interpreter::Feed(std::string_view bytes, const EscapeParser& parser) {
  for (const EscapeItem& item : parser.Parse(bytes)) Apply(item, parser.set());
}

void Interpreter::Apply(const EscapeItem& item, CommandSet set) {
  switch (item.kind) {
    case ItemKind::kText:
      for (char c : item.bytes) Print(static_cast<std::uint8_t>(c));
      break;
    case ItemKind::kControl:
      Control(static_cast<std::uint8_t>(item.bytes[0]));
      break;
    case ItemKind::kCommand:
      if (item.entry >= 0)
        ApplyEntry(item.entry, item.parameter.value_or(0), set);
      else
        ApplyFixed(item.fixed);
      break;
    case ItemKind::kUnknown:
      ++unknown_[SequenceName(item.bytes)];
      break;
  }
}

void Interpreter::ApplyEntry(int entry, std::uint8_t parameter, CommandSet set) {
  auto mode = [this](bool lq, int pitch, bool proportional) {
    style_.letter_quality = lq;
    pitch_ = pitch;
    proportional_ = proportional;
  };
  switch (entry) {
    case DRAFT_10:
      mode(false, kPitch10, false);
      break;
    case DRAFT_12:
      mode(false, kPitch12, false);
      break;
    case DRAFT_17:
      mode(false, kPitch17, false);
      break;
    case LQ_10:
      mode(true, kPitch10, false);
      break;
    case LQ_12:
      mode(true, kPitch12, false);
      break;
    case LQ_17:
      mode(true, kPitch17, false);
      break;
    case PROPORTIONAL:
      mode(true, kPitch10, true);
      break;
    case FONT_SELECT:
      style_.face = FaceOf(parameter);
      break;
    // The EPSON set's first table is the italic one; the Proprinter's two sets both print
    // the PC's characters.
    case CHARSET_1:
      italic_set_ = set == CommandSet::kEpson;
      break;
    case CHARSET_2:
      italic_set_ = false;
      break;
    case SUBSCRIPT_ON:
      style_.script = Script::kSub;
      break;
    case SUPERSCRIPT_ON:
      style_.script = Script::kSuper;
      break;
    case EMPHASIZED_ON:
      style_.emphasized = true;
      break;
    case DOUBLE_STRIKE_ON:
      style_.double_strike = true;
      break;
    case DOUBLE_HEIGHT_ON:
      style_.double_height = true;
      // The Proprinter's command doubles the line spacing with the characters.
      double_spacing_ = set == CommandSet::kIbm;
      break;
    case DOUBLE_WIDTH_ON:
      style_.double_width = true;
      break;
    case SKIP_PERFORATION:
      skip_lines_ = parameter;
      skip_length_ = parameter * LineStep();
      break;
    case PAGE_LINES:  // with no line step there is no length to count in lines
      if (LineStep() > 0) form_length_ = std::max(1, int{parameter}) * LineStep();
      break;
    case PAGE_INCHES:
      form_length_ = std::max(1, int{parameter}) * kUnitsPerInchY;
      break;
    case LINE_SPACING:
      // The Proprinter holds the new spacing until ESC 2 puts it into force.
      pending_step_ = parameter * SpacingUnit(set);
      if (set == CommandSet::kEpson) line_step_ = pending_step_;
      break;
    default:
      break;
  }
  if (!page_used_) page_.length = form_length_;
}

void Interpreter::ApplyFixed(FixedCode code) {
  switch (code) {
    case FixedCode::kIbmSpacingOn:
      line_step_ = pending_step_;
      break;
    case FixedCode::kScriptOff:
      style_.script = Script::kNone;
      break;
    case FixedCode::kDoubleStrikeOff:
      style_.double_strike = false;
      break;
    case FixedCode::kEmphasizedOff:
      style_.emphasized = false;
      break;
    case FixedCode::kDoubleWidthOff:
      style_.double_width = false;
      break;
    case FixedCode::kNone:
      break;
  }
}

void Interpreter::Control(std::uint8_t byte) {
  switch (byte) {
    case 0:
    case 7:
      break;  // padding; the bell rings, nothing prints
    case 8:
      x_ = std::max(0, x_ - last_advance_);
      break;
    case 9: {
      const int tab = kTabColumns * pitch_ * (style_.double_width ? 2 : 1);
      const int next = (x_ / tab + 1) * tab;
      if (next < kLineWidthX) x_ = next;
      break;
    }
    case 10:
      LineFeed(LineStep());
      break;
    case 12:
      NewPage();
      break;
    case 13:
      x_ = 0;
      break;
    default:
      ++unknown_[SequenceName(std::string_view(reinterpret_cast<const char*>(&byte), 1))];
  }
}

int Interpreter::LineStep() const {
  return line_step_ * (double_spacing_ ? 2 : 1);
}

int Interpreter::Advance(std::uint8_t byte) const {
  const int single = proportional_ && width_of_ ? width_of_(byte) : pitch_;
  return style_.double_width ? 2 * single : single;
}

void Interpreter::Print(std::uint8_t byte) {
  Style style = style_;
  if (italic_set_ && byte >= 128) {
    if (byte < 160) return;  // the italic table's upper control codes print nothing
    byte = static_cast<std::uint8_t>(byte - 128);
    style.italic = true;
  }
  if (!style.letter_quality) style.face = Face::kDefault;  // fonts are letter quality only
  if (style.face == Face::kScript) style.italic = true;
  const int advance = Advance(byte);
  if (x_ > 0 && x_ + advance > kLineWidthX) {  // a full line prints and the paper moves on
    x_ = 0;
    LineFeed(LineStep());
  }
  if (!DrawnDifferently(style.face)) faces_named_.insert(style.face);
  style.proportional = proportional_;
  page_.glyphs.push_back({kLeftMarginX + x_, y_, advance, byte, style});
  page_used_ = true;
  x_ += advance;
  last_advance_ = advance;
}

void Interpreter::LineFeed(int step) {
  y_ += step;
  page_used_ = true;
  if (skip_length_ > 0 && y_ >= form_length_ - skip_length_) {
    NewPage();
  } else if (y_ >= form_length_) {
    const int over = y_ - form_length_;  // continuous paper runs on past the fold
    NewPage();
    y_ = std::clamp(over, 0, form_length_ - 1);
  }
}

void Interpreter::NoteOnPage(const std::string& note) {
  page_.notes.push_back(note);
}

void Interpreter::NewPage() {
  std::string fonts;
  for (Face face : faces_named_) {
    if (!fonts.empty()) fonts += ", ";
    fonts += FontName(static_cast<std::int16_t>(face));
  }
  if (!fonts.empty()) NoteOnPage("Drawn in the one face at hand: " + fonts);
  std::string skipped;
  for (const auto& [name, count] : unknown_) {
    if (!skipped.empty()) skipped += ", ";
    skipped += name;
    if (count > 1) skipped += " (" + std::to_string(count) + "x)";
  }
  if (!skipped.empty()) NoteOnPage("Skipped: " + skipped);
  done_.pages.push_back(std::move(page_));
  page_ = Page{form_length_, {}, {}};
  page_used_ = false;
  unknown_.clear();
  faces_named_.clear();
  y_ = 0;
}

Document Interpreter::Finish() {
  if (page_used_ || !page_.glyphs.empty() || done_.pages.empty()) NewPage();
  x_ = 0;
  return std::exchange(done_, Document{});
}

}  // namespace tw::render
