// Pages to files: PNG pictures, one file per page, or one multi-page PDF.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/page_raster.hpp"

namespace tw::render {

// Writes one PNG; on failure answers false and says why in reason.
[[nodiscard]] bool WritePng(const std::string& path, const Raster& raster, std::string& reason);
// A PDF written page by page, each at its own size, so that only one page's picture is
// held at a time.
class PdfWriter {
 public:
  explicit PdfWriter(const std::string& path);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void AddPage(const Raster& page);
  // Completes the file; false with the reason when it could not be written.
  [[nodiscard]] bool Finish(std::string& reason);

 private:
  std::string path_;
  struct Surfaces;
  std::unique_ptr<Surfaces> surfaces_;
};

// The file of page `index` (0-based) when pages go to PNG files: page 1 is the path itself,
// page n is the path with "-n" before its ".png" ("out.png", "out-2.png", ...).
std::string PngPagePath(const std::string& path, std::size_t index);

// True when the path names a PDF, by its extension in any case.
bool IsPdfPath(const std::string& path);

// Why nothing can be drawn when the console font is missing.
constexpr const char* kNoFontReason =
    "no console font to draw with (install console-data or set TINWEAVE_FONT)";

// Draws the document and writes it to the path, PDF or PNG by the path's extension.
[[nodiscard]] bool WriteDocument(const std::string& path, const Document& document,
                                 const PsfFont& font, int dpi, std::string& reason);

}  // namespace tw::render
