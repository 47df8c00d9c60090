// The two layouts of the program's windows: the text layout of the terminal and the
// graphics layout, whose windows differ in size, place and border.
#pragma once

#include "ui/kit/decorations.hpp"
#include "ui/kit/painter.hpp"

namespace tw {

// Border widths, in pixels of the graphics display; the text displays draw 8 and more
// with a double line.
constexpr int kMainBorder = 8;
constexpr int kDialogBorder = kit::kDialogBorderWidth;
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

// The size of that window in the text layout (`text_layout`) or the graphics layout. In the
// text layout every one of them takes the whole working area of the screen.
WindowSize SizeOf(LayoutWindow window, bool text_layout);

}  // namespace tw
