#include "ui/kit/graphics/sdl_display.hpp"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cp437.hpp"
#include "ui/kit/graphics/desktop.hpp"
#include "ui/kit/graphics/quiet_stderr.hpp"
#include "ui/kit/graphics/screenshot.hpp"
#include "ui/kit/graphics_display.hpp"

namespace tw::kit::graphics {

namespace {

constexpr const char* kProgramName = "Tinweave";
// Room left on the desktop for the window's decorations and a panel when choosing the scale.
constexpr int kDesktopMargin = 64;

bool NamedIn(const char* list, const char* driver) {
  if (list == nullptr) return false;
  const std::string names(list);
  const std::size_t length = std::strlen(driver);
  std::size_t start = 0;
  while (start <= names.size()) {
    std::size_t end = names.find(',', start);
    if (end == std::string::npos) end = names.size();
    if (end - start == length && strncasecmp(names.c_str() + start, driver, length) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

// SDL falls back to drivers that open no window anyone can see when the desktop it was
// pointed at does not answer. Only a desktop's own driver counts, or a driver the user
// asked for by name.
bool ShowsAWindow(const char* driver) {
  if (driver == nullptr) return false;
  if (NamedIn(std::getenv("SDL_VIDEODRIVER"), driver)) return true;
  return strcasecmp(driver, "x11") == 0 || strcasecmp(driver, "wayland") == 0;
}

}  // namespace

SdlDisplay::SdlDisplay() {
  const QuietStandardError quiet;
  if (!Start()) {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_started_ = false;
  }
}

SdlDisplay::~SdlDisplay() {
  if (!video_started_) return;
  beeper_.Close();
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlDisplay::Start() {
  if (!DesktopAvailable()) return false;
  font_ = PsfFont::LoadDefault();
  if (!font_) return false;
  frame_ = std::make_unique<PixelFrame>(CellMetrics::For(*font_).ScreenWidth(),
                                        CellMetrics::For(*font_).ScreenHeight());
  painter_ = std::make_unique<PixelPainter>(*frame_, *font_);
  scaler_ = std::make_unique<PictureScaler>(frame_->Width(), frame_->Height());
  input_ = std::make_unique<SdlInput>(painter_->metrics());
  // Never block: the frame goes through shared memory, not through an OpenGL probe that
  // would load a whole graphics driver to decide.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Ctrl+C, SIGTERM and SIGHUP are the program's (they end its waits as well as its
  // loop), not SDL's quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  video_started_ = true;
  if (!ShowsAWindow(SDL_GetCurrentVideoDriver())) return false;

  const int width = frame_->Width();
  const int height = frame_->Height();
  int scale = 1;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    scale = std::max(1, std::min(usable.w / width, (usable.h - kDesktopMargin) / height));
  // Hidden until the window managers can take it for the main window it is.
  window_ = SDL_CreateWindow(kProgramName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width * scale, height * scale,
                             SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) return false;
  title_ = kProgramName;
  DropTransientMark(window_);
  SDL_ShowWindow(window_);
  SDL_SetWindowMinimumSize(window_, width, height);
  if (!FitWindow()) return false;
  shown_.assign(frame_->Pixels().size(), 0xFF);  // no colour: the first frame goes out whole
  if (const char* path = std::getenv("TINWEAVE_SCREENSHOT")) screenshot_ = path;
  return true;
}

void SdlDisplay::SetDocumentName(std::string_view name) {
  if (!Installed()) return;
  std::string title = kProgramName;
  if (!name.empty()) title = Cp437TextToUtf8(name) + " - " + title;
  if (title == title_) return;
  title_ = title;
  SDL_SetWindowTitle(window_, title_.c_str());
}

bool SdlDisplay::FitWindow() {
  surface_ = SDL_GetWindowSurface(window_);
  if (surface_ == nullptr) return false;
  int points_w = 0, points_h = 0;
  SDL_GetWindowSize(window_, &points_w, &points_h);
  scaler_->SetWindow(surface_->w, surface_->h);
  view_ = scaler_->view();
  view_.pixels_per_point =
      points_w > 0 ? static_cast<float>(surface_->w) / static_cast<float>(points_w) : 1.0f;
  input_->SetView(view_);
  const SDL_PixelFormat* format = surface_->format;
  direct_ = format->BytesPerPixel == 4 && format->Rmask == 0xFF0000u &&
            format->Gmask == 0x00FF00u && format->Bmask == 0x0000FFu;
  fill_bits_ = direct_ ? format->Amask : 0;
  return true;
}

void SdlDisplay::Blit(const Rect& window_area) {
  if (surface_ == nullptr) return;
  const Rect r = window_area.Intersect(Rect{0, 0, surface_->w - 1, surface_->h - 1});
  if (r.Empty()) return;
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  auto* base = static_cast<std::uint8_t*>(surface_->pixels) +
               static_cast<std::ptrdiff_t>(r.top) * surface_->pitch +
               static_cast<std::ptrdiff_t>(r.left) * surface_->format->BytesPerPixel;
  if (direct_) {
    scaler_->Render(*frame_, r, reinterpret_cast<std::uint32_t*>(base),
                    surface_->pitch / static_cast<int>(sizeof(std::uint32_t)), fill_bits_);
  } else {
    converted_.resize(static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(r.Height()));
    scaler_->Render(*frame_, r, converted_.data(), r.Width());
    SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_RGB888, converted_.data(),
                      r.Width() * static_cast<int>(sizeof(std::uint32_t)), surface_->format->format,
                      base, surface_->pitch);
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
}

void SdlDisplay::ShowAll() {
  if (surface_ == nullptr) return;
  Blit(Rect{0, 0, surface_->w - 1, surface_->h - 1});
  SDL_UpdateWindowSurface(window_);
}

void SdlDisplay::Present() {
  if (!Installed()) return;
  // The box around everything that differs from what the window shows.
  const int width = frame_->Width();
  Rect changed{width, frame_->Height(), -1, -1};
  for (int y = 0; y < frame_->Height(); ++y) {
    const std::uint8_t* now = frame_->Row(y);
    std::uint8_t* was = shown_.data() + static_cast<std::size_t>(y) * width;
    if (std::memcmp(now, was, static_cast<std::size_t>(width)) == 0) continue;
    int left = 0;
    while (now[left] == was[left]) ++left;
    int right = width - 1;
    while (now[right] == was[right]) --right;
    changed = Rect{std::min(changed.left, left), std::min(changed.top, y),
                   std::max(changed.right, right), y};
    std::memcpy(was + left, now + left, static_cast<std::size_t>(right - left) + 1);
  }
  if (!changed.Empty()) {
    const Rect reach = scaler_->Reach(changed);
    Blit(reach);
    SDL_Rect rect{reach.left, reach.top, reach.Width(), reach.Height()};
    if (!reach.Empty()) SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
  if (!screenshot_.empty()) WriteScreenshot(screenshot_, *frame_);
}

bool SdlDisplay::HandleWindowEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (FitWindow()) ShowAll();
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
      ShowAll();
      return true;
    default:
      return false;
  }
}

void SdlDisplay::Handle(const SDL_Event& event) {
  if (!HandleWindowEvent(event)) input_->Translate(event, pending_);
}

void SdlDisplay::ServiceWindowSystem() {
  if (!Installed()) return;
  // SDL answers the desktop's pings itself while it pumps the queue.
  std::deque<RawInput> dropped;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0)
    if (!HandleWindowEvent(event)) input_->Translate(event, dropped);
  // Closing the window is kept: the program ends when the wait is over.
  for (const RawInput& in : dropped)
    if (in.type == RawInput::Type::kInterrupt) pending_.push_back(in);
}

bool SdlDisplay::Poll(RawInput& out, int timeout_ms) {
  if (!Installed()) return false;
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeout_ms, 0));
  SDL_Event event;
  while (pending_.empty()) {
    const Uint64 now = SDL_GetTicks64();
    const bool got = now < deadline
                         ? SDL_WaitEventTimeout(&event, static_cast<int>(deadline - now)) != 0
                         : SDL_PollEvent(&event) != 0;
    if (!got) break;
    Handle(event);
  }
  if (pending_.empty()) return false;
  out = pending_.front();
  pending_.pop_front();
  return true;
}

}  // namespace tw::kit::graphics

namespace tw::kit {

std::unique_ptr<Display> MakeGraphicsDisplay() {
  return std::make_unique<graphics::SdlDisplay>();
}

}  // namespace tw::kit

// The entry of the graphics module that the program loads only when it wants a desktop
// window, so that a terminal session never loads SDL and its libraries.
extern "C" __attribute__((visibility("default"))) tw::kit::Display* tinweave_graphics_display() {
  return tw::kit::MakeGraphicsDisplay().release();
}
