// What a cell is for, not what colour it has: each display maps roles to its own colours
// (or to monochrome attributes), so the kit never speaks of colours.
#pragma once

#include <cstdint>

namespace tw::kit {

enum class Role : std::uint8_t {
  kDesktop,      // the shaded background behind all windows
  kWindow,       // client area of an ordinary window
  kWindowFrame,  // border of an ordinary window
  kDialog,       // client area of a dialog or message box
  kDialogFrame,
  kNotice,         // the "please wait" notice
  kTitle,          // title bar of the front window
  kTitleInactive,  // title bar of a window behind it
  kMenuBar,
  kMenuBarHotkey,
  kMenuBarSelected,
  kMenu,  // an open pop-up menu
  kMenuHotkey,
  kMenuSelected,
  kMenuSelectedHotkey,
  kPrompt,  // static label text
  kText,    // multi-line display text
  kField,   // a string or integer field without focus
  kFieldFocused,
  kFieldMarked,  // marked (selected) text in a field
  kButton,
  kButtonHotkey,
  kButtonFocused,
  kButtonFocusedHotkey,
  kButtonPressed,
  kList,
  kListCurrent,         // the current line of a list without focus
  kListCurrentFocused,  // the current line of a list with focus
  kScrollBar,
  kShadow,
  kCount
};

}  // namespace tw::kit
