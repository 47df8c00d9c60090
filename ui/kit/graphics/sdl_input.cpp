#include "ui/kit/graphics/sdl_input.hpp"

#include <algorithm>

#include "platform/cp437.hpp"

namespace tw::kit::graphics {

namespace {

struct KeyName {
  SDL_Keycode sym;
  Key key;
};

constexpr KeyName kKeys[] = {
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_TAB, Key::Tab},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_INSERT, Key::Insert},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},
    {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},
    {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},
    {SDLK_F8, Key::F8},
    {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},
    {SDLK_F11, Key::F11},
    {SDLK_F12, Key::F12},
};

// The keypad's second meaning while Num Lock is off.
constexpr KeyName kKeypad[] = {
    {SDLK_KP_8, Key::Up},          {SDLK_KP_2, Key::Down},     {SDLK_KP_4, Key::Left},
    {SDLK_KP_6, Key::Right},       {SDLK_KP_7, Key::Home},     {SDLK_KP_1, Key::End},
    {SDLK_KP_9, Key::PageUp},      {SDLK_KP_3, Key::PageDown}, {SDLK_KP_0, Key::Insert},
    {SDLK_KP_PERIOD, Key::Delete},
};

Key Lookup(SDL_Keycode sym, std::uint16_t mod) {
  for (const KeyName& k : kKeys)
    if (k.sym == sym) return k.key;
  if ((mod & KMOD_NUM) == 0)
    for (const KeyName& k : kKeypad)
      if (k.sym == sym) return k.key;
  return Key::None;
}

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
      in.type = RawInput::Type::Interrupt;
      out.push_back(in);
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        in.type = RawInput::Type::Interrupt;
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
      if (b.which == SDL_TOUCH_MOUSEID || b.button < SDL_BUTTON_LEFT || b.button > SDL_BUTTON_RIGHT)
        return;
      const bool press = event.type == SDL_MOUSEBUTTONDOWN;
      const int mask = 1 << b.button;
      held_buttons_ = press ? (held_buttons_ | mask) : (held_buttons_ & ~mask);
      // A press outside the screen (on the margin of a larger window) hits nothing; a
      // release still reaches the object that took its press.
      if (!Place(b.x, b.y, in) && press) return;
      in.type = RawInput::Type::Mouse;
      in.action = press ? MouseAction::Press : MouseAction::Release;
      in.button = b.button;  // SDL numbers left, middle, right as the kit does
      last_move_column_ = in.column;
      last_move_row_ = in.row;
      out.push_back(in);
      return;
    }
    case SDL_MOUSEMOTION: {
      // Only drags matter to the kit, and only from one cell to the next.
      if (held_buttons_ == 0 || event.motion.which == SDL_TOUCH_MOUSEID) return;
      Place(event.motion.x, event.motion.y, in);
      if (in.column == last_move_column_ && in.row == last_move_row_) return;
      last_move_column_ = in.column;
      last_move_row_ = in.row;
      in.type = RawInput::Type::Mouse;
      in.action = MouseAction::Move;
      out.push_back(in);
      return;
    }
    case SDL_MOUSEWHEEL: {
      const SDL_MouseWheelEvent& w = event.wheel;
      int y = w.y;
      if (w.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      if (y == 0 || !Place(w.mouseX, w.mouseY, in)) return;
      in.type = RawInput::Type::Mouse;
      in.action = y > 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
      out.push_back(in);
      return;
    }
    default:
      return;
  }
}

void SdlInput::Key(const SDL_KeyboardEvent& key, std::deque<RawInput>& out) {
  const SDL_Keycode sym = key.keysym.sym;
  const std::uint16_t mod = key.keysym.mod;
  RawInput in;
  in.type = RawInput::Type::Key;
  in.modifiers = Modifiers(mod);
  const bool alt_or_ctrl = (mod & (KMOD_ALT | KMOD_CTRL)) != 0;
  drop_text_ = false;

  in.key = Lookup(sym, mod);
  if (in.key == Key::Tab && (mod & KMOD_SHIFT)) in.key = Key::BackTab;
  if (in.key != Key::None) {
    out.push_back(in);
    return;
  }
  // Plain characters come as text; with Alt or Ctrl the key itself is the input.
  if (!alt_or_ctrl || sym < 0x20 || sym > 0x7E) return;
  drop_text_ = true;
  if ((mod & KMOD_CTRL) && (sym == 'c' || sym == 'C')) {
    out.push_back(RawInput{RawInput::Type::Interrupt});
    return;
  }
  in.key = Key::Char;
  in.ch = static_cast<std::uint8_t>(sym);
  out.push_back(in);
}

void SdlInput::Text(const char* utf8, std::deque<RawInput>& out) {
  if (drop_text_) {
    drop_text_ = false;
    return;
  }
  for (char ch : Utf8ToCp437(utf8)) {
    RawInput in;
    in.type = RawInput::Type::Key;
    in.key = Key::Char;
    in.ch = static_cast<std::uint8_t>(ch);
    out.push_back(in);
  }
}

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
