/*
 * Turns what ncurses reads into RawInput by table lookup: fixed key codes, then function keys by
 * bank, then terminfo's extended key names, and mouse button states by mask. A function that finds
 * a match resets out before filling it, so nothing of an earlier event is left behind; one that
 * finds none returns false without touching out. MouseMask is built from the same table FromMouse
 * reads, so ncurses is asked only for the reports that can be translated.
 */
#include "ui/kit/terminal/terminal_keys.hpp"

#include <array>
#include <string_view>

#include "platform/cp437.hpp"

namespace tw::kit::terminal_keys {
namespace {

struct KeyCode {
  int code;
  Key key;
  std::uint8_t modifiers;
};

// Keys ncurses decodes itself, plain or with Shift; the array size must equal the number of
// entries.
constexpr std::array<KeyCode, 23> kKeyCodes = {{
    {KEY_ENTER, Key::kEnter, 0},
    {KEY_BTAB, Key::kBackTab, 0},
    {KEY_BACKSPACE, Key::kBackspace, 0},
    {KEY_DC, Key::kDelete, 0},
    {KEY_IC, Key::kInsert, 0},
    {KEY_LEFT, Key::kLeft, 0},
    {KEY_RIGHT, Key::kRight, 0},
    {KEY_UP, Key::kUp, 0},
    {KEY_DOWN, Key::kDown, 0},
    {KEY_HOME, Key::kHome, 0},
    {KEY_END, Key::kEnd, 0},
    {KEY_PPAGE, Key::kPageUp, 0},
    {KEY_NPAGE, Key::kPageDown, 0},
    {KEY_SLEFT, Key::kLeft, kShift},
    {KEY_SRIGHT, Key::kRight, kShift},
    {KEY_SR, Key::kUp, kShift},
    {KEY_SF, Key::kDown, kShift},
    {KEY_SHOME, Key::kHome, kShift},
    {KEY_SEND, Key::kEnd, kShift},
    {KEY_SDC, Key::kDelete, kShift},
    {KEY_SIC, Key::kInsert, kShift},
    {KEY_SPREVIOUS, Key::kPageUp, kShift},
    {KEY_SNEXT, Key::kPageDown, kShift},
}};

// Modified cursor keys that xterm-like terminals send and terminfo names by a prefix
// and the xterm modifier digit (2 Shift, 3 Alt, 5 Ctrl, and their sums).
struct NamedKey {
  std::string_view prefix;
  Key key;
};

constexpr std::array<NamedKey, 10> kNamedKeys = {{
    {"kUP", Key::kUp},
    {"kDN", Key::kDown},
    {"kLFT", Key::kLeft},
    {"kRIT", Key::kRight},
    {"kHOM", Key::kHome},
    {"kEND", Key::kEnd},
    {"kPRV", Key::kPageUp},
    {"kNXT", Key::kPageDown},
    {"kDC", Key::kDelete},
    {"kIC", Key::kInsert},
}};

// Function keys beyond F12 are F1-F12 again with modifiers, twelve at a time.
constexpr std::array<std::uint8_t, 5> kFunctionKeyBanks = {0, kShift, kCtrl, kShift | kCtrl, kAlt};

void SetKey(RawInput& out, Key key, std::uint8_t modifiers) {
  out = RawInput{};
  out.type = RawInput::Type::kKey;
  out.key = key;
  out.modifiers = modifiers;
}

// Worked: digit 6 gives bits 5, which is Shift and Ctrl; digit 8 gives 7, which is all three.
std::uint8_t XtermModifiers(int digit) {
  const int bits = digit - 1;
  std::uint8_t modifiers = 0;
  if (bits & 1) modifiers |= kShift;
  if (bits & 2) modifiers |= kAlt;
  if (bits & 4) modifiers |= kCtrl;
  return modifiers;
}

// A name matches only if it is a prefix plus exactly one character, so kUP5 gives Up with Ctrl. A
// known prefix followed by a digit outside 2-8 ends the search with false instead of trying the
// other entries.
bool FromKeyName(int code, RawInput& out) {
  const char* name = keyname(code);
  if (name == nullptr) return false;
  const std::string_view text(name);
  for (const NamedKey& named : kNamedKeys) {
    if (text.size() != named.prefix.size() + 1 || !text.starts_with(named.prefix)) continue;
    const char digit = text.back();
    if (digit < '2' || digit > '8') return false;
    SetKey(out, named.key, XtermModifiers(digit - '0'));
    return true;
  }
  return false;
}

}  // namespace

bool FromChar(wint_t ch, RawInput& out) {
  switch (ch) {
    case '\r':
    case '\n':
      SetKey(out, Key::kEnter, 0);
      return true;
    case 27:
      SetKey(out, Key::kEscape, 0);
      return true;
    case '\t':
      SetKey(out, Key::kTab, 0);
      return true;
    case 8:
    case 127:
      SetKey(out, Key::kBackspace, 0);
      return true;
    case 3:  // Ctrl+C when the terminal does not turn it into SIGINT
      out = RawInput{};
      out.type = RawInput::Type::kInterrupt;
      return true;
    default:
      break;
  }
  // Control codes 1-26 not taken above are Ctrl+letter: 1 is 'a' and 26 is 'z'. Codes 3, 8, 9, 10
  // and 13 are handled first, so Ctrl+C, H, I, J and M never arrive here.
  if (ch >= 1 && ch <= 26) {
    SetKey(out, Key::kChar, kCtrl);
    out.ch = static_cast<std::uint8_t>('a' + ch - 1);
    return true;
  }
  // Everything else, 0 included, goes through UnicodeToCp437; with no code page 437 byte the
  // answer is false.
  const auto byte = UnicodeToCp437(static_cast<char32_t>(ch));
  if (!byte) return false;
  SetKey(out, Key::kChar, 0);
  out.ch = *byte;
  return true;
}

bool FromKeyCode(int code, RawInput& out) {
  for (const KeyCode& entry : kKeyCodes) {
    if (entry.code != code) continue;
    SetKey(out, entry.key, entry.modifiers);
    return true;
  }
  // Worked: KEY_F(1)+13 is bank 1, key 1, which is Shift+F2. Codes KEY_F(1) to KEY_F(60) are
  // covered, twelve for each bank.
  const int function = code - KEY_F(1);
  if (function >= 0 && function < static_cast<int>(12 * kFunctionKeyBanks.size())) {
    SetKey(out, static_cast<Key>(static_cast<int>(Key::kF1) + function % 12),
           kFunctionKeyBanks[static_cast<std::size_t>(function / 12)]);
    return true;
  }
  // Codes above KEY_MAX are terminfo's extended keys, which are known only by their name.
  if (code > KEY_MAX) return FromKeyName(code, out);
  return false;
}

namespace {

struct MouseReport {
  mmask_t mask;
  MouseAction action;
  std::uint8_t button;
};

// The first mask set in bstate wins, in table order, so a report that holds several events gives
// only one.
constexpr std::array<MouseReport, 8> kMouseReports = {{
    {BUTTON1_PRESSED, MouseAction::kPress, 1},
    {BUTTON1_RELEASED, MouseAction::kRelease, 1},
    {BUTTON2_PRESSED, MouseAction::kPress, 2},
    {BUTTON2_RELEASED, MouseAction::kRelease, 2},
    {BUTTON3_PRESSED, MouseAction::kPress, 3},
    {BUTTON3_RELEASED, MouseAction::kRelease, 3},
    {BUTTON4_PRESSED, MouseAction::kWheelUp, 0},
    {BUTTON5_PRESSED, MouseAction::kWheelDown, 0},
}};

}  // namespace

bool FromMouse(const MEVENT& event, RawInput& out) {
  for (const MouseReport& report : kMouseReports) {
    if ((event.bstate & report.mask) == 0) continue;
    out = RawInput{};
    out.type = RawInput::Type::kMouse;
    out.action = report.action;
    out.button = report.button;
    out.column = event.x;
    out.row = event.y;
    if (event.bstate & BUTTON_SHIFT) out.modifiers |= kShift;
    if (event.bstate & BUTTON_CTRL) out.modifiers |= kCtrl;
    if (event.bstate & BUTTON_ALT) out.modifiers |= kAlt;
    return true;
  }
  return false;
}

// Built from the same table as FromMouse, so every report ncurses sends can be translated.
mmask_t MouseMask() {
  mmask_t mask = 0;
  for (const MouseReport& report : kMouseReports) mask |= report.mask;
  return mask;
}

}  // namespace tw::kit::terminal_keys
