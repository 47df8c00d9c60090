/*
 * Answers everything that differs between layouts from fixed tables keyed by enum. The layout
 * comes from whether the display draws graphics.
 */
#include "ui/layout.hpp"

#include "ui/kit/display.hpp"
#include "ui/kit/window_manager.hpp"

namespace tw {

Layout LayoutOf(const kit::Display& display) {
  return display.Graphics() ? Layout::kGraphics : Layout::kText;
}

Layout LayoutOf(const kit::WindowManager& windows) {
  return LayoutOf(windows.display());
}

WindowSize SizeOf(LayoutWindow window, Layout layout) {
  // This is checked before the switch, so the per-window sizes apply only to the graphics layout.
  if (layout == Layout::kText) return {76, 22};
  switch (window) {
    case LayoutWindow::kMain:
    case LayoutWindow::kCustomEditor:
      return {80, 18};
    case LayoutWindow::kSetupChooser:
      return {70, 14};
    case LayoutWindow::kCodeEditor:
    case LayoutWindow::kTextPrompt:
      return {70, 10};
    case LayoutWindow::kNumberPrompt:
      return {60, 7};
    case LayoutWindow::kNewFilePrompt:
      return {60, 9};
  }
  // This is reached only for a value outside the enumerators, which falls back to the main
  // window's size.
  return {80, 18};
}

int OffsetOf(LayoutOffset offset, Layout layout) {
  struct Both {
    int text;
    int graphics;
  };
  // An offset outside the enumerators stays 0 in both layouts.
  Both both{0, 0};
  switch (offset) {
    case LayoutOffset::kMessageTextColumn:
      both = {2, 1};
      break;
    case LayoutOffset::kNumberFieldRow:
      both = {3, 2};
      break;
    case LayoutOffset::kChooserRowsBesideList:
      both = {6, 4};
      break;
    case LayoutOffset::kChooserDrop:
      both = {0, 1};
      break;
    case LayoutOffset::kNoticeRows:
      both = {3, 1};
      break;
  }
  // For example, kNoticeRows gives 3 rows in text and 1 in graphics.
  return layout == Layout::kText ? both.text : both.graphics;
}

}  // namespace tw
