// The program on its graphics display (SDL's offscreen driver, no desktop needed): it
// chooses the graphics display and its layout, keys and clicks typed into the window
// reach the right objects; and where no desktop exists at all it comes up in its text
// layout on the terminal without a word.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>

#include "app/startup.hpp"
#include "fake_clock.hpp"
#include "fake_printer_service.hpp"
#include "offscreen.hpp"
#include "pty_terminal.hpp"
#include "test_files.hpp"
#include "ui/interface_state.hpp"
#include "ui/kit/graphics/sdl_display.hpp"
#include "ui/kit/graphics_display.hpp"
#include "ui/kit/headless_display.hpp"
#include "ui/kit/window.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/main_window.hpp"

namespace tw::test {
namespace {

using kit::Rect;

// The real graphics display, with SDL events put in its queue once SDL is up and the
// frame of the front window noted each time the program asks for input.
class ScriptedGraphics final : public kit::Display {
 public:
  explicit ScriptedGraphics(std::vector<SDL_Event> script) : inner_(kit::MakeGraphicsDisplay()) {
    for (SDL_Event& e : script) SDL_PushEvent(&e);
  }
  bool Installed() const override { return inner_->Installed(); }
  bool Graphics() const override { return inner_->Graphics(); }
  int Columns() const override { return inner_->Columns(); }
  int Rows() const override { return inner_->Rows(); }
  kit::Painter& Paint() override { return inner_->Paint(); }
  void Present() override { inner_->Present(); }
  bool Poll(kit::RawInput& out, int timeout_ms) override {
    if (kit::WindowManager* windows = windows_ ? windows_() : nullptr; windows && windows->Front())
      fronts.push_back(windows->Front()->frame());
    return inner_->Poll(out, timeout_ms);
  }
  void Beep(int frequency_hz, int milliseconds) override {
    inner_->Beep(frequency_hz, milliseconds);
  }

  std::vector<Rect> fronts;
  // The window manager of the program that shows on this display, once there is one.
  std::function<kit::WindowManager*()> windows_;

 private:
  std::unique_ptr<kit::Display> inner_;
};

SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event TextInput(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
  return e;
}

SDL_Event Mouse(bool press, int pixel_x, int pixel_y) {
  SDL_Event e{};
  e.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = pixel_x;  // the offscreen window is not scaled: one window pixel a pixel
  e.button.y = pixel_y;
  return e;
}

class GraphicsStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::string(kDefaultFontPath)))
      GTEST_SKIP() << "console-data is not installed";
    WriteConfig(BuiltinConfig());
  }
  void WriteConfig(const ConfigRecord& config) {
    WriteBytes(dir / "tinweave.cfg", BytesOf(config));
  }
  // Starts the program with these SDL events waiting; false when it ended at start.
  bool Start(std::vector<SDL_Event> script) {
    program = std::make_unique<Program>(1, argv, platform, ui);
    script_ = std::move(script);
    return program->Start();
  }

  InterfaceState ui;
  ProgramState& state = ui.program;
  Offscreen offscreen;
  TempDir dir;
  ScopedEnv home{"TINWEAVE", dir.path() + "/"};
  FakeClock clock;
  FakePrinterService ports;
  ScriptedGraphics* graphics = nullptr;
  bool text_made = false;
  std::vector<SDL_Event> script_;
  Platform platform{[this] {
                      auto display = std::make_unique<ScriptedGraphics>(script_);
                      graphics = display.get();
                      graphics->windows_ = [this] {
                        return program ? program->windows() : nullptr;
                      };
                      return display;
                    },
                    [this] {
                      text_made = true;
                      return std::make_unique<kit::HeadlessDisplay>(80, 25, false);
                    },
                    clock, ports, stdout};
  const char* argv[2] = {"tinweave", nullptr};
  std::unique_ptr<Program> program;
};

TEST_F(GraphicsStartup, ChoosesTheGraphicsDisplayAndItsLayout) {
  ASSERT_TRUE(Start({}));
  EXPECT_FALSE(text_made);
  ASSERT_TRUE(program->display()->Graphics());
  ASSERT_NE(program->main_window(), nullptr);
  // 80 x 18 on the 80 x 20 screen: left (80 - 80) / 2, top (20 - 18) / 2.
  EXPECT_EQ(program->main_window()->frame(), (Rect{0, 1, 80, 19}));
}

TEST_F(GraphicsStartup, AKeyAndAClickReachTheirObjects) {
  // Alt+M opens the Mode menu (its text echo is dropped), "4" chooses LQ 10 CPI; then a
  // click on "Send Line Feed": column 5 + 5, row 16 of the screen, in pixels.
  ASSERT_TRUE(
      Start({KeyDown(SDLK_m, KMOD_LALT), TextInput("m"), KeyDown(SDLK_4), TextInput("4"),
             Mouse(true, 10 * 8 + 4, 16 * 24 + 12), Mouse(false, 10 * 8 + 4, 16 * 24 + 12)}));
  program->RunPending();
  const int mode = state.setup.mode;  // a packed field: read it by value
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(ports.bytes[0], (std::vector<std::uint8_t>{'\n', '\r'})) << "a line feed went to LPT1";
}

TEST_F(GraphicsStartup, MessageBoxTakesItsGraphicsSize) {
  ConfigRecord config = BuiltinConfig();
  SetFieldText(config.default_setup, "office");  // no such file: the warning comes
  WriteConfig(config);
  ASSERT_TRUE(Start({KeyDown(SDLK_RETURN)}));
  ASSERT_NE(graphics, nullptr);
  ASSERT_FALSE(graphics->fronts.empty());
  // The warning's four lines, the longest 56 characters: the graphics box is 56 + 4 wide
  // and n + 12 / n high with n = 4 + 2, centred on the 80 x 20 screen.
  EXPECT_EQ(graphics->fronts.front(), (Rect{10, 6, 70, 14}));
  EXPECT_EQ(program->main_window()->frame(), (Rect{0, 1, 80, 19}));
}

TEST(GraphicsFallBack, WithoutAnyDisplayTheProgramComesUpInTextLayoutSilently) {
  TempDir dir;
  std::filesystem::copy_file(TW_DEFAULT_CONFIG, dir / "tinweave.cfg");
  PtyTerminal terminal(80, 25);
  ASSERT_TRUE(terminal.Spawn(TW_TINWEAVE_BINARY, {},
                             {"TINWEAVE=" + dir.path() + "/", "DISPLAY=", "WAYLAND_DISPLAY=",
                              "SDL_VIDEODRIVER=", "TINWEAVE_LPT1=file:" + (dir / "lpt1")}));
  ASSERT_TRUE(terminal.WaitForText("Tinweave 3.0")) << terminal.Screen();
  ASSERT_TRUE(terminal.WaitForText("Initialize Printer and Exit")) << terminal.Screen();
  // The frame's last corner may come in a later read than the button row above it.
  ASSERT_TRUE(terminal.WaitForText("\u255D")) << terminal.Screen();
  EXPECT_EQ(terminal.Screen().find("Display adapter error"), std::string::npos);
  // 76 x 22 centred on 80 x 25: the double-line frame starts at column 2, row 1.
  EXPECT_EQ(terminal.CellAt(2, 1).text, "\u2554") << terminal.Screen();
  EXPECT_EQ(terminal.CellAt(78, 23).text, "\u255D") << terminal.Screen();
  terminal.Type("\x03");
  const auto status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(*status);
}

}  // namespace
}  // namespace tw::test
