#include "render/page_painter.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/cp437.hpp"

namespace tw::render {
namespace {

constexpr double kUserPerUnitY = double(kUnitsPerInchX) / kUnitsPerInchY;
constexpr double kItalicShear = 0.25;  // a slanted glyph leans a quarter of its height
constexpr double kWidest = 1.3;        // an outline face widened at most this much
constexpr double kLineThickness = kUnitsPerInchX / 180.0;
constexpr double kNoteSize = 7.0 / 72 * kUnitsPerInchX;  // 7 points
constexpr double kNoteColour[3] = {40 / 255.0, 70 / 255.0, 210 / 255.0};

// A glyph as cairo draws it: its face, the font matrix, where it stands.
struct Placed {
  const FaceChoice* face = nullptr;
  cairo_matrix_t matrix{};
  double x = 0;
  double baseline = 0;
  double top = 0;
  double height = 0;
  unsigned long index = 0;
};

Placed Place(const Glyph& g, Faces& faces, const FaceChoice& face) {
  const Style& s = g.style;
  Placed p;
  p.face = &face;
  p.index = faces.GlyphIndex(*p.face, g.code, g.cp437);
  const double cell = kCellHeightY * kUserPerUnitY;
  const double script = s.script != Script::kNone ? 2.0 / 3 : 1.0;
  const double base = double(faces.MatrixBaseline()) / faces.font().Height();
  // A character's top is where the head's top pin is: tall ones reach down, scripts sit
  // in the cell's top or foot.
  p.height = cell * s.height * script;
  p.top = g.y * kUserPerUnitY + (s.script == Script::kSub ? cell / 3 : 0);
  p.baseline = p.top + p.height * base;
  p.x = g.x;
  const int cell_width = std::max(1, g.advance - g.space);  // the space after is no glyph's
  if (p.face->matrix) {
    double width = cell_width;
    if (s.proportional) {  // the character's ink at the 10 cpi matrix, one unit in
      width = kUnitsPerInchX / 10.0 * s.width;
      p.x = g.x + s.width - faces.MatrixInkLeft(g.cp437) * width / faces.font().Width();
    }
    cairo_matrix_init(&p.matrix, width, 0, s.italic ? -kItalicShear * p.height : 0, p.height, 0, 0);
    return p;
  }
  // Double height makes the glyph taller, not wider.
  const double em = faces.Em(*p.face) * script;
  const double tall = em * s.height;
  const double shear = s.italic && !p.face->slanted ? -0.2 * tall : 0;
  if (s.proportional) {
    cairo_matrix_init(&p.matrix, em * s.width, 0, shear, tall, 0, 0);
    return p;
  }
  // At a fixed pitch a fixed face fills the cell; another widens towards it, as a
  // printer's own faces are drawn wide at the wide pitches, and narrows where its mean
  // letter would not fit. The glyphs go in the cells of a face set in them.
  double xx = cell_width / p.face->mean_advance;
  if (!p.face->fixed) xx = std::min(xx, kWidest * em * s.width);
  p.face = &faces.Pitched(*p.face, xx / cell_width);
  p.index = faces.GlyphIndex(*p.face, g.code, g.cp437);
  cairo_matrix_init(&p.matrix, cell_width, 0, shear, tall, 0, 0);
  return p;
}

// Places glyph after glyph; most follow one of the same style, size and line, whose face
// and font matrix they take over.
class Placer {
 public:
  explicit Placer(Faces& faces) : faces_(faces) {}

  Placed Place(const Glyph& g) {
    const FaceChoice& face = faces_.For(g.style, g.code);
    const bool same = last_.face != nullptr && g.style == style_ && g.y == y_ &&
                      g.advance == advance_ && g.space == space_ && &face == face_ &&
                      !g.style.proportional;
    if (!same) {
      last_ = tw::render::Place(g, faces_, face);
      face_ = &face, style_ = g.style, y_ = g.y, advance_ = g.advance, space_ = g.space;
      return last_;
    }
    Placed p = last_;
    p.x = g.x;
    p.index = faces_.GlyphIndex(*p.face, g.code, g.cp437);
    return p;
  }

 private:
  Faces& faces_;
  Placed last_;
  const FaceChoice* face_ = nullptr;
  Style style_;
  int y_ = 0, advance_ = 0, space_ = 0;
};

bool SameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 &&
         a.y0 == b.y0;
}

bool SameRun(const Placed& a, const Placed& b) {
  return a.face == b.face && a.baseline == b.baseline && SameMatrix(a.matrix, b.matrix);
}

// Consecutive glyphs of one face, size and line go to cairo together: in a PDF they are
// one string of text, each glyph at its own place.
class RunPainter {
 public:
  explicit RunPainter(cairo_t* cr) : cr_(cr) {}
  ~RunPainter() { Flush(); }

  void Add(const Placed& p, char32_t code) {
    if (!glyphs_.empty() && !SameRun(run_, p)) Flush();
    if (glyphs_.empty()) run_ = p;
    const std::size_t before = utf8_.size();
    AppendUtf8(utf8_, code == 0 ? U' ' : code);
    glyphs_.push_back({p.index, p.x, p.baseline});
    clusters_.push_back({static_cast<int>(utf8_.size() - before), 1});
  }

  void Flush() {
    if (glyphs_.empty()) return;
    cairo_set_font_face(cr_, run_.face->face);
    cairo_set_font_matrix(cr_, &run_.matrix);
    cairo_show_text_glyphs(cr_, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                           static_cast<int>(glyphs_.size()), clusters_.data(),
                           static_cast<int>(clusters_.size()), cairo_text_cluster_flags_t{});
    glyphs_.clear();
    clusters_.clear();
    utf8_.clear();
  }

 private:
  cairo_t* cr_;
  Placed run_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::string utf8_;
};

void PaintLines(cairo_t* cr, const Glyph& g, const Placed& p) {
  if (g.style.underline)
    cairo_rectangle(cr, g.x, p.baseline + kLineThickness, g.advance, kLineThickness);
  if (g.style.overscore)
    cairo_rectangle(cr, g.x, p.top - kLineThickness, g.advance, kLineThickness);
}

// One bit image as a 1-bit mask, each dot a cell of its density.
void PaintImage(cairo_t* cr, const BitImage& image, Medium medium) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, image.columns, image.rows);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return;
  }
  cairo_surface_flush(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const std::size_t from = (static_cast<std::size_t>(image.columns) + 7) / 8;
  for (int row = 0; row < image.rows; ++row) {
    unsigned char* out = data + static_cast<std::ptrdiff_t>(row) * stride;
    const std::uint8_t* in = image.bits.data() + static_cast<std::size_t>(row) * from;
    for (std::size_t i = 0; i < from; ++i) {
      // cairo keeps the first pixel in the low bit on this byte order.
      std::uint8_t b = in[i];
      b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
      b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
      b = static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
      out[i] = b;
    }
  }
  cairo_surface_mark_dirty(mask);
  cairo_save(cr);
  cairo_translate(cr, image.x, image.y * kUserPerUnitY);
  cairo_scale(cr, image.column_width, image.row_pitch * kUserPerUnitY);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  // A picture smaller than the dots averages them; otherwise each dot stays a crisp cell.
  double dx = 1, dy = 0;
  cairo_user_to_device_distance(cr, &dx, &dy);
  const bool shrink = medium == Medium::kPicture && std::hypot(dx, dy) < 1;
  cairo_pattern_set_filter(pattern, shrink ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_mask(cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

// The notes at the foot of the sheet (UTF-8), wrapped to the width the head prints.
void PaintNotes(cairo_t* cr, const std::vector<std::string>& notes, Faces& faces, double foot) {
  if (notes.empty()) return;
  const FaceChoice& face = faces.NoteFace();
  cairo_save(cr);
  cairo_set_font_face(cr, face.face);
  cairo_set_font_size(cr, kNoteSize);
  const double width = kSheetWidthX - 2.0 * kLeftMarginX;
  std::vector<std::string> lines;
  for (const std::string& note : notes) {
    std::string line;
    std::size_t at = 0;
    while (at <= note.size()) {
      const std::size_t space = std::min(note.find(' ', at), note.size());
      const std::string word = note.substr(at, space - at);
      std::string longer = line;
      if (!longer.empty()) longer += ' ';
      longer += word;
      cairo_text_extents_t extents;
      cairo_text_extents(cr, longer.c_str(), &extents);
      if (extents.x_advance > width && !line.empty()) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      at = space + 1;
    }
    if (!line.empty()) lines.push_back(line);
  }
  const double step = kNoteSize * 1.25;
  double y = foot - kNoteSize * 0.6 - step * static_cast<double>(lines.size() - 1);
  cairo_set_source_rgb(cr, kNoteColour[0], kNoteColour[1], kNoteColour[2]);
  for (const std::string& line : lines) {
    cairo_move_to(cr, kLeftMarginX, y);
    cairo_show_text(cr, line.c_str());
    y += step;
  }
  cairo_restore(cr);
}

}  // namespace

int DrawnLength(const Page& page) {
  return std::clamp(page.length, 1, kLongestDrawnY);
}

std::vector<std::string> SheetNotes(const Page& page, Faces& faces) {
  std::vector<std::string> notes = page.notes;
  std::set<std::string> stand_ins;
  Style last;
  bool first = true;
  for (const Glyph& g : page.glyphs) {
    if (!first && g.style == last) continue;
    first = false;
    last = g.style;
    if (std::string note = faces.StandIn(g.style); !note.empty()) stand_ins.insert(note);
  }
  notes.insert(notes.end(), stand_ins.begin(), stand_ins.end());
  if (DrawnLength(page) < page.length)
    notes.push_back("Form of " + std::to_string(page.length / kUnitsPerInchY) +
                    " inches: the first " + std::to_string(kLongestDrawnY / kUnitsPerInchY) +
                    " drawn");
  return notes;
}

void PaintPage(cairo_t* cr, const Page& page, Faces& faces, Medium medium, int top, int bottom) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_source_rgb(cr, 0, 0, 0);

  // What may reach into the band: a glyph four cells high at most, above its line's top
  // for a superscript, an image its rows.
  const double from = top * kUserPerUnitY - 4 * kCellHeightY * kUserPerUnitY;
  const double to = bottom * kUserPerUnitY + kCellHeightY * kUserPerUnitY;
  // In a picture the images' dots are summed before they darken the paper: passes that
  // print between each other's dots (as drivers send fine densities) cover the paper
  // whole, as they do on it, where each laid over the other would leave it grey.
  const bool sum = medium == Medium::kPicture && !page.images.empty();
  if (sum) {
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  }
  for (const BitImage& image : page.images) {
    const double y0 = image.y * kUserPerUnitY;
    const double y1 = (image.y + image.rows * image.row_pitch) * kUserPerUnitY;
    if (y1 >= from && y0 <= to) PaintImage(cr, image, medium);
  }
  if (sum) {
    cairo_pattern_t* dots = cairo_pop_group(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_mask(cr, dots);
    cairo_pattern_destroy(dots);
  }
  bool lines = false;
  {
    RunPainter runs(cr);
    Placer placer(faces);
    for (const Glyph& g : page.glyphs) {
      const double y = g.y * kUserPerUnitY;
      if (y < from || y > to) continue;
      lines = lines || g.style.underline || g.style.overscore;
      // Spaces too: in a PDF a string of glyphs at their advances needs no positions.
      runs.Add(placer.Place(g), g.code);
    }
  }
  if (lines) {
    for (const Glyph& g : page.glyphs) {
      const double y = g.y * kUserPerUnitY;
      if (y < from || y > to || (!g.style.underline && !g.style.overscore)) continue;
      PaintLines(cr, g, Place(g, faces, faces.For(g.style, g.code)));
    }
    cairo_fill(cr);
  }
  PaintNotes(cr, SheetNotes(page, faces), faces, DrawnLength(page) * kUserPerUnitY);
}

int PictureWidth(int dpi) {
  return kSheetWidthX * dpi / kUnitsPerInchX;
}

int PictureHeight(const Page& page, int dpi) {
  return std::max(1, DrawnLength(page) * dpi / kUnitsPerInchY);
}

Raster DrawBand(const Page& page, Faces& faces, int dpi, int first_row, int rows) {
  Raster raster;
  raster.dpi = dpi;
  raster.width = PictureWidth(dpi);
  raster.height = rows;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, raster.width, rows);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, 0, -first_row);
  cairo_scale(cr, double(dpi) / kUnitsPerInchX, double(dpi) / kUnitsPerInchX);
  const int top = first_row * kUnitsPerInchY / dpi;
  const int bottom = (first_row + rows) * kUnitsPerInchY / dpi + 1;
  PaintPage(cr, page, faces, Medium::kPicture, top, bottom);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  raster.rgb.resize(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(rows) * 3);
  std::uint8_t* out = raster.rgb.data();
  for (int y = 0; y < rows && data != nullptr; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < raster.width; ++x) {
      const std::uint32_t p = row[x];
      *out++ = static_cast<std::uint8_t>(p >> 16);
      *out++ = static_cast<std::uint8_t>(p >> 8);
      *out++ = static_cast<std::uint8_t>(p);
    }
  }
  cairo_surface_destroy(surface);
  return raster;
}

Raster DrawPage(const Page& page, Faces& faces, int dpi) {
  return DrawBand(page, faces, dpi, 0, PictureHeight(page, dpi));
}

}  // namespace tw::render
