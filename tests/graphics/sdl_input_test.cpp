// SDL's events turned into the kit's raw input: keys and modifiers, typed text (without
// the echo of an Alt or Ctrl key), the window's close box, and the mouse through a
// scaled view, in cells and in pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "ui/kit/graphics/sdl_input.hpp"

namespace tw::kit::graphics {
namespace {

// Builds a key press the way SDL reports it. The modifier defaults to none, so a plain key can be
// told from an Alt or Ctrl one.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

// Copies at most one byte less than the event's text buffer. The zero-initialised event leaves
// that final byte zero, so the text is always terminated.
SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

SDL_Event Button(bool press, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The held-button mask is set, yet the drag test shows that motion before any press still gives
// nothing: only motion after a press fed through this input reports a move.
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = SDL_BUTTON_LMASK;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  // Cells are 8 pixels wide and 24 high. With the default view a window pixel is a screen pixel,
  // so x 20 is column 2 and y 30 is row 1.
  SdlInputTest() : input(CellMetrics{8, 24}) {}
  // Every event goes through the same input in order, so state carried from one event to the next
  // holds within one call and across calls. The dropped echo of an Alt key is such state.
  std::deque<RawInput> Feed(std::initializer_list<SDL_Event> events) {
    std::deque<RawInput> out;
    for (const SDL_Event& e : events) input.Translate(e, out);
    return out;
  }
  SdlInput input;
};

TEST_F(SdlInputTest, KeysAndTheirModifiers) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    Key key;
    std::uint8_t modifiers;
  };
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, Key::kEnter, 0},
      {SDLK_KP_ENTER, KMOD_NONE, Key::kEnter, 0},
      {SDLK_ESCAPE, KMOD_NONE, Key::kEscape, 0},
      {SDLK_TAB, KMOD_NONE, Key::kTab, 0},
      {SDLK_TAB, KMOD_LSHIFT, Key::kBackTab, kShift},
      {SDLK_F10, KMOD_NONE, Key::kF10, 0},
      {SDLK_PAGEDOWN, KMOD_NONE, Key::kPageDown, 0},
      {SDLK_LEFT, KMOD_RCTRL, Key::kLeft, kCtrl},
      {SDLK_BACKSPACE, KMOD_NONE, Key::kBackspace, 0},
      {SDLK_DELETE, KMOD_NONE, Key::kDelete, 0},
      {SDLK_KP_8, KMOD_NONE, Key::kUp, 0},  // Num Lock off: the keypad moves
  };
  for (const Case& c : cases) {
    const auto out = Feed({KeyDown(c.sym, c.mod)});
    ASSERT_EQ(out.size(), 1u) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(out[0].type, RawInput::Type::kKey);
    EXPECT_EQ(out[0].key, c.key) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(out[0].modifiers, c.modifiers) << SDL_GetKeyName(c.sym);
  }
  // With Num Lock on the keypad types digits, which come as text.
  EXPECT_TRUE(Feed({KeyDown(SDLK_KP_8, KMOD_NUM)}).empty());
}

TEST_F(SdlInputTest, TypedTextComesFromTextEventsInCodePage437) {
  // A bare key-down gives nothing: only text events type characters, converted to code page 437,
  // where é is 0x82 and the full block 0xDB. The euro has no form there and is dropped, leaving
  // three inputs.
  const auto out = Feed({KeyDown(SDLK_a), Text("a"), KeyDown(SDLK_e), Text("\xC3\xA9"),  // é
                         Text("\xE2\x96\x88"),    // full block
                         Text("\xE2\x82\xAC")});  // euro: no code page 437 form
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].key, Key::kChar);
  EXPECT_EQ(out[0].ch, 'a');
  EXPECT_EQ(out[1].ch, 0x82);
  EXPECT_EQ(out[2].ch, 0xDB);
}

TEST_F(SdlInputTest, AltOrCtrlKeyIsTheInputAndItsTextIsDropped) {
  // The Alt key-down itself is the input, and the text SDL sends after it is dropped. The plain x
  // key-down gives nothing, and its text gives x with no modifiers.
  const auto out = Feed({KeyDown(SDLK_f, KMOD_LALT), Text("f"), KeyDown(SDLK_x), Text("x")});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].key, Key::kChar);
  EXPECT_EQ(out[0].ch, 'f');
  EXPECT_EQ(out[0].modifiers, kAlt);
  EXPECT_EQ(out[1].ch, 'x');
  EXPECT_EQ(out[1].modifiers, 0);
}

TEST_F(SdlInputTest, AltKeyWithoutTextDoesNotSwallowTheNextCharacter) {
  // Some desktops send no text for Alt+letter: the next key's text must still count.
  const auto out = Feed({KeyDown(SDLK_m, KMOD_RALT), KeyDown(SDLK_4), Text("4")});
  // Two inputs: the plain key-down of 4 between them must end the wait for the Alt key's echo, or
  // the 4 would be taken for it.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].modifiers, kAlt);
  EXPECT_EQ(out[1].ch, '4');
}

TEST_F(SdlInputTest, CtrlCAndTheCloseBoxLeaveTheProgram) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Ctrl+C, the window's close event and SDL's quit each give an interrupt, and the c text after
  // Ctrl+C is dropped, leaving three.
  const auto out = Feed({KeyDown(SDLK_c, KMOD_LCTRL), Text("c"), close, quit});
  ASSERT_EQ(out.size(), 3u);
  for (const RawInput& in : out) EXPECT_EQ(in.type, RawInput::Type::kInterrupt);
}

TEST_F(SdlInputTest, MouseLandsOnCellsThroughAScaledView) {
  // Twice the size, the screen 16 pixels in from the left and 8 down.
  input.SetView(View{.offset_x = 16, .offset_y = 8, .width = 1280, .height = 960, .whole = 2});
  // Traced: x 186 minus offset 16 is 170, halved by the scale of 2 to pixel 85, which is column
  // 85/8 = 10. y 802 minus 8 is 794, halved to 397, which is row 397/24 = 16.
  const auto out = Feed({Button(true, 16 + 2 * 85, 8 + 2 * 397),
                         Button(false, 16 + 2 * 85, 8 + 2 * 397, SDL_BUTTON_LEFT)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, RawInput::Type::kMouse);
  EXPECT_EQ(out[0].action, MouseAction::kPress);
  EXPECT_EQ(out[0].button, 1);
  EXPECT_EQ(out[0].pixel_x, 85);
  EXPECT_EQ(out[0].pixel_y, 397);
  EXPECT_EQ(out[0].column, 10);
  EXPECT_EQ(out[0].row, 16);
  EXPECT_EQ(out[1].action, MouseAction::kRelease);
  // A HiDPI window counts in points: two pixels a point.
  input.SetView(View{.width = 1280, .height = 960, .whole = 2, .pixels_per_point = 2.0f});
  // Point 85 at 2 pixels a point is pixel 170, and dividing by the scale of 2 gives pixel 85
  // again. SDL's right button is button 3.
  const auto hidpi = Feed({Button(true, 85, 397, SDL_BUTTON_RIGHT)});
  ASSERT_EQ(hidpi.size(), 1u);
  EXPECT_EQ(hidpi[0].pixel_x, 85);
  EXPECT_EQ(hidpi[0].button, 3);
}

TEST_F(SdlInputTest, PressOnTheMarginIsNothingButItsReleaseStillCounts) {
  input.SetView(View{.offset_x = 100, .width = 640, .height = 480});
  // x 50 lies in the 100-pixel margin left of the screen, so the press is dropped.
  EXPECT_TRUE(Feed({Button(true, 50, 10)}).empty());
  // The press at 150 is pixel 50 inside the screen. The release over the margin is still reported,
  // its x clamped to 0.
  const auto out = Feed({Button(true, 150, 10), Button(false, 50, 10)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].action, MouseAction::kRelease);
  EXPECT_EQ(out[1].pixel_x, 0) << "held to the screen's edge";
}

TEST_F(SdlInputTest, DragsReportEachNewCellAndWheelScrolls) {
  EXPECT_TRUE(Feed({Motion(10, 10)}).empty()) << "no button held";
  // The press at 10,10 is column 1, row 0. Motion to 12,12 stays in that cell and gives nothing,
  // 20,12 enters column 2 and 21,30 enters row 1, so the output is the press plus two moves.
  const auto out = Feed({Button(true, 10, 10), Motion(12, 12), Motion(20, 12), Motion(21, 30)});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1].action, MouseAction::kMove);
  EXPECT_EQ(out[1].column, 2);
  EXPECT_EQ(out[2].row, 1);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;
  wheel.wheel.mouseX = 100;
  wheel.wheel.mouseY = 100;
  // A wheel y of -1 scrolls down, placed at the mouse's 100,100: column 100/8 = 12, row 100/24 =
  // 4.
  const auto scroll = Feed({wheel});
  ASSERT_EQ(scroll.size(), 1u);
  EXPECT_EQ(scroll[0].action, MouseAction::kWheelDown);
  EXPECT_EQ(scroll[0].column, 12);
  EXPECT_EQ(scroll[0].row, 4);
}

}  // namespace
}  // namespace tw::kit::graphics
