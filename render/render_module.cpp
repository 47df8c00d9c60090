// The entry points of the page renderer's module.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/psf_font.hpp"
#include "render/page_files.hpp"
#include "render/preview_port.hpp"
#include "render/program_output.hpp"
#include "render/render_module.hpp"

namespace {

// The message in memory of the C library's, which the caller frees: a text of any length
// (a document of many PNG pages names them all) crosses between the two C++ runtimes.
void Tell(const std::string& text, char** message) {
  *message = ::strdup(text.c_str());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) tw::PrinterPort* tinweave_preview_port(
    const char* target, const std::int16_t* emulation, const tw::ConfigRecord* config) {
  // The emulation is a field of the packed setup record, at an odd address: read as bytes.
  const auto read = [emulation] {
    std::int16_t value = 0;
    std::memcpy(&value, emulation, sizeof value);
    return value;
  };
  return tw::render::PreviewPortFactory(read, config)(target, 0).release();
}

extern "C" __attribute__((visibility("default"))) int tinweave_render_pages(
    const tw::render::PageRequest* request, char** message) {
  using tw::render::PageRequest;
  const auto font = tw::PsfFont::LoadDefault();
  if (!font) {
    Tell(tw::render::kNoFontReason, message);
    return 0;
  }
  const tw::render::FontMetrics metrics(*font);
  const std::string_view bytes(request->bytes != nullptr ? request->bytes : "", request->size);
  tw::render::Document document;
  switch (request->kind) {
    case PageRequest::Kind::Setup:
      document = tw::render::SetupDocument(
          *request->setup, request->bytes != nullptr ? bytes : tw::render::kSampleText, &metrics,
          *request->config);
      break;
    case PageRequest::Kind::SelfTest:
      document = tw::render::SelfTestDocument(request->emulation, &metrics, *request->config);
      break;
    case PageRequest::Kind::Stream:
      document = tw::render::StreamDocument(request->emulation, bytes, &metrics, *request->config);
      break;
  }
  const std::string path = request->path;
  std::string reason;
  if (!tw::render::WriteDocument(path, document, *font, request->dpi, reason)) {
    Tell(reason, message);
    return 0;
  }
  // The files written, one per line: one PDF, or one PNG per page.
  std::string written = path;
  if (!tw::render::IsPdfPath(path))
    for (std::size_t i = 1; i < document.pages.size(); ++i)
      written += "\n" + tw::render::PngPagePath(path, i);
  Tell(written, message);
  return 1;
}
