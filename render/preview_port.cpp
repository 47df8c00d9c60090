#include "render/preview_port.hpp"

#include <charconv>
#include <string_view>
#include <utility>

#include "render/page_files.hpp"

namespace tw::render {

PreviewPort::PreviewPort(std::string path, std::function<std::int16_t()> emulation, int dpi,
                         const ConfigRecord* config)
    : path_(std::move(path)), dpi_(dpi), emulation_(std::move(emulation)), config_(config) {}

PreviewPort::~PreviewPort() {
  if (session_ && session_->Pending()) (void)WritePages();  // no one is left to be told
}

bool PreviewPort::LoadFont() {
  if (session_) return true;
  font_ = PsfFont::LoadDefault();
  if (!font_) return false;
  metrics_ = std::make_unique<FontMetrics>(*font_);
  session_ = std::make_unique<PrintSession>(emulation_, metrics_.get(), config_);
  return true;
}

bool PreviewPort::LoadFontOrFail() {
  if (LoadFont()) return true;
  status_ = STATUS_IO_ERROR;
  reason_ = kNoFontReason;
  return false;
}

std::uint8_t PreviewPort::Write(std::uint8_t byte) {
  if (!LoadFontOrFail()) return status_;
  session_->Write(byte);
  return kStatusReady;
}

// The font is looked for here already, so that the port check at initialisation tells.
std::uint8_t PreviewPort::Reset() {
  if (LoadFontOrFail()) session_->Reset();
  return status_;
}

std::uint8_t PreviewPort::EndJob() {
  if (!session_ || !session_->Pending()) return status_;
  return WritePages();
}

std::uint8_t PreviewPort::WritePages() {
  const Document document = session_->Finish();
  if (path_.empty()) {
    reason_ = "preview: names no file";
  } else if (WriteDocument(path_, document, *font_, dpi_, reason_)) {
    reason_.clear();
    return status_ = kStatusReady;
  }
  return status_ = STATUS_IO_ERROR;
}

PreviewTarget ParsePreviewTarget(const std::string& rest) {
  constexpr std::string_view kDpi = "?dpi=";
  const std::size_t at = rest.rfind(kDpi);
  if (at == std::string::npos) return {rest, kDefaultDpi};
  const std::string_view digits = std::string_view(rest).substr(at + kDpi.size());
  int dpi = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), dpi);
  if (error != std::errc{} || end != digits.data() + digits.size() || dpi < kMinDpi ||
      dpi > kMaxDpi)
    return {rest, kDefaultDpi};  // not a resolution: part of the file's name
  return {rest.substr(0, at), dpi};
}

PortFactory PreviewPortFactory(std::function<std::int16_t()> emulation,
                               const ConfigRecord* config) {
  return [emulation = std::move(emulation), config](const std::string& rest, int /*timeout_ms*/) {
    const PreviewTarget target = ParsePreviewTarget(rest);
    return std::make_unique<PreviewPort>(target.path, emulation, target.dpi, config);
  };
}

}  // namespace tw::render
