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
  if (layout == Layout::kText) return {76, 22};
  switch (window) {
    case LayoutWindow::Main:
    case LayoutWindow::CustomEditor:
      return {80, 18};
    case LayoutWindow::SetupChooser:
      return {70, 14};
    case LayoutWindow::CodeEditor:
    case LayoutWindow::TextPrompt:
      return {70, 10};
    case LayoutWindow::NumberPrompt:
      return {60, 7};
    case LayoutWindow::NewFilePrompt:
      return {60, 9};
  }
  return {80, 18};
}

int OffsetOf(LayoutOffset offset, Layout layout) {
  struct Both {
    int text;
    int graphics;
  };
  Both both{0, 0};
  switch (offset) {
    case LayoutOffset::MessageTextColumn:
      both = {2, 1};
      break;
    case LayoutOffset::NumberFieldRow:
      both = {3, 2};
      break;
    case LayoutOffset::ChooserRowsBesideList:
      both = {6, 4};
      break;
    case LayoutOffset::ChooserDrop:
      both = {0, 1};
      break;
    case LayoutOffset::NoticeRows:
      both = {3, 1};
      break;
  }
  return layout == Layout::kText ? both.text : both.graphics;
}

}  // namespace tw
