// Sheets to files as they leave the printer: one PNG picture per sheet, or one PDF whose
// pages are the sheets. Each file is written beside its name and renamed over it when
// complete; a PDF may go to standard output instead.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.hpp"
#include "render/faces.hpp"
#include "render/page_model.hpp"

namespace tw::render {

class PageWriter {
 public:
  virtual ~PageWriter() = default;
  virtual Status Add(const Page& page) = 0;
  // Completes the output: the files written, in order (nothing for standard output).
  virtual Result<std::vector<std::string>> Finish() = 0;
  virtual std::size_t pages() const = 0;
};

// "-": a PDF on standard output; NAME.pdf (any case): a PDF; anything else: PNG pages.
// The file named must be absent or a regular file (a link to one is followed); nothing
// is written yet.
Result<std::unique_ptr<PageWriter>> OpenPageWriter(const std::string& path, int dpi, Faces& faces);

// The file of page `index` (0-based) when pages go to PNG files: page 1 is the path itself,
// page n is the path with "-n" before its ".png" ("out.png", "out-2.png", ...).
std::string PngPagePath(const std::string& path, std::size_t index);

// True when the path names a PDF, by its extension in any case.
bool IsPdfPath(const std::string& path);
// True when the path names a page file: .png or .pdf in any case.
bool IsPageFilePath(const std::string& path);

}  // namespace tw::render
