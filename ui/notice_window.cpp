#include "ui/notice_window.hpp"

#include <memory>
#include <string>

#include "ui/kit/decorations.hpp"
#include "ui/kit/static_text.hpp"
#include "ui/kit/window_manager.hpp"
#include "ui/layout.hpp"

namespace tw {
namespace {

constexpr int kWidth = 30;

// Half blocks of the PC character set that frame the notice on the text display.
constexpr char kLeftHalf = static_cast<char>(0xDD);
constexpr char kRightHalf = static_cast<char>(0xDE);
constexpr char kLowerHalf = static_cast<char>(0xDC);
constexpr char kUpperHalf = static_cast<char>(0xDF);

}  // namespace

NoticeWindow::NoticeWindow(InterfaceState& state, Layout layout, std::string_view text)
    : Dialog(state, kNotice, kWidth, OffsetOf(LayoutOffset::kNoticeRows, layout)) {
  const auto label = [this](int column, int row, std::string_view shown) {
    Add(std::make_unique<kit::Label>(column, row, shown));
  };
  if (layout == Layout::kText) {
    // On the text display the half blocks are the frame: the window is exactly their
    // 30 x 3 cells, with no border of its own around them.
    const kit::Rect f = frame();
    SetFrame(f.left, f.top, f.left + kWidth - 1, f.top + 2);
    label(0, 0, kRightHalf + std::string(28, kUpperHalf) + kLeftHalf);
    label(0, 1, std::string(1, kRightHalf));
    label(29, 1, std::string(1, kLeftHalf));
    label(0, 2, kRightHalf + std::string(28, kLowerHalf) + kLeftHalf);
    label((kWidth - static_cast<int>(text.size())) / 2, 1, text);
  } else {
    // The border takes a cell row above and below the text here, where a pixel border
    // took only a few pixels: one more row keeps the text inside it.
    const kit::Rect f = frame();
    SetFrame(f.left, f.top, f.right, f.top + 2);
    Add(std::make_unique<kit::Border>(kNoticeBorder));
    // Centred in the inside of the border, which is one cell narrower than the window;
    // the blanks some texts carry for the half-block frame would push it into the border.
    const std::size_t first = text.find_first_not_of(' ');
    const std::string_view shown = first == std::string_view::npos
                                       ? std::string_view()
                                       : text.substr(first, text.find_last_not_of(' ') - first + 1);
    label((kWidth - 1 - static_cast<int>(shown.size())) / 2, 0, shown);
  }
}

void NoticeWindow::Place(int columns, int rows) {
  const kit::Rect shown = frame();
  const kit::Rect placed = kit::Centred(columns, rows, width(), height());
  SetFrame(placed.left, placed.top, placed.left + (shown.right - shown.left),
           placed.top + (shown.bottom - shown.top));
}

NoticeWindow* OpenNotice(InterfaceState& state, kit::WindowManager& windows,
                         std::string_view text) {
  NoticeWindow* notice =
      windows.Add(std::make_unique<NoticeWindow>(state, LayoutOf(windows), text));
  windows.Refresh();
  return notice;
}

void CloseNotice(kit::WindowManager& windows, NoticeWindow* notice) {
  if (notice == nullptr || !windows.Shows(notice)) return;
  windows.Close(notice);
  windows.Refresh();
}

}  // namespace tw
