// The "preview:PATH.pdf" and "preview:PATH.png" binding: a port whose printer is the page
// renderer. What one user action prints becomes the pages of PATH when the action ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/printer_port.hpp"
#include "platform/psf_font.hpp"
#include "render/page_raster.hpp"
#include "render/print_session.hpp"

namespace tw::render {

class PreviewPort final : public PrinterPort {
 public:
  // emulation answers the emulation whose printer reads the bytes.
  // The CUSTOM emulation reads with the custom codes of `config` (built-in without one).
  PreviewPort(std::string path, std::function<std::int16_t()> emulation, int dpi = kDefaultDpi,
              const ConfigRecord* config = nullptr);
  // Pages still pending are written: a program that ends mid-job loses no page.
  ~PreviewPort() override;

  std::uint8_t Write(std::uint8_t byte) override;
  std::uint8_t Reset() override;
  std::uint8_t Status() override { return status_; }
  std::string Reason() const override { return reason_; }
  bool ResetsPrinter() const override { return false; }
  std::uint8_t EndJob() override;

 private:
  bool LoadFont();
  bool LoadFontOrFail();
  std::uint8_t WritePages();

  std::string path_;
  int dpi_;
  std::optional<PsfFont> font_;
  std::unique_ptr<FontMetrics> metrics_;
  std::unique_ptr<PrintSession> session_;
  std::function<std::int16_t()> emulation_;
  const ConfigRecord* config_;
  std::uint8_t status_ = kStatusReady;
  std::string reason_;
};

// What follows "preview:": the file, and the resolution of a trailing "?dpi=N".
struct PreviewTarget {
  std::string path;
  int dpi = kDefaultDpi;
};
constexpr int kMinDpi = 30;
constexpr int kMaxDpi = 600;
PreviewTarget ParsePreviewTarget(const std::string& rest);

// The factory for the "preview:" prefix of the printer bindings.
PortFactory PreviewPortFactory(std::function<std::int16_t()> emulation,
                               const ConfigRecord* config = nullptr);

}  // namespace tw::render
