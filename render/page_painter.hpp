// Drawing a sheet as the head prints it: characters in their faces at the printer's
// pitch, bit images as their dots, the notes in the margin. One painter serves the PNG
// pictures and the PDF (where the characters stay text and the images 1-bit images).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/faces.hpp"
#include "render/page_model.hpp"

namespace tw::render {

constexpr int kDefaultDpi = 120;

// What the painter draws for: a picture of pixels, or a PDF page.
enum class Medium { kPicture, kDocument };

// Paints the sheet's rows from `top` to `bottom` (in 1/2160 inch from the top of the
// form) on `cr`, whose user space must be 1/1440 inch both ways with the origin at the
// sheet's top left corner. The notes are painted when the band reaches the sheet's foot.
void PaintPage(cairo_t* cr, const Page& page, Faces& faces, Medium medium, int top = 0,
               int bottom = kLongestDrawnY);

// How much of the form a picture shows: the form, at most 22 inches.
int DrawnLength(const Page& page);

// The notes of a sheet: what the printer noted, the faces that stood in, a form longer
// than is drawn.
std::vector<std::string> SheetNotes(const Page& page, Faces& faces);

// An RGB picture of a sheet, or of a band of one.
struct Raster {
  int width = 0;
  int height = 0;
  int dpi = kDefaultDpi;
  std::vector<std::uint8_t> rgb;  // width * height * 3, rows top to bottom

  const std::uint8_t* At(int x, int y) const {
    return rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                            3;
  }
  // True where the head left ink (the margin notes are in blue and do not count).
  bool Ink(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return p[0] < 200 && p[2] < 200;
  }
};

// The size in pixels of a sheet's picture.
int PictureWidth(int dpi);
int PictureHeight(const Page& page, int dpi);

// Rows [first_row, first_row + rows) of the sheet's picture at `dpi`.
Raster DrawBand(const Page& page, Faces& faces, int dpi, int first_row, int rows);
// The whole sheet.
Raster DrawPage(const Page& page, Faces& faces, int dpi = kDefaultDpi);

}  // namespace tw::render
