// The desktop window in a real X server (run under xvfb-run, which has no window manager
// and no sound card): a main window titled after the open file, not a dialog of the root
// window, and the desktop's bell for the beep when no audio device opens.
#include <poll.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "state_test.hpp"
#include "ui/kit/graphics/sdl_display.hpp"

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
// clang-format off
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on

namespace tw::kit::graphics {
namespace {

using test::ScopedEnv;

class X11WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::string(kDefaultFontPath)))
      GTEST_SKIP() << "console-data is not installed";
    x_ = XOpenDisplay(nullptr);
    if (x_ == nullptr) GTEST_SKIP() << "no X server (run under xvfb-run)";
  }
  void TearDown() override {
    if (x_ != nullptr) XCloseDisplay(x_);
  }
  static ::Window XWindowOf(SdlDisplay& display) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(display.window(), &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
      return 0;
    return info.info.x11.window;
  }
  // The window's title as window managers read it.
  std::string NetTitle(::Window window) {
    XSync(x_, False);
    const Atom name = XInternAtom(x_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(x_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(x_, window, name, 0, 1024, False, utf8, &type, &format, &items, &left,
                           &data) == Success &&
        data != nullptr) {
      title.assign(reinterpret_cast<const char*>(data), items);
      XFree(data);
    }
    return title;
  }
  // SDL speaks to the server on a connection of its own, so its last request may not have
  // been read yet when ours has: wait (a while at most) for the title to arrive.
  std::string TitleOnceItIs(::Window window, const std::string& expected) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string title = NetTitle(window);
    while (title != expected && std::chrono::steady_clock::now() < until) {
      poll(nullptr, 0, 10);
      title = NetTitle(window);
    }
    return title;
  }

  ScopedEnv video_{"SDL_VIDEODRIVER", "x11"};
  ScopedEnv audio_{"SDL_AUDIODRIVER", "no-such-driver"};  // as a machine without a sound card
  ScopedEnv font_{"TINWEAVE_FONT", std::nullopt};
  ScopedEnv shots_{"TINWEAVE_SCREENSHOT", std::nullopt};
  ::Display* x_ = nullptr;
};

TEST_F(X11WindowTest, WindowIsAMainWindowTitledAfterTheOpenFile) {
  SdlDisplay display;
  ASSERT_TRUE(display.Installed());
  const ::Window window = XWindowOf(display);
  ASSERT_NE(window, 0u);
  XSync(x_, False);
  ::Window owner = 0;
  EXPECT_EQ(XGetTransientForHint(x_, window, &owner), 0) << "transient for window " << owner;

  struct Case {
    const char* file;  // code page 437
    const char* title;
  };
  const Case cases[] = {
      {"", "Tinweave"},
      {"office", "office - Tinweave"},
      {"caf\x82", "caf\xC3\xA9 - Tinweave"},
      {"", "Tinweave"},
  };
  EXPECT_EQ(TitleOnceItIs(window, "Tinweave"), "Tinweave") << "before any file";
  for (const Case& c : cases) {
    display.SetDocumentName(c.file);
    EXPECT_EQ(TitleOnceItIs(window, c.title), c.title) << c.file;
  }
}

TEST_F(X11WindowTest, WithoutASoundCardTheBeepRingsTheDesktopBellOnce) {
  int opcode = 0, events = 0, errors = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  ASSERT_TRUE(XkbQueryExtension(x_, &opcode, &events, &errors, &major, &minor));
  ASSERT_TRUE(XkbSelectEvents(x_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask));
  XSync(x_, False);
  SdlDisplay display;
  ASSERT_TRUE(display.Installed());
  // A message box's beep: three tones, a pause after each.
  for (int i = 0; i < 3; ++i) {
    display.Beep(800, 50);
    display.Beep(0, 50);
  }
  // Bells heard within half a second.
  int bells = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < until) {
    while (XPending(x_) > 0) {
      XEvent event;
      XNextEvent(x_, &event);
      if (event.type == events &&
          reinterpret_cast<const XkbAnyEvent*>(&event)->xkb_type == XkbBellNotify)
        ++bells;
    }
    pollfd fd{ConnectionNumber(x_), POLLIN, 0};
    poll(&fd, 1, 20);
  }
  EXPECT_EQ(bells, 1);
}

}  // namespace
}  // namespace tw::kit::graphics
