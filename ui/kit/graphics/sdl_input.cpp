/*
 * Turns each SDL event into zero or more RawInput entries appended to a deque. Translate
 * dispatches on the event type. Key-down goes through Key, which resolves named keys with Lookup
 * and Modifiers, and text-input goes through Text, which converts UTF-8 to code page 437
 * characters. The two share drop_text_: a key-down with Alt or Ctrl that produced input sets it,
 * so the text-input event that follows is swallowed once. Mouse events share held_buttons_ and the
 * last reported cell, so motion is reported only as a drag from one cell to another; Place maps
 * window points to logical-screen pixels and cells through the current view.
 */
#include "ui/kit/graphics/sdl_input.hpp"

#include <algorithm>

#include "platform/cp437.hpp"

namespace tw::kit::graphics {

namespace {

struct KeyName {
  SDL_Keycode sym;
  Key key;
};

// SDL keycodes with a fixed meaning whatever the Num Lock state; both Enter keys give kEnter.
// Lookup searches this table before kKeypad.
constexpr KeyName kKeys[] = {
    {SDLK_RETURN, Key::kEnter},
    {SDLK_KP_ENTER, Key::kEnter},
    {SDLK_ESCAPE, Key::kEscape},
    {SDLK_TAB, Key::kTab},
    {SDLK_BACKSPACE, Key::kBackspace},
    {SDLK_DELETE, Key::kDelete},
    {SDLK_INSERT, Key::kInsert},
    {SDLK_LEFT, Key::kLeft},
    {SDLK_RIGHT, Key::kRight},
    {SDLK_UP, Key::kUp},
    {SDLK_DOWN, Key::kDown},
    {SDLK_HOME, Key::kHome},
    {SDLK_END, Key::kEnd},
    {SDLK_PAGEUP, Key::kPageUp},
    {SDLK_PAGEDOWN, Key::kPageDown},
    {SDLK_F1, Key::kF1},
    {SDLK_F2, Key::kF2},
    {SDLK_F3, Key::kF3},
    {SDLK_F4, Key::kF4},
    {SDLK_F5, Key::kF5},
    {SDLK_F6, Key::kF6},
    {SDLK_F7, Key::kF7},
    {SDLK_F8, Key::kF8},
    {SDLK_F9, Key::kF9},
    {SDLK_F10, Key::kF10},
    {SDLK_F11, Key::kF11},
    {SDLK_F12, Key::kF12},
};

// The keypad's second meaning while Num Lock is off.
constexpr KeyName kKeypad[] = {
    {SDLK_KP_8, Key::kUp},          {SDLK_KP_2, Key::kDown},     {SDLK_KP_4, Key::kLeft},
    {SDLK_KP_6, Key::kRight},       {SDLK_KP_7, Key::kHome},     {SDLK_KP_1, Key::kEnd},
    {SDLK_KP_9, Key::kPageUp},      {SDLK_KP_3, Key::kPageDown}, {SDLK_KP_0, Key::kInsert},
    {SDLK_KP_PERIOD, Key::kDelete},
};

// Returns the named key for a keycode, or kNone. kKeys is searched first, and the keypad table
// only when the Num Lock bit is clear in mod. With Num Lock on, keypad 8 therefore gives kNone
// here.
Key Lookup(SDL_Keycode sym, std::uint16_t mod) {
  for (const KeyName& k : kKeys)
    if (k.sym == sym) return k.key;
  if ((mod & KMOD_NUM) == 0)
    for (const KeyName& k : kKeypad)
      if (k.sym == sym) return k.key;
  return Key::kNone;
}

// Folds SDL's left/right modifier masks into the kit's three bits, so either Shift sets kShift;
// Num Lock, Caps Lock and the rest are dropped.
std::uint8_t Modifiers(std::uint16_t mod) {
  std::uint8_t bits = 0;
  if (mod & KMOD_SHIFT) bits |= kShift;
  if (mod & KMOD_CTRL) bits |= kCtrl;
  if (mod & KMOD_ALT) bits |= kAlt;
  return bits;
}

}  // namespace

void SdlInput::Translate(const SDL_Event& event, std::deque<RawInput>& out) {
  RawInput in;
  switch (event.type) {
    case SDL_QUIT:
      in.type = RawInput::Type::kInterrupt;
      out.push_back(in);
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        in.type = RawInput::Type::kInterrupt;
        out.push_back(in);
      }
      return;
    case SDL_KEYDOWN:
      Key(event.key, out);
      return;
    case SDL_TEXTINPUT:
      Text(event.text.text, out);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      // Touch-synthesised mouse events and buttons other than left, middle and right are ignored,
      // so held_buttons_ only ever holds bits 1 to 3.
      if (b.which == SDL_TOUCH_MOUSEID || b.button < SDL_BUTTON_LEFT || b.button > SDL_BUTTON_RIGHT)
        return;
      const bool press = event.type == SDL_MOUSEBUTTONDOWN;
      // One bit per SDL button number: left (1) gives 2, right (3) gives 8. It is updated before
      // Place, so a press off the screen still counts as held and later motion still reports
      // drags.
      const int mask = 1 << b.button;
      held_buttons_ = press ? (held_buttons_ | mask) : (held_buttons_ & ~mask);
      // A press outside the screen (on the margin of a larger window) hits nothing; a
      // release still reaches the object that took its press.
      if (!Place(b.x, b.y, in) && press) return;
      in.type = RawInput::Type::kMouse;
      in.action = press ? MouseAction::kPress : MouseAction::kRelease;
      in.button = b.button;  // SDL numbers left, middle, right as the kit does
      // Remembering the cell of the press or release makes the first motion report only once it
      // leaves that cell.
      last_move_column_ = in.column;
      last_move_row_ = in.row;
      out.push_back(in);
      return;
    }
    case SDL_MOUSEMOTION: {
      // Only drags matter to the kit, and only from one cell to the next.
      if (held_buttons_ == 0 || event.motion.which == SDL_TOUCH_MOUSEID) return;
      // Place's result is ignored here: a drag that leaves the screen is still reported, with the
      // position Place wrote.
      Place(event.motion.x, event.motion.y, in);
      // With 8-pixel cells, moving from x=10 to x=14 stays in column 1 and is dropped.
      if (in.column == last_move_column_ && in.row == last_move_row_) return;
      last_move_column_ = in.column;
      last_move_row_ = in.row;
      in.type = RawInput::Type::kMouse;
      in.action = MouseAction::kMove;
      out.push_back(in);
      return;
    }
    case SDL_MOUSEWHEEL: {
      const SDL_MouseWheelEvent& w = event.wheel;
      int y = w.y;
      // Negating y for flipped scrolling makes a positive y mean the same physical direction
      // either way. A zero y (a purely sideways scroll) and a point off the screen produce
      // nothing.
      if (w.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      if (y == 0 || !Place(w.mouseX, w.mouseY, in)) return;
      in.type = RawInput::Type::kMouse;
      in.action = y > 0 ? MouseAction::kWheelUp : MouseAction::kWheelDown;
      out.push_back(in);
      return;
    }
    default:
      return;
  }
}

// Named keys always produce a key input, with Shift+Tab turned into kBackTab. Other keys produce
// input only with Alt or Ctrl held and a keycode in printable ASCII 0x20..0x7E. In that case
// drop_text_ is set so that the matching text event is dropped.
void SdlInput::Key(const SDL_KeyboardEvent& key, std::deque<RawInput>& out) {
  const SDL_Keycode sym = key.keysym.sym;
  const std::uint16_t mod = key.keysym.mod;
  RawInput in;
  in.type = RawInput::Type::kKey;
  in.modifiers = Modifiers(mod);
  const bool alt_or_ctrl = (mod & (KMOD_ALT | KMOD_CTRL)) != 0;
  // Cleared on every key-down, so a flag left by an earlier Alt or Ctrl key whose text never came
  // cannot swallow this key's text.
  drop_text_ = false;

  in.key = Lookup(sym, mod);
  if (in.key == Key::kTab && (mod & KMOD_SHIFT)) in.key = Key::kBackTab;
  if (in.key != Key::kNone) {
    out.push_back(in);
    return;
  }
  // Plain characters come as text; with Alt or Ctrl the key itself is the input.
  if (!alt_or_ctrl || sym < 0x20 || sym > 0x7E) return;
  drop_text_ = true;
  // Ctrl+C gives an interrupt instead of a character, the same input as the window's close box.
  if ((mod & KMOD_CTRL) && (sym == 'c' || sym == 'C')) {
    out.push_back(RawInput{RawInput::Type::kInterrupt});
    return;
  }
  in.key = Key::kChar;
  // This is the keycode itself: Alt+A gives 'a', because SDL's keycodes for letters are lower
  // case.
  in.ch = static_cast<std::uint8_t>(sym);
  out.push_back(in);
}

// Produces one kChar input per code page 437 character converted from the UTF-8. A pending
// drop_text_ discards exactly one whole text event and clears the flag.
void SdlInput::Text(const char* utf8, std::deque<RawInput>& out) {
  if (drop_text_) {
    drop_text_ = false;
    return;
  }
  for (char ch : Utf8ToCp437(utf8)) {
    RawInput in;
    in.type = RawInput::Type::kKey;
    in.key = Key::kChar;
    in.ch = static_cast<std::uint8_t>(ch);
    out.push_back(in);
  }
}

// Scales the point from SDL window points to window pixels by pixels_per_point, then ScreenPixelAt
// maps it through the view to a logical-screen pixel. The cell is the pixel divided by the cell
// size: pixel 100,40 with 8x16 cells gives column 12, row 2. The cell is written even when the
// point is outside.
bool SdlInput::Place(int x, int y, RawInput& in) const {
  const int window_x = static_cast<int>(static_cast<float>(x) * view_.pixels_per_point);
  const int window_y = static_cast<int>(static_cast<float>(y) * view_.pixels_per_point);
  const bool inside = ScreenPixelAt(view_, metrics_.ScreenWidth(), metrics_.ScreenHeight(),
                                    window_x, window_y, in.pixel_x, in.pixel_y);
  in.column = in.pixel_x / metrics_.cell_width;
  in.row = in.pixel_y / metrics_.cell_height;
  return inside;
}

}  // namespace tw::kit::graphics
