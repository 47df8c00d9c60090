#include "render/page_files.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <optional>
#include <utility>

#include "platform/ascii.hpp"
#include "platform/stream_files.hpp"
#include "render/page_painter.hpp"

namespace tw::render {
namespace {

constexpr double kPointsPerInch = 72.0;
// A picture is drawn in bands of at most this many bytes, so that a 22-inch sheet at
// 600 dpi needs no more memory than a letter at 120.
constexpr std::size_t kBandBytes = 8u << 20;
constexpr int kFilter = PNG_FILTER_SUB;
constexpr int kCompression = 3;

// One PNG file: the picture of a sheet, written band by band.
class PngFile {
 public:
  explicit PngFile(ReplacingFile file) : file_(std::move(file)) {}

  Status Write(const Page& page, Faces& faces, int dpi) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
      png_destroy_write_struct(&png, nullptr);
      return Failure{file_.path(), "out of memory"};
    }
    // libpng reports its errors by a long jump back here.
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      if (failure_) return *failure_;
      return Failure{file_.path(), "cannot write the picture"};
    }
    png_set_write_fn(png, this, &PngFile::WriteBytes, nullptr);
    const int width = PictureWidth(dpi);
    const int height = PictureHeight(page, dpi);
    // Ink is grey; only the notes bring colour. A mostly white sheet packs well with the
    // simplest filter and light compression, and is written many times faster.
    const bool colour = !SheetNotes(page, faces).empty();
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 colour ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilter);
    png_set_compression_level(png, kCompression);
    // The resolution in dots per metre, as PNG counts it.
    const auto per_meter = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
    png_set_pHYs(png, info, per_meter, per_meter, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // The band is a member: a long jump from libpng must leave no object of this frame
    // undestroyed.
    const int band =
        std::max<int>(1, static_cast<int>(kBandBytes / (4u * static_cast<unsigned>(width))));
    for (int first = 0; first < height; first += band) {
      band_ = DrawBand(page, faces, dpi, first, std::min(band, height - first));
      for (int y = 0; y < band_.height; ++y) {
        if (!colour) {
          grey_.resize(static_cast<std::size_t>(width));
          for (int x = 0; x < width; ++x) grey_[static_cast<std::size_t>(x)] = band_.At(x, y)[0];
          png_write_row(png, grey_.data());
        } else {
          png_write_row(png, const_cast<png_bytep>(band_.At(0, y)));
        }
      }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (failure_) return *failure_;
    return file_.Commit();
  }

 private:
  static void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* self = static_cast<PngFile*>(png_get_io_ptr(png));
    bool failed = false;
    {
      const Status written = self->file_.Write(data, size);
      if (!written) self->failure_ = written.failure(), failed = true;
    }
    if (failed) png_error(png, "write");
  }

  ReplacingFile file_;
  std::optional<Failure> failure_;
  Raster band_;
  std::vector<std::uint8_t> grey_;
};

class PngPages final : public PageWriter {
 public:
  PngPages(std::string path, int dpi, Faces& faces)
      : path_(std::move(path)), dpi_(dpi), faces_(faces) {}

  Status Add(const Page& page) override {
    const std::string name = PngPagePath(path_, written_.size());
    // The file the user named may be a link to the file they mean; the pages after it
    // are names the program made, and a link there is replaced, never written through.
    auto file = ReplacingFile::Create(
        name, written_.empty() ? LinkRule::kFollow : LinkRule::kReplace, Durability::kDrawnAgain);
    if (!file) return file.failure();
    PngFile png(std::move(*file));
    if (Status status = png.Write(page, faces_, dpi_); !status) return status;
    written_.push_back(name);
    return Ok();
  }
  Result<std::vector<std::string>> Finish() override { return written_; }
  std::size_t pages() const override { return written_.size(); }

 private:
  std::string path_;
  int dpi_;
  Faces& faces_;
  std::vector<std::string> written_;
};

// A PDF written page by page as the sheets come; cairo keeps only what the fonts need.
class PdfPages final : public PageWriter {
 public:
  PdfPages(std::optional<ReplacingFile> file, Faces& faces)
      : file_(std::move(file)), faces_(faces) {
    surface_ = cairo_pdf_surface_create_for_stream(&PdfPages::WriteBytes, this, kPointsPerInch,
                                                   kPointsPerInch);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Tinweave");
    cr_ = cairo_create(surface_);
  }
  ~PdfPages() override {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  Status Add(const Page& page) override {
    const double height = DrawnLength(page) * kPointsPerInch / kUnitsPerInchY;
    cairo_pdf_surface_set_size(surface_, kSheetWidthX * kPointsPerInch / kUnitsPerInchX, height);
    cairo_save(cr_);
    cairo_scale(cr_, kPointsPerInch / kUnitsPerInchX, kPointsPerInch / kUnitsPerInchX);
    PaintPage(cr_, page, faces_, Medium::kDocument);
    cairo_restore(cr_);
    cairo_show_page(cr_);
    ++pages_;
    // What cairo wrote of the sheet leaves now, so that a reader of standard output sees
    // each sheet as it ends.
    if (Status flushed = Flush(); !flushed) return flushed;
    return Check();
  }

  Result<std::vector<std::string>> Finish() override {
    cairo_surface_finish(surface_);
    if (Status flushed = Flush(); !flushed) return flushed.failure();
    if (Status status = Check(); !status) return status.failure();
    if (!file_) return std::vector<std::string>{};
    if (Status committed = file_->Commit(); !committed) return committed.failure();
    return std::vector<std::string>{file_->path()};
  }
  std::size_t pages() const override { return pages_; }

 private:
  // cairo writes a PDF in pieces of a few bytes; they are gathered and written in large
  // ones, which saves a system call for nearly every piece.
  static cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int size) {
    auto* self = static_cast<PdfPages*>(closure);
    if (self->failure_) return CAIRO_STATUS_WRITE_ERROR;
    self->pending_.append(reinterpret_cast<const char*>(data), size);
    if (self->pending_.size() < kWriteSize) return CAIRO_STATUS_SUCCESS;
    return self->Flush() ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }

  Status Flush() {
    if (failure_) return *failure_;
    if (pending_.empty()) return Ok();
    Status written = file_ ? file_->Write(pending_.data(), pending_.size())
                           : WriteStandardOutput(pending_.data(), pending_.size());
    pending_.clear();
    if (!written) failure_ = written.failure();
    return written;
  }

  Status Check() {
    if (failure_) return *failure_;
    const cairo_status_t status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS)
      return Failure{file_ ? file_->path() : "standard output", cairo_status_to_string(status)};
    return Ok();
  }

  std::optional<ReplacingFile> file_;  // none: standard output
  Faces& faces_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::size_t pages_ = 0;
  std::optional<Failure> failure_;
  static constexpr std::size_t kWriteSize = 64 * 1024;
  std::string pending_;  // written by cairo, not yet by us
};

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         LowerCase(std::string_view(text).substr(text.size() - suffix.size())) == suffix;
}

}  // namespace

bool IsPdfPath(const std::string& path) {
  return EndsWithNoCase(path, ".pdf");
}

bool IsPageFilePath(const std::string& path) {
  return IsPdfPath(path) || EndsWithNoCase(path, ".png");
}

std::string PngPagePath(const std::string& path, std::size_t index) {
  if (index == 0) return path;
  std::string numbered = EndsWithNoCase(path, ".png") ? path.substr(0, path.size() - 4) : path;
  numbered.append("-").append(std::to_string(index + 1)).append(".png");
  return numbered;
}

Result<std::unique_ptr<PageWriter>> OpenPageWriter(const std::string& path, int dpi, Faces& faces) {
  if (path == "-") return std::unique_ptr<PageWriter>(new PdfPages(std::nullopt, faces));
  if (IsPdfPath(path)) {
    auto file = ReplacingFile::Create(path, LinkRule::kFollow, Durability::kDrawnAgain);
    if (!file) return file.failure();
    return std::unique_ptr<PageWriter>(new PdfPages(std::move(*file), faces));
  }
  if (Status status = CheckRegularOrAbsent(path); !status) return status.failure();
  return std::unique_ptr<PageWriter>(new PngPages(path, dpi, faces));
}

}  // namespace tw::render
