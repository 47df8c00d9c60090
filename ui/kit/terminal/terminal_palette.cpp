#include "ui/kit/terminal/terminal_palette.hpp"

#include <array>
#include <cstdlib>

namespace tw::kit {
namespace {

struct RoleLook {
  short fg;
  short bg;
  bool bright;  // the high-intensity form of fg
  attr_t mono;  // the look without colours
};

constexpr attr_t kHot = A_BOLD | A_UNDERLINE;

// In the order of Role.
constexpr std::array<RoleLook, static_cast<std::size_t>(Role::Count)> kLooks = {{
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

bool ColourWanted() {
  const char* no_color = std::getenv("NO_COLOR");
  if (no_color != nullptr && *no_color != '\0') return false;  // https://no-color.org
  return has_colors();
}

}  // namespace

void TerminalPalette::Install() {
  colour_ = ColourWanted() && start_color() == OK && COLORS >= 8 &&
            COLOR_PAIRS > static_cast<int>(Role::Count);
  if (!colour_) return;
  // Every cell the program draws has a pair of its own; pair 0 is only what ncurses goes
  // back to at the end of each frame. As the terminal's own colours that costs one reset
  // sequence, not the reset and then white on black again.
  (void)use_default_colors();  // without it (no "op" capability) pair 0 is white on black
  sixteen_ = COLORS >= 16;
  for (std::size_t i = 0; i < kLooks.size(); ++i) {
    const RoleLook& look = kLooks[i];
    const short fg = static_cast<short>(look.fg + (look.bright && sixteen_ ? 8 : 0));
    init_pair(static_cast<short>(i + 1), fg, look.bg);
  }
}

CellStyle TerminalPalette::Style(Role role) const {
  const auto i = static_cast<std::size_t>(role);
  if (i >= kLooks.size()) return {};
  if (!colour_) return {kLooks[i].mono, 0};
  const attr_t bold = kLooks[i].bright && !sixteen_ ? A_BOLD : A_NORMAL;
  return {bold, static_cast<short>(i + 1)};
}

}  // namespace tw::kit
