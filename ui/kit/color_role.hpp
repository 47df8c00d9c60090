// What a cell is for, not what colour it has: each display maps roles to its own colours
// (or to monochrome attributes), so the kit never speaks of colours.
#pragma once

#include <cstdint>

namespace tw::kit {

enum class Role : std::uint8_t {
  Desktop,      // the shaded background behind all windows
  Window,       // client area of an ordinary window
  WindowFrame,  // border of an ordinary window
  Dialog,       // client area of a dialog or message box
  DialogFrame,
  Notice,         // the "please wait" notice
  Title,          // title bar of the front window
  TitleInactive,  // title bar of a window behind it
  MenuBar,
  MenuBarHotkey,
  MenuBarSelected,
  Menu,  // an open pop-up menu
  MenuHotkey,
  MenuSelected,
  MenuSelectedHotkey,
  Prompt,  // static label text
  Text,    // multi-line display text
  Field,   // a string or integer field without focus
  FieldFocused,
  FieldMarked,  // marked (selected) text in a field
  Button,
  ButtonHotkey,
  ButtonFocused,
  ButtonFocusedHotkey,
  ButtonPressed,
  List,
  ListCurrent,         // the current line of a list without focus
  ListCurrentFocused,  // the current line of a list with focus
  ScrollBar,
  Shadow,
  Count
};

}  // namespace tw::kit
