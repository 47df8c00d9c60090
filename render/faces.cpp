#include "render/faces.hpp"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/ascii.hpp"
#include "platform/cp437.hpp"
#include "printer/command_meaning.hpp"

namespace tw::render {
namespace {

// The painter's user space: 1/1440 inch both ways.
constexpr double kUserPerUnitY = double(kUnitsPerInchX) / kUnitsPerInchY;
constexpr double kEmphasisShift = kUnitsPerInchX / 240.0;  // struck again 1/240 inch right
constexpr double kStrikeShift = kUnitsPerInchX / 180.0;    // and 1/180 inch lower
constexpr int kMatrixColumns = 8;

// What the matrix font's glyphs are drawn from, kept with its cairo face.
struct MatrixParams {
  const PsfFont* font;
  int baseline;
  bool dense;
  bool emphasized;
  bool double_strike;
};
const cairo_user_data_key_t kMatrixKey{};

cairo_status_t MatrixInit(cairo_scaled_font_t* scaled, cairo_t*, cairo_font_extents_t* extents) {
  auto* p = static_cast<MatrixParams*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(scaled), &kMatrixKey));
  const double rows = p->font->Height();
  extents->ascent = p->baseline / rows;
  extents->descent = (rows - p->baseline) / rows;
  extents->height = 1;
  extents->max_x_advance = 1;
  return CAIRO_STATUS_SUCCESS;
}

// A glyph of the matrix: one pin strike for each pixel of the console font's glyph, in a
// box one em wide (the character's cell) and one em high (the head's cell). The dots are
// placed through the font matrix (so italic leans them) but drawn round in user space.
cairo_status_t MatrixGlyph(cairo_scaled_font_t* scaled, unsigned long glyph, cairo_t* cr,
                           cairo_text_extents_t* extents) {
  auto* p = static_cast<MatrixParams*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(scaled), &kMatrixKey));
  extents->x_advance = 1;
  const auto byte = static_cast<std::uint8_t>(glyph & 0xFF);
  const PsfFont& font = *p->font;
  cairo_matrix_t m;
  cairo_scaled_font_get_font_matrix(scaled, &m);
  cairo_matrix_t inverse = m;
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return CAIRO_STATUS_SUCCESS;
  cairo_transform(cr, &inverse);  // from here on: user units around the glyph's origin
  const double columns = font.Width();
  const double rows = font.Height();
  const double col = std::hypot(m.xx, m.yx) / columns;  // a matrix column in user units
  const double row = std::hypot(m.xy, m.yy) / rows;
  // Every dot of a glyph has one size, so the dots are the round ends of strokes of no
  // length: two coordinates each in a PDF's glyph, where a circle takes twenty-six.
  double dot_radius = 0;
  auto dot = [&](double cx_em, double cy_em, double r) {
    double x = cx_em, y = cy_em;
    cairo_matrix_transform_point(&m, &x, &y);
    cairo_move_to(cr, x, y);
    cairo_close_path(cr);
    dot_radius = r;
  };
  for (int r = 0; r < font.Height(); ++r)
    for (int c = 0; c < font.Width(); ++c) {
      if (!font.Pixel(byte, c, r)) continue;
      const double cx = (c + 0.5) / columns;
      const double cy = (r + 0.5 - p->baseline) / rows;
      for (int strike = 0; strike < 1 + p->emphasized + p->double_strike; ++strike) {
        const double sx = strike == 1 && p->emphasized ? kEmphasisShift / std::max(m.xx, 1e-9) : 0;
        const double sy = (strike == 2 || (strike == 1 && !p->emphasized))
                              ? kStrikeShift / std::max(m.yy, 1e-9)
                              : 0;
        if (p->dense) {  // overlapping dots: a solid stroke
          const double radius = 0.36 * std::max(col, row);
          for (double oy : {-0.25, 0.25})
            for (double ox : {-0.25, 0.25})
              dot(cx + sx + ox / columns, cy + sy + oy / rows, radius);
        } else {  // one dot for each point of the matrix, more where it is stretched
          const double base_col = kUnitsPerInchX / 10.0 / columns;
          const double base_row = kCellHeightY * kUserPerUnitY / rows;
          const int across = std::max(1, static_cast<int>(std::lround(col / base_col)));
          const int down = std::max(1, static_cast<int>(std::lround(row / base_row)));
          const double radius = std::max(0.42 * std::min(col / across, row / down), 2.0);
          for (int j = 0; j < down; ++j)
            for (int i = 0; i < across; ++i)
              dot(cx + sx + ((i + 0.5) / across - 0.5) / columns,
                  cy + sy + ((j + 0.5) / down - 0.5) / rows, radius);
        }
      }
    }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2 * dot_radius);
  cairo_stroke(cr);
  return CAIRO_STATUS_SUCCESS;
}

// An outline face in the cells of a fixed pitch.
struct PitchedParams {
  Faces* faces;
  const FaceChoice* outline;
  double width;  // the face's em across, in cells
};
const cairo_user_data_key_t kPitchedKey{};

cairo_status_t PitchedGlyph(cairo_scaled_font_t* scaled, unsigned long code, cairo_t* cr,
                            cairo_text_extents_t* extents) {
  auto* p = static_cast<PitchedParams*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(scaled), &kPitchedKey));
  extents->x_advance = 1;
  const auto character = static_cast<char32_t>(code);
  const unsigned long index = p->faces->GlyphIndex(*p->outline, character, 0);
  const double advance = p->faces->AdvanceEm(*p->outline, index) * p->width;
  cairo_set_font_face(cr, p->outline->face);
  cairo_matrix_t size;
  cairo_matrix_init_scale(&size, p->width, 1);
  cairo_set_font_matrix(cr, &size);
  // The outline as a path: a PDF's glyph then holds no text of its own.
  cairo_glyph_t glyph{index, (1 - advance) / 2, 0};
  cairo_glyph_path(cr, &glyph, 1);
  cairo_fill(cr);
  return CAIRO_STATUS_SUCCESS;
}

struct Wanted {
  std::array<const char*, 2> families;  // faces that resemble the typeface
  const char* stand_in;                 // the face drawn where none of them is there
  bool bold;
};

// The outline faces of Debian's fonts-urw-base35 resemble the printers' typefaces:
// Nimbus Roman the Roman, Nimbus Sans the Sans Serif, Nimbus Mono PS the Courier, Z003
// (a chancery hand) the Script.
Wanted WantedFor(int typeface) {
  switch (typeface) {
    case 0:
    case 10:
      return {{"Nimbus Roman", nullptr}, "serif", false};
    case 1:
    case 11:
      return {{"Nimbus Sans", nullptr}, "sans-serif", false};
    case 2:
      return {{"Nimbus Mono PS", nullptr}, "monospace", false};
    case 3:
      return {{"Prestige Elite", "Prestige"}, "Nimbus Mono PS", false};
    case 4:
    case 9:
      return {{"Z003", nullptr}, "Nimbus Roman", false};
    case 5:
      return {{"OCR-B", "OCRB"}, "Nimbus Mono PS", false};
    case 6:
      return {{"Nimbus Roman", nullptr}, "serif", true};
    case 7:
    case 8:
      return {{"Orator", "Orator Std"}, "Nimbus Mono PS", false};
    default:
      return {{nullptr, nullptr}, "Nimbus Roman", false};
  }
}

bool SameName(std::string_view a, std::string_view b) {
  return LowerCase(std::string(a)) == LowerCase(std::string(b));
}

}  // namespace

struct Faces::Outline {
  FaceChoice choice;
  FcCharSet* charset = nullptr;
  std::string family;
  bool resembles = false;
  cairo_scaled_font_t* probe = nullptr;  // for glyph indices and metrics
  std::map<char32_t, unsigned long> glyphs;

  ~Outline() {
    if (probe != nullptr) cairo_scaled_font_destroy(probe);
    if (choice.face != nullptr) cairo_font_face_destroy(choice.face);
    if (charset != nullptr) FcCharSetDestroy(charset);
  }
};

namespace {

// The face fontconfig gives for a family, weight and slant; nothing without one.
FcPattern* Match(const char* family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
    FcPatternDestroy(match);
    return nullptr;
  }
  return match;
}

std::string FamilyOf(FcPattern* match) {
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(family);
}

}  // namespace

Faces::Faces(PsfFont font) : font_(std::move(font)) {
  // The baseline is under the H; proportional advances from each glyph's ink.
  int bottom = font_.Height() - 4;
  for (int r = 0; r < font_.Height(); ++r)
    for (int c = 0; c < font_.Width(); ++c)
      if (font_.Pixel('H', c, r)) bottom = r;
  baseline_ = bottom + 1;
  matrix_advance_.resize(256);
  matrix_left_.resize(256);
  for (int ch = 0; ch < 256; ++ch) {
    const auto b = static_cast<std::uint8_t>(ch);
    int left = font_.Width();
    int right = -1;
    for (int r = 0; r < font_.Height(); ++r)
      for (int c = 0; c < font_.Width(); ++c)
        if (font_.Pixel(b, c, r)) left = std::min(left, c), right = std::max(right, c);
    matrix_left_[static_cast<std::size_t>(ch)] = right < 0 ? 0 : left;
    const double pitch10 = kUnitsPerInchX / 10.0;
    const double units = right < 0 ? kUnitsPerInchX / 12.0  // blank: a space as wide as at 12 cpi
                                   : (right - left + 2.5) * pitch10 / font_.Width();
    matrix_advance_[static_cast<std::size_t>(ch)] =
        std::clamp(static_cast<int>(std::lround(units)), kUnitsPerInchX / 24, kUnitsPerInchX / 8);
  }
}

// fontconfig reads its configuration and caches when a job first needs an outline face:
// a draft job never waits for it.
bool Faces::Fontconfig() {
  if (!fontconfig_) fontconfig_ = FcInit() == FcTrue ? 1 : -1;
  return fontconfig_ > 0;
}

Faces::~Faces() {
  for (auto& [key, choice] : pitched_) cairo_font_face_destroy(choice.face);
  for (auto& [key, choice] : matrices_) cairo_font_face_destroy(choice.face);
}

Result<std::unique_ptr<Faces>> Faces::Load() {
  auto font = PsfFont::LoadDefault();
  if (!font) return Failure{"", kNoFontReason};
  return std::unique_ptr<Faces>(new Faces(std::move(*font)));
}

const FaceChoice& Faces::Matrix(bool dense, bool emphasized, bool double_strike) {
  const int key = dense * 4 + emphasized * 2 + double_strike;
  auto found = matrices_.find(key);
  if (found != matrices_.end()) return found->second;
  cairo_font_face_t* face = cairo_user_font_face_create();
  cairo_user_font_face_set_init_func(face, MatrixInit);
  cairo_user_font_face_set_render_glyph_func(face, MatrixGlyph);
  auto* params = new MatrixParams{&font_, baseline_, dense, emphasized, double_strike};
  cairo_font_face_set_user_data(face, &kMatrixKey, params,
                                [](void* p) { delete static_cast<MatrixParams*>(p); });
  FaceChoice choice;
  choice.face = face;
  choice.matrix = true;
  choice.fixed = true;
  return matrices_.emplace(key, choice).first->second;
}

const Faces::Outline* Faces::OutlineFor(int typeface, bool bold, bool italic) {
  const int key = typeface * 4 + bold * 2 + italic;
  auto found = outlines_.find(key);
  if (found != outlines_.end()) return found->second.get();
  auto& slot = outlines_[key];
  if (!Fontconfig()) return nullptr;
  const Wanted wanted = WantedFor(typeface);
  bold = bold || wanted.bold;
  FcPattern* match = nullptr;
  bool resembles = false;
  for (const char* family : wanted.families) {
    if (family == nullptr) continue;
    match = Match(family, bold, italic);
    if (match != nullptr && SameName(FamilyOf(match), family)) {
      resembles = true;
      break;
    }
    if (match != nullptr) FcPatternDestroy(match), match = nullptr;
  }
  if (match == nullptr) match = Match(wanted.stand_in, bold, italic);
  if (match == nullptr) return nullptr;

  auto outline = std::make_unique<Outline>();
  outline->family = FamilyOf(match);
  outline->resembles = resembles;
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch)
    outline->charset = FcCharSetCopy(charset);
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  outline->choice.slanted = slant != FC_SLANT_ROMAN;
  outline->choice.face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);

  // Metrics at a size large enough for whole numbers to be exact.
  constexpr double kProbe = 1000;
  cairo_matrix_t size;
  cairo_matrix_t identity;
  cairo_matrix_init_scale(&size, kProbe, kProbe);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  outline->probe = cairo_scaled_font_create(outline->choice.face, &size, &identity, options);
  cairo_font_options_destroy(options);
  if (cairo_scaled_font_status(outline->probe) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_text_extents_t h;
  cairo_scaled_font_text_extents(outline->probe, "H", &h);
  if (h.height > 0) outline->choice.cap_height = h.height / kProbe;
  cairo_text_extents_t letters;
  constexpr const char* kAlphabet = "abcdefghijklmnopqrstuvwxyz";
  cairo_scaled_font_text_extents(outline->probe, kAlphabet, &letters);
  outline->choice.mean_advance = letters.x_advance / 26 / kProbe;
  cairo_text_extents_t i;
  cairo_text_extents_t m;
  cairo_scaled_font_text_extents(outline->probe, "i", &i);
  cairo_scaled_font_text_extents(outline->probe, "m", &m);
  outline->choice.fixed = std::abs(i.x_advance - m.x_advance) < 1;
  if (outline->choice.fixed) outline->choice.mean_advance = m.x_advance / kProbe;
  slot = std::move(outline);
  return slot.get();
}

const FaceChoice& Faces::For(const Style& style, char32_t code) {
  const bool bold = style.emphasized || style.double_strike;
  if (style.letter_quality) {
    const Outline* outline = OutlineFor(style.typeface, bold, style.italic);
    if (outline != nullptr &&
        (outline->charset == nullptr || FcCharSetHasChar(outline->charset, code) == FcTrue))
      return outline->choice;
  }
  return Matrix(style.letter_quality, style.emphasized, style.double_strike);
}

unsigned long Faces::GlyphIndex(const FaceChoice& choice, char32_t code, std::uint8_t cp437) {
  if (choice.matrix) return cp437;
  if (choice.pitched) return code;
  for (auto& [key, outline] : outlines_) {
    if (!outline || outline->choice.face != choice.face) continue;
    const auto found = outline->glyphs.find(code);
    if (found != outline->glyphs.end()) return found->second;
    std::string utf8;
    AppendUtf8(utf8, code);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    unsigned long index = 0;
    if (cairo_scaled_font_text_to_glyphs(outline->probe, 0, 0, utf8.data(),
                                         static_cast<int>(utf8.size()), &glyphs, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1)
      index = glyphs[0].index;
    cairo_glyph_free(glyphs);
    outline->glyphs.emplace(code, index);
    return index;
  }
  return 0;
}

const FaceChoice& Faces::Pitched(const FaceChoice& outline, double width) {
  const int hundredths = std::max(1, static_cast<int>(std::lround(width * 100)));
  const auto key = std::make_pair(outline.face, hundredths);
  auto found = pitched_.find(key);
  if (found != pitched_.end()) return found->second;
  cairo_font_face_t* face = cairo_user_font_face_create();
  cairo_user_font_face_set_render_glyph_func(face, PitchedGlyph);
  auto* params = new PitchedParams{this, &outline, hundredths / 100.0};
  cairo_font_face_set_user_data(face, &kPitchedKey, params,
                                [](void* p) { delete static_cast<PitchedParams*>(p); });
  FaceChoice choice = outline;
  choice.face = face;
  choice.pitched = true;
  return pitched_.emplace(key, choice).first->second;
}

double Faces::AdvanceEm(const FaceChoice& choice, unsigned long glyph) {
  for (auto& [key, outline] : outlines_) {
    if (!outline || outline->choice.face != choice.face) continue;
    cairo_glyph_t g{glyph, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(outline->probe, &g, 1, &extents);
    return extents.x_advance / 1000;
  }
  return 1;
}

int Faces::ProportionalAdvance(char32_t code, std::uint8_t cp437, const Style& style) {
  const FaceChoice& choice = For(style, code);
  if (choice.matrix) return matrix_advance_[cp437];
  for (auto& [key, outline] : outlines_) {
    if (!outline || outline->choice.face != choice.face) continue;
    const double advance = AdvanceEm(choice, GlyphIndex(choice, code, cp437));
    return std::max(1, static_cast<int>(std::lround(advance * Em(choice))));
  }
  return matrix_advance_[cp437];
}

double Faces::Em(const FaceChoice& choice) const {
  // Letter quality as tall as the matrix: its capitals stand as high as the matrix's, so
  // that a line takes the same height in either quality and double-high lines clear each
  // other at the spacings the program sets for them.
  int top = baseline_ - 1;
  for (int r = baseline_ - 1; r >= 0; --r)
    for (int c = 0; c < font_.Width(); ++c)
      if (font_.Pixel('H', c, r)) top = r;
  const double row = kCellHeightY * kUserPerUnitY / font_.Height();
  return (baseline_ - top) * row / choice.cap_height;
}

std::string Faces::StandIn(const Style& style) {
  if (!style.letter_quality) return {};
  const Outline* outline =
      OutlineFor(style.typeface, style.emphasized || style.double_strike, style.italic);
  const std::string wanted = std::string(TypefaceName(style.typeface));
  if (outline == nullptr) return wanted + " drawn in the draft matrix: no outline face found";
  if (outline->resembles) return {};
  return wanted + " drawn in " + outline->family;
}

const FaceChoice& Faces::NoteFace() {
  if (!note_ && Fontconfig()) {
    if (FcPattern* match = Match("Nimbus Sans", false, false)) {
      note_ = std::make_unique<Outline>();
      note_->choice.face = cairo_ft_font_face_create_for_pattern(match);
      FcPatternDestroy(match);
    }
  }
  if (note_) return note_->choice;
  return Matrix(false, false, false);
}

}  // namespace tw::render
