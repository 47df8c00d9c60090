// The faces characters are drawn in. Draft is the head's own dot matrix: the console
// font's glyphs struck as dots, sparse in draft and dense where letter quality needs a
// character no outline face has. Letter quality is an outline face that resembles the
// typeface chosen, found through fontconfig; where none does, the one that stands in is
// named in the page's note.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/psf_font.hpp"
#include "platform/result.hpp"
#include "render/page_model.hpp"

namespace tw::render {

// Why nothing can be drawn when the console font is missing.
constexpr const char* kNoFontReason =
    "no console font to draw with (install console-data or set TINWEAVE_FONT)";

// A face with what it takes to place its glyphs in the printer's cells.
struct FaceChoice {
  cairo_font_face_t* face = nullptr;
  bool matrix = false;        // the head's own matrix (a user font; its glyph index is the byte)
  double cap_height = 0.7;    // of "H", in ems
  double mean_advance = 0.5;  // of a lower-case letter, in ems (the advance of a fixed face)
  bool fixed = false;         // all its advances alike
  bool slanted = false;       // an italic face: no shear needed
  // An outline face set in the cells of a fixed pitch (a user font whose glyph index is
  // the character and whose advance is one cell; its em is a cell wide and the face's em
  // high): in a PDF each character takes its whole cell, so the text reads as words.
  bool pitched = false;
};

class Faces {
 public:
  static Result<std::unique_ptr<Faces>> Load();
  ~Faces();
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;

  const PsfFont& font() const { return font_; }
  // The matrix's rows above the baseline, and all its rows.
  int MatrixBaseline() const { return baseline_; }

  // The face a character of the style is drawn in.
  const FaceChoice& For(const Style& style, char32_t code);
  // The glyph of `code` in `choice`'s face; the byte for the matrix.
  unsigned long GlyphIndex(const FaceChoice& choice, char32_t code, std::uint8_t cp437);
  // The size of an em of the face in the painter's user units (1/1440 inch), so that its
  // capitals stand as tall as the matrix's.
  double Em(const FaceChoice& choice) const;
  // The outline face set in cells: glyphs `width` ems of the face wide to a cell's width of
  // 1 (rounded to hundredths), each centred in its cell.
  const FaceChoice& Pitched(const FaceChoice& outline, double width);
  // The advance of a glyph of an outline face, in ems.
  double AdvanceEm(const FaceChoice& choice, unsigned long glyph);
  // The first column of the matrix glyph that holds ink.
  int MatrixInkLeft(std::uint8_t cp437) const { return matrix_left_[cp437]; }
  // The advance in proportional spacing, single width, 1/1440 inch.
  int ProportionalAdvance(char32_t code, std::uint8_t cp437, const Style& style);
  // "Prestige drawn in Nimbus Mono PS" for the typefaces no face resembles; empty when one
  // does.
  std::string StandIn(const Style& style);
  // The face of the notes in the margin.
  const FaceChoice& NoteFace();

 private:
  explicit Faces(PsfFont font);
  struct Outline;
  const Outline* OutlineFor(int typeface, bool bold, bool italic);
  const FaceChoice& Matrix(bool dense, bool emphasized, bool double_strike);

  PsfFont font_;
  int baseline_ = 12;
  std::vector<int> matrix_advance_;  // proportional advances of the matrix, 1/1440 inch
  std::vector<int> matrix_left_;
  std::map<int, FaceChoice> matrices_;
  std::map<std::pair<cairo_font_face_t*, int>, FaceChoice> pitched_;
  std::map<int, std::unique_ptr<Outline>> outlines_;
  std::unique_ptr<Outline> note_;
  bool Fontconfig();
  int fontconfig_ = 0;  // 1 ready, -1 not to be had, 0 not tried yet
};

}  // namespace tw::render
