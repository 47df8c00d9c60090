// The "preview:PATH.pdf" and "preview:PATH.png" binding: a port whose printer is the page
// renderer. Each sheet a user action prints is written as it leaves the printer; a PDF
// holds the action's sheets and replaces the file when the action ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/printer_port.hpp"
#include "render/faces.hpp"
#include "render/page_files.hpp"
#include "render/page_painter.hpp"
#include "render/print_session.hpp"

namespace tw::render {

// A run-away job stops after this many sheets.
constexpr int kDefaultMaxPages = 500;

// What follows "preview:": the file, and the options of a trailing "?dpi=N&pins=P".
struct PreviewTarget {
  std::string path;
  int dpi = kDefaultDpi;
  int pins = 0;  // 0: the emulation's own printer
};
constexpr int kMinDpi = 30;
constexpr int kMaxDpi = 600;
// Options that are not all understood are part of the file's name.
PreviewTarget ParsePreviewTarget(const std::string& rest);

class PreviewPort final : public PrinterPort {
 public:
  // emulation answers the emulation whose printer reads the bytes.
  // The CUSTOM emulation reads with the custom codes of `config` (built-in without one).
  PreviewPort(PreviewTarget target, std::function<Emulation()> emulation,
              const ConfigRecord* config = nullptr);
  // Sheets still pending are written: a program that ends mid-job loses no page.
  ~PreviewPort() override;

  std::uint8_t Write(std::uint8_t byte) override;
  std::uint8_t Reset() override;
  // Ready when a page file can be written where the binding says.
  std::uint8_t Status() override;
  std::string Reason() const override { return reason_; }
  bool ResetsPrinter() const override { return false; }
  std::uint8_t EndJob() override;

 private:
  bool Load();
  bool TakePage(Page&& page);
  std::uint8_t Fail(const Failure& failure);

  PreviewTarget target_;
  std::function<Emulation()> emulation_;
  const ConfigRecord* config_;
  std::unique_ptr<Faces> faces_;
  std::unique_ptr<PrintSession> session_;
  std::unique_ptr<PageWriter> writer_;
  std::optional<Failure> job_failure_;
  bool cut_short_ = false;
  std::uint8_t status_ = kStatusReady;
  std::string reason_;
};

// The factory for the "preview:" prefix of the printer bindings. A name that is not a
// page file gives a port that refuses every byte and says why.
PortFactory PreviewPortFactory(std::function<Emulation()> emulation,
                               const ConfigRecord* config = nullptr);

}  // namespace tw::render
