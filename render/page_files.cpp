#include "render/page_files.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <png.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tw::render {
namespace {

constexpr double kPointsPerInch = 72.0;

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char a = text[text.size() - suffix.size() + i];
    const char lower = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
    if (lower != suffix[i]) return false;
  }
  return true;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool IsPdfPath(const std::string& path) {
  return EndsWithNoCase(path, ".pdf");
}

std::string PngPagePath(const std::string& path, std::size_t index) {
  if (index == 0) return path;
  const std::string suffix = "-" + std::to_string(index + 1) + ".png";
  if (EndsWithNoCase(path, ".png")) return path.substr(0, path.size() - 4) + suffix;
  return path + suffix;
}

bool WritePng(const std::string& path, const Raster& raster, std::string& reason) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    reason = path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    reason = "out of memory";
    return false;
  }
  // libpng reports its errors by a long jump back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    reason = path + ": cannot write the picture";
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(raster.width),
               static_cast<png_uint_32>(raster.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const auto per_meter = static_cast<png_uint_32>(std::lround(raster.dpi / 0.0254));
  png_set_pHYs(png, info, per_meter, per_meter, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int y = 0; y < raster.height; ++y) png_write_row(png, raster.At(0, y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::FILE* f = file.release();
  if (std::ferror(f) != 0 || std::fclose(f) != 0) {
    reason = path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

struct PdfWriter::Surfaces {
  cairo_surface_t* pdf = nullptr;
  cairo_t* cr = nullptr;
};

namespace {
double Points(int pixels, int dpi) {
  return pixels * kPointsPerInch / dpi;
}
}  // namespace

PdfWriter::PdfWriter(const std::string& path)
    : path_(path), surfaces_(std::make_unique<Surfaces>()) {
  // The first page sets its own size before anything is drawn.
  surfaces_->pdf = cairo_pdf_surface_create(path.c_str(), kPointsPerInch, kPointsPerInch);
  surfaces_->cr = cairo_create(surfaces_->pdf);
}

PdfWriter::~PdfWriter() {
  cairo_destroy(surfaces_->cr);
  cairo_surface_destroy(surfaces_->pdf);
}

void PdfWriter::AddPage(const Raster& page) {
  // A file that could not be opened is told by Finish; drawing onto its surface only costs
  // time, and cairo keeps memory it never frees on that path.
  if (cairo_surface_status(surfaces_->pdf) != CAIRO_STATUS_SUCCESS) return;
  cairo_t* cr = surfaces_->cr;
  cairo_pdf_surface_set_size(surfaces_->pdf, Points(page.width, page.dpi),
                             Points(page.height, page.dpi));
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  if (data != nullptr) {
    cairo_surface_flush(image);
    for (int y = 0; y < page.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      const std::uint8_t* p = page.At(0, y);
      for (int x = 0; x < page.width; ++x, p += 3)
        row[x] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    cairo_surface_mark_dirty(image);
  }
  cairo_save(cr);
  cairo_scale(cr, kPointsPerInch / page.dpi, kPointsPerInch / page.dpi);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_show_page(cr);
  cairo_surface_destroy(image);
}

bool PdfWriter::Finish(std::string& reason) {
  cairo_surface_finish(surfaces_->pdf);
  const cairo_status_t status = cairo_surface_status(surfaces_->pdf);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  reason = path_ + ": " + cairo_status_to_string(status);
  return false;
}

bool WriteDocument(const std::string& path, const Document& document, const PsfFont& font, int dpi,
                   std::string& reason) {
  const FontMetrics metrics(font);
  if (IsPdfPath(path)) {
    PdfWriter pdf(path);
    for (const Page& page : document.pages) pdf.AddPage(DrawPage(page, font, metrics, dpi));
    return pdf.Finish(reason);
  }
  for (std::size_t i = 0; i < document.pages.size(); ++i)
    if (!WritePng(PngPagePath(path, i), DrawPage(document.pages[i], font, metrics, dpi), reason))
      return false;
  return true;
}

}  // namespace tw::render
