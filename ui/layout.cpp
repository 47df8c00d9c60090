#include "ui/layout.hpp"

#include "ui/kit/window.hpp"

namespace tw {

WindowSize SizeOf(LayoutWindow window, bool text_layout) {
  if (text_layout) return {76, 22};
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

}  // namespace tw
