// Pages to files: PNG pictures, one file per page, or one multi-page PDF.
#pragma once

#include <string>
#include <vector>

#include "render/page_raster.hpp"

namespace tw::render {

// Writes one PNG; on failure answers false and says why in reason.
[[nodiscard]] bool WritePng(const std::string& path, const Raster& raster, std::string& reason);
// Writes every raster as a page of one PDF, each at its own size.
[[nodiscard]] bool WritePdf(const std::string& path, const std::vector<Raster>& pages,
                            std::string& reason);

// The file of page `index` (0-based) when pages go to PNG files: page 1 is the path itself,
// page n is the path with "-n" before its ".png" ("out.png", "out-2.png", ...).
std::string PngPagePath(const std::string& path, std::size_t index);

// True when the path names a PDF, by its extension in any case.
bool IsPdfPath(const std::string& path);

// Draws the document and writes it to the path, PDF or PNG by the path's extension.
[[nodiscard]] bool WriteDocument(const std::string& path, const Document& document,
                                 const PsfFont& font, int dpi, std::string& reason);

}  // namespace tw::render
