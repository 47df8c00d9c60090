/*
 * Holds one fixed look per role and turns it into the CellLook values the frame writer uses, once
 * Install has decided whether colour can be used. With colour, fg and bg are used, and the bright
 * flag becomes colours 8-15 or, on an eight-colour terminal, bold. Without colour only the mono
 * attributes count, and both colours stay -1, the terminal's own. Install must run before Looks,
 * or every role comes out monochrome.
 */
#include "ui/kit/terminal/terminal_palette.hpp"

#include <array>
#include <cstdlib>

#include <curses.h>

namespace tw::kit {
namespace {

struct RoleLook {
  short fg;
  short bg;
  // Used only in colour mode, like fg and bg; mono is used only without colour.
  bool bright;  // the high-intensity form of fg
  attr_t mono;  // the look without colours
};

// Without colours, hotkeys stand out by being both bold and underlined.
constexpr attr_t kHot = A_BOLD | A_UNDERLINE;

// In the order of Role.
constexpr std::array<RoleLook, static_cast<std::size_t>(Role::kCount)> kLooks = {{
    {COLOR_CYAN, COLOR_BLUE, false, A_NORMAL},               // Desktop
    {COLOR_BLACK, COLOR_WHITE, false, A_NORMAL},             // Window
    {COLOR_WHITE, COLOR_WHITE, true, A_BOLD},                // WindowFrame
    {COLOR_BLACK, COLOR_CYAN, false, A_NORMAL},              // Dialog
    {COLOR_WHITE, COLOR_CYAN, true, A_BOLD},                 // DialogFrame
    {COLOR_WHITE, COLOR_RED, true, A_BOLD | A_REVERSE},      // Notice
    {COLOR_WHITE, COLOR_BLUE, true, A_REVERSE},              // Title
    {COLOR_WHITE, COLOR_BLACK, false, A_NORMAL},             // TitleInactive
    {COLOR_BLACK, COLOR_WHITE, false, A_REVERSE},            // MenuBar
    {COLOR_RED, COLOR_WHITE, false, A_REVERSE | kHot},       // MenuBarHotkey
    {COLOR_WHITE, COLOR_BLACK, true, A_NORMAL},              // MenuBarSelected
    {COLOR_BLACK, COLOR_WHITE, false, A_REVERSE},            // Menu
    {COLOR_RED, COLOR_WHITE, false, A_REVERSE | kHot},       // MenuHotkey
    {COLOR_WHITE, COLOR_BLACK, true, A_NORMAL},              // MenuSelected
    {COLOR_YELLOW, COLOR_BLACK, true, kHot},                 // MenuSelectedHotkey
    {COLOR_BLACK, COLOR_WHITE, false, A_NORMAL},             // Prompt
    {COLOR_BLACK, COLOR_WHITE, false, A_NORMAL},             // Text
    {COLOR_WHITE, COLOR_BLUE, true, A_UNDERLINE},            // Field
    {COLOR_YELLOW, COLOR_BLUE, true, A_UNDERLINE | A_BOLD},  // FieldFocused
    {COLOR_BLUE, COLOR_WHITE, false, A_REVERSE},             // FieldMarked
    {COLOR_BLACK, COLOR_GREEN, false, A_REVERSE},            // Button
    {COLOR_YELLOW, COLOR_GREEN, true, A_REVERSE | kHot},     // ButtonHotkey
    {COLOR_WHITE, COLOR_GREEN, true, A_REVERSE | A_BOLD},    // ButtonFocused
    {COLOR_YELLOW, COLOR_GREEN, true, A_REVERSE | kHot},     // ButtonFocusedHotkey
    {COLOR_WHITE, COLOR_BLACK, false, A_NORMAL},             // ButtonPressed
    {COLOR_BLACK, COLOR_WHITE, false, A_NORMAL},             // List
    {COLOR_BLACK, COLOR_CYAN, false, A_UNDERLINE},           // ListCurrent
    {COLOR_WHITE, COLOR_BLUE, true, A_REVERSE},              // ListCurrentFocused
    {COLOR_BLACK, COLOR_CYAN, false, A_NORMAL},              // ScrollBar
    {COLOR_WHITE, COLOR_BLACK, false, A_DIM},                // Shadow
}};

// A NO_COLOR that is set but empty counts as unset.
bool ColourWanted() {
  const char* no_color = std::getenv("NO_COLOR");
  if (no_color != nullptr && *no_color != '\0') return false;  // https://no-color.org
  return has_colors();
}

}  // namespace

void TerminalPalette::Install() {
  // Because of short-circuiting, start_color is called only when colour is wanted. A terminal with
  // fewer than eight colours counts as monochrome.
  colour_ = ColourWanted() && start_color() == OK && COLORS >= 8;
  sixteen_ = colour_ && COLORS >= 16;
}

RoleLooks TerminalPalette::Looks() const {
  RoleLooks looks;
  // kLooks must hold one entry per Role in Role's order, since the same index i is used for both
  // arrays.
  for (std::size_t i = 0; i < kLooks.size(); ++i) {
    const RoleLook& role = kLooks[i];
    CellLook& look = looks[i];
    if (colour_) {
      // Without colours 8-15 the bright form is the bold one.
      look.fg = static_cast<short>(role.fg + (role.bright && sixteen_ ? 8 : 0));
      look.bg = role.bg;
      look.bold = role.bright && !sixteen_;
    } else {
      // Only the mono attributes are read here, so fg and bg keep -1.
      look.bold = (role.mono & A_BOLD) != 0;
      look.dim = (role.mono & A_DIM) != 0;
      look.reverse = (role.mono & A_REVERSE) != 0;
      look.underline = (role.mono & A_UNDERLINE) != 0;
    }
  }
  return looks;
}

}  // namespace tw::kit
