// The two layouts of the program's windows: the text layout of the terminal and the
// graphics layout, whose windows differ in size, place and border.
#pragma once

#include "ui/kit/painter.hpp"

namespace tw {

// 1 when the text layout is used ("-T", or no graphics display could be installed).
inline bool text_display = false;

// Border widths, in pixels of the graphics display; the text displays draw 8 and more
// with a double line.
constexpr int kMainBorder = 8;
constexpr int kDialogBorder = 6;
constexpr int kNoticeBorder = 10;

// The windows whose size depends on the layout.
enum class LayoutWindow {
  Main,
  CustomEditor,
  SetupChooser,
  CodeEditor,
  TextPrompt,
  NumberPrompt,
  NewFilePrompt,
};

struct WindowSize {
  int width;
  int height;
};

// The size of that window in the layout in use. In the text layout every one of them
// takes the whole working area of the screen.
WindowSize SizeOf(LayoutWindow window);

// The frame of a window of that size centred on the screen as it is now.
kit::Rect CentredOnScreen(int width, int height);

}  // namespace tw
