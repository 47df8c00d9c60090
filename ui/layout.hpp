// The two layouts of the program's windows: the text layout of the terminal and the
// graphics layout of the desktop window, whose windows differ in size, place and border.
// The display decides which one the windows are built in; everything that differs
// between the two is answered here.
#pragma once

#include <cstdint>

#include "ui/kit/decorations.hpp"
#include "ui/kit/painter.hpp"

namespace tw {
namespace kit {
class Display;
class WindowManager;
}  // namespace kit

// Border widths, in pixels of the graphics display; the text displays draw 8 and more
// with a double line.
constexpr int kMainBorder = 8;
constexpr int kDialogBorder = kit::kDialogBorderWidth;
constexpr int kNoticeBorder = 10;

enum class Layout : std::uint8_t { kText, kGraphics };

// The graphics layout on the graphics display, the text layout on every other.
Layout LayoutOf(const kit::Display& display);
// The layout of the screen that the window manager shows its windows on.
Layout LayoutOf(const kit::WindowManager& windows);

// The windows whose size depends on the layout.
enum class LayoutWindow {
  kMain,
  kCustomEditor,
  kSetupChooser,
  kCodeEditor,
  kTextPrompt,
  kNumberPrompt,
  kNewFilePrompt,
};

struct WindowSize {
  int width;
  int height;
};

// The size of that window in the layout. In the text layout every one of them takes the
// whole working area of the screen.
WindowSize SizeOf(LayoutWindow window, Layout layout);

// Places inside a window, and moves of a window, that differ between the layouts.
enum class LayoutOffset {
  // The message box's text column: on the graphics display the box's right border takes
  // the last cell's pixels, so one cell in leaves the same margin on both sides.
  kMessageTextColumn,
  // The number prompt's field row.
  kNumberFieldRow,
  // Rows of the setup chooser that its list leaves to the border and the buttons.
  kChooserRowsBesideList,
  // Rows the setup chooser sits below the centre of the screen.
  kChooserDrop,
  // Rows of the notice window.
  kNoticeRows,
};

int OffsetOf(LayoutOffset offset, Layout layout);

}  // namespace tw
