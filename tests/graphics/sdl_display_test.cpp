// The graphics display itself, on SDL's offscreen driver: when it installs and when it
// reports that it did not, that only what changed reaches the window, that the screen
// fills the window at any size, and the screenshot it writes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "offscreen.hpp"
#include "platform/clock.hpp"
#include "pty_terminal.hpp"
#include "ui/kit/graphics/sdl_display.hpp"
#include "ui/kit/graphics_display.hpp"

namespace tw::kit::graphics {
namespace {

using test::ScopedEnv;
using test::TempDir;

bool HaveSystemFont() {
  return std::filesystem::exists(std::string(kDefaultFontPath));
}

class SdlDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveSystemFont()) GTEST_SKIP() << "console-data is not installed";
  }
  // The window's pixel at a window position, in the window surface's format.
  static Uint32 WindowPixelAt(SDL_Window* window, int wx, int wy) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    Uint32 value = 0;
    std::memcpy(
        &value,
        static_cast<std::uint8_t*>(s->pixels) + wy * s->pitch + wx * s->format->BytesPerPixel,
        s->format->BytesPerPixel);
    return value;
  }
  // The window's pixel that shows a logical pixel: the first wholly inside it.
  static Uint32 WindowPixel(SDL_Window* window, const View& view, int x, int y) {
    const auto first = [](int p, int offset, int size, int logical) {
      return offset + static_cast<int>((static_cast<long long>(p) * size + logical - 1) / logical);
    };
    return WindowPixelAt(window, first(x, view.offset_x, view.width, 640),
                         first(y, view.offset_y, view.height, 480));
  }
  static Uint32 Mapped(SDL_Window* window, Colour c) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    const std::uint32_t rgb = kPalette[c];
    return SDL_MapRGB(s->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                      static_cast<Uint8>(rgb));
  }
  test::Offscreen offscreen;
};

TEST_F(SdlDisplayTest, InstallsAsAGraphicsScreenOfEightyColumns) {
  SdlDisplay display;
  ASSERT_TRUE(display.Installed());
  EXPECT_TRUE(display.Graphics());
  EXPECT_EQ(display.Columns(), 80);
  EXPECT_EQ(display.Rows(), 20);
  EXPECT_EQ(display.Frame().Width(), 640);
  EXPECT_EQ(display.Frame().Height(), 480);
}

TEST_F(SdlDisplayTest, DoesNotInstallWithoutADesktopOrAFont) {
  TempDir dir;
  struct Case {
    const char* name;
    std::optional<std::string> video, display, wayland, font;
  };
  const Case cases[] = {
      {"no display named", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"empty display names", std::nullopt, "", "", std::nullopt},
      {"SDL cannot start", "no-such-driver", ":0", std::nullopt, std::nullopt},
      // SDL itself reports success here, on a driver that shows nothing.
      {"stale desktop", std::nullopt, test::UnusedXDisplay(), "tinweave-gone", std::nullopt},
      {"no font", "offscreen", std::nullopt, std::nullopt, dir / "missing.psf.gz"},
  };
  for (const Case& c : cases) {
    ScopedEnv video("SDL_VIDEODRIVER", c.video);
    ScopedEnv x11("DISPLAY", c.display);
    ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
    ScopedEnv font("TINWEAVE_FONT", c.font);
    EXPECT_FALSE(MakeGraphicsDisplay()->Installed()) << c.name;
  }
}

TEST_F(SdlDisplayTest, PresentSendsOnlyWhatChanged) {
  SdlDisplay display;
  ASSERT_TRUE(display.Installed());
  Painter& painter = display.Paint();
  painter.Desktop();
  painter.Frame(Rect{10, 5, 40, 10}, Surface::kDialog, 6, true);
  display.Present();
  SDL_Window* window = display.window();
  ASSERT_NE(window, nullptr);
  const View view = display.view();
  EXPECT_EQ(WindowPixel(window, view, 200, 160), Mapped(window, kLightGrey));

  // Scribble on the window where nothing will change, then change one small area.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  const Uint32 magenta = Mapped(window, kMagenta);
  std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + (view.offset_y + 10) * surface->pitch +
                  (view.offset_x + 10) * surface->format->BytesPerPixel,
              &magenta, surface->format->BytesPerPixel);
  painter.Text(12, 7, "Changed", TextKind::kPrompt);
  display.Present();
  EXPECT_EQ(WindowPixelAt(window, view.offset_x + 10, view.offset_y + 10), magenta)
      << "untouched outside the change";
  int dark = 0;
  for (int x = 96; x < 96 + 56; ++x)
    dark += WindowPixel(window, view, x, 7 * 24 + 10) == Mapped(window, kBlack);
  EXPECT_GT(dark, 0) << "the new text reached the window";

  // An exposed window is shown whole again.
  SDL_Event expose{};
  expose.type = SDL_WINDOWEVENT;
  expose.window.event = SDL_WINDOWEVENT_EXPOSED;
  expose.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&expose);
  RawInput in;
  display.Poll(in, 0);
  EXPECT_NE(WindowPixelAt(window, view.offset_x + 10, view.offset_y + 10), magenta);
}

// Resized or maximised, the window is filled at the screen's aspect ratio, the rest in
// the desktop's colours, and a click still lands on the cell under it.
TEST_F(SdlDisplayTest, LargerWindowIsFilledAtTheScreensAspectRatio) {
  SdlDisplay display;
  ASSERT_TRUE(display.Installed());
  SDL_Window* window = display.window();
  ASSERT_NE(window, nullptr);
  Painter& painter = display.Paint();
  painter.Desktop();
  painter.Frame(Rect{0, 1, 80, 19}, Surface::kWindow, 8, true);
  display.Present();
  SDL_SetWindowSize(window, 1400, 1000);
  RawInput in;
  while (display.Poll(in, 0)) {
  }
  const View view = display.view();
  EXPECT_EQ(view.width, 1333);
  EXPECT_EQ(view.height, 1000);
  EXPECT_EQ(view.offset_x, (1400 - 1333) / 2);
  EXPECT_EQ(view.offset_y, 0);
  // The frame's black edge is on the picture's first column, the bars are the desktop's.
  EXPECT_EQ(WindowPixelAt(window, view.offset_x, 500), Mapped(window, kBlack));
  EXPECT_EQ(WindowPixelAt(window, view.offset_x + view.width - 1, 500), Mapped(window, kBlack));
  for (int x : {0, view.offset_x - 1, view.offset_x + view.width, 1399}) {
    const Uint32 bar = WindowPixelAt(window, x, 500);
    EXPECT_TRUE(bar == Mapped(window, kCyan) || bar == Mapped(window, kBlue)) << x;
  }
  EXPECT_EQ(WindowPixel(window, view, 320, 240), Mapped(window, kWhite)) << "the window's face";
  // A click lands on the cell under it.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  // The middle of the window pixels that show the logical pixel.
  press.button.x = view.offset_x + (2 * (8 * 30 + 3) + 1) * 1333 / (2 * 640);
  press.button.y = view.offset_y + (2 * (24 * 12 + 5) + 1) * 1000 / (2 * 480);
  SDL_PushEvent(&press);
  ASSERT_TRUE(display.Poll(in, 100));
  EXPECT_EQ(in.type, RawInput::Type::kMouse);
  EXPECT_EQ(in.column, 30);
  EXPECT_EQ(in.row, 12);
  EXPECT_EQ(in.pixel_x, 8 * 30 + 3);
  EXPECT_EQ(in.pixel_y, 24 * 12 + 5);
}

// While the printer waits, the window still follows the desktop: a resize is fitted and
// shown before the wait ends; keys and clicks of that time go nowhere; a close is kept and
// ends the program afterwards.
TEST_F(SdlDisplayTest, WaitKeepsAnsweringTheWindowSystemButTakesNoInput) {
  SdlDisplay display;
  ASSERT_TRUE(display.Installed());
  RawInput in;
  while (display.Poll(in, 0)) {
  }
  SystemClock clock;
  clock.SetWaitService([&display] { display.ServiceWindowSystem(); });
  SDL_SetWindowSize(display.window(), 1400, 1000);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&key);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = press.button.y = 500;
  SDL_PushEvent(&press);
  SDL_Event close{};
  close.type = SDL_QUIT;
  SDL_PushEvent(&close);
  clock.Wait(100);

  EXPECT_EQ(display.view().width, 1333) << "the resize waited for the end of the wait";
  ASSERT_TRUE(display.Poll(in, 0));
  EXPECT_EQ(in.type, RawInput::Type::kInterrupt);
  EXPECT_FALSE(display.Poll(in, 0)) << "input of the wait came through";
}

TEST_F(SdlDisplayTest, ScreenshotIsWrittenAtEachPresentAndIsNotBlank) {
  TempDir dir;
  for (const char* name : {"frame.bmp", "frame.png"}) {
    const std::string path = dir / name;
    ScopedEnv shot("TINWEAVE_SCREENSHOT", path);
    SdlDisplay display;
    ASSERT_TRUE(display.Installed());
    Painter& painter = display.Paint();
    painter.Desktop();
    painter.Frame(Rect{20, 5, 60, 12}, Surface::kDialog, 6, true);
    painter.TitleBar(Rect{21, 5, 59, 5}, "Shot", true);
    EXPECT_FALSE(std::filesystem::exists(path));
    display.Present();
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    if (std::string(name).ends_with(".bmp")) {
      SDL_Surface* image = SDL_LoadBMP(path.c_str());
      ASSERT_NE(image, nullptr) << SDL_GetError();
      EXPECT_EQ(image->w, 640);
      EXPECT_EQ(image->h, 480);
      // The title bar is blue, the face grey: the picture is the frame, not a blank.
      const auto* row =
          static_cast<const std::uint8_t*>(image->pixels) + (5 * 24 + 12) * image->pitch;
      EXPECT_EQ(row[30 * 8], kBlue);
      const auto* face = static_cast<const std::uint8_t*>(image->pixels) + (9 * 24) * image->pitch;
      EXPECT_EQ(face[30 * 8], kLightGrey);
      SDL_FreeSurface(image);
    } else {
      const auto bytes = test::ReadBytes(path);
      ASSERT_GT(bytes.size(), 8u);
      EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
      EXPECT_LT(bytes.size(), 20000u) << "a 16-colour picture stays small";
    }
  }
}

TEST_F(SdlDisplayTest, BeepWithoutAnAudioDeviceIsSilentlyNothing) {
  ScopedEnv no_audio("SDL_AUDIODRIVER", "no-such-driver");
  SdlDisplay display;
  ASSERT_TRUE(display.Installed());
  for (int i = 0; i < 3; ++i) {
    display.Beep(800, 50);
    display.Beep(0, 50);
  }
  RawInput in;
  EXPECT_FALSE(display.Poll(in, 0));
}

}  // namespace
}  // namespace tw::kit::graphics
