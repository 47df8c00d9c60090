// The graphics display: the logical VGA-like screen in a desktop window through SDL,
// filling the window at its aspect ratio (picture_scaler.hpp). Only the part of the frame
// that changed is sent to the window.
#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/psf_font.hpp"
#include "ui/kit/display.hpp"
#include "ui/kit/graphics/picture_scaler.hpp"
#include "ui/kit/graphics/pixel_frame.hpp"
#include "ui/kit/graphics/pixel_painter.hpp"
#include "ui/kit/graphics/sdl_beeper.hpp"
#include "ui/kit/graphics/sdl_input.hpp"
#include "ui/kit/graphics/window_system.hpp"

namespace tw::kit::graphics {

class SdlDisplay final : public Display {
 public:
  SdlDisplay();
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  bool Installed() const override { return window_ != nullptr; }
  bool Graphics() const override { return true; }
  int Columns() const override { return kScreenColumns; }
  int Rows() const override { return kScreenRows; }
  Painter& Paint() override { return *painter_; }
  void Present() override;
  bool Poll(RawInput& out, int timeout_ms) override;
  void ServiceWindowSystem() override;
  void Beep(int frequency_hz, int milliseconds) override {
    beeper_.Tone(frequency_hz, milliseconds);
  }
  // "office - Tinweave", or "Tinweave" with no file open.
  void SetDocumentName(std::string_view name) override;

  // The logical screen as last presented.
  const PixelFrame& Frame() const { return *frame_; }
  const View& view() const { return view_; }
  SDL_Window* window() const { return window_; }

 private:
  bool Start();
  // Finds the window's surface and where the screen goes in it; false when it has none.
  bool FitWindow();
  // Colours an area of the window surface from the frame.
  void Blit(const Rect& window_area);
  void ShowAll();
  void Handle(const SDL_Event& event);
  // Repaints and refits for the window events that ask for it; false for other events.
  bool HandleWindowEvent(const SDL_Event& event);

  std::optional<PsfFont> font_;
  std::unique_ptr<PixelFrame> frame_;
  std::vector<std::uint8_t> shown_;
  std::unique_ptr<PixelPainter> painter_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool video_started_ = false;
  std::unique_ptr<PictureScaler> scaler_;
  View view_;
  // A surface of 0xRRGGBB words takes the scaler's colours as they are; any other format
  // goes through a buffer that SDL converts.
  bool direct_ = false;
  std::uint32_t fill_bits_ = 0;
  std::vector<std::uint32_t> converted_;
  std::unique_ptr<SdlInput> input_;
  std::deque<RawInput> pending_;
  SdlBeeper beeper_{[this] { RingDesktopBell(window_); }};
  std::string title_;
  std::string screenshot_;
};

}  // namespace tw::kit::graphics
