/*
 * Runs the menu bar: lays the pull-down titles out along the bar row, places the open pop-up under
 * its title, and turns keys and clicks into opening, stepping, closing and choosing. MenuBar keeps
 * two indices: open_, the open pull-down, and selected_, the lit item; each is -1 for none.
 * Painting, stepping and choosing read the items of pull_downs_[open_], so they expect open_ to
 * name a pull-down. Choosing closes the bar first and then lets the item either call its user
 * function or post its event value. HandleKey and HandleMouse are for an open menu, and ClickBar
 * is for a closed one.
 */
#include "ui/kit/menu.hpp"

#include <algorithm>
#include <cctype>

#include "ui/kit/event_manager.hpp"
#include "ui/kit/hotkey.hpp"
#include "ui/kit/window.hpp"
#include "ui/kit/window_manager.hpp"

namespace tw::kit {

namespace {

// The byte is taken unsigned, so code page 437 characters above 127 reach toupper as non-negative
// values.
char Upper(std::uint8_t ch) {
  return static_cast<char>(std::toupper(ch));
}

}  // namespace

MenuItem::MenuItem(std::string_view text, EventType value)
    : WindowObject(0, 0, 0, 1), text_(text), value_(value) {}

MenuItem::MenuItem(std::string_view text, UserFunction function)
    : WindowObject(0, 0, 0, 1), text_(text) {
  SetUserFunction(std::move(function));
}

char MenuItem::Hotkey() const {
  return HotkeyOf(text_);
}

// A user function takes precedence. Without one, the value is posted only when Events() returns a
// manager; otherwise choosing does nothing.
void MenuItem::Choose(const Event& cause) {
  if (HasUserFunction()) {
    CallUser(cause, kSelect);
  } else if (EventManager* events = Events()) {
    events->PutEvent(value_);
  }
}

PullDownMenu::PullDownMenu(std::string_view text)
    : WindowObject(0, 0, static_cast<int>(ShownLength(text)), 1), text_(text) {}

char PullDownMenu::Hotkey() const {
  return HotkeyOf(text_);
}

std::vector<MenuEntry> MenuBar::BarEntries(const Rect& bar) const {
  std::vector<MenuEntry> entries;
  int column = bar.left + 1;
  for (const auto& pull_down : pull_downs_) {
    entries.push_back(MenuEntry{pull_down->Text(), false, column});
    column += pull_down->width();
  }
  return entries;
}

// Returns the pull-down whose span [column, column + width) holds the column. Returns -1 off the
// bar's row range or past the last title.
int MenuBar::EntryAt(const Rect& bar, int column) const {
  if (!bar.Contains(column, bar.top)) return -1;
  const auto entries = BarEntries(bar);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (column >= entries[i].column && column < entries[i].column + pull_downs_[i]->width())
      return static_cast<int>(i);
  return -1;
}

// The box is the widest item plus four. Its top row and bottom row are frame, so items sit on rows
// top+1 to top+Count(). With 80 columns and width 14, left is held at 64 or less, leaving two
// columns for the shadow.
Rect MenuBar::PopUpBox(const Rect& bar) const {
  const PullDownMenu& pull_down = *pull_downs_[static_cast<std::size_t>(open_)];
  int widest = 0;
  for (int i = 0; i < pull_down.Count(); ++i)
    widest = std::max(widest, static_cast<int>(ShownLength(pull_down.Item(i)->Text())));
  const int width = widest + 4;  // frame and one blank on each side
  int left = BarEntries(bar)[static_cast<std::size_t>(open_)].column;
  // Keep the menu (and its shadow) on the screen when the entry sits far right.
  if (window() && window()->manager()) {
    const int columns = window()->manager()->Columns();
    left = std::max(0, std::min(left, columns - width - 2));
  }
  return Rect{left, bar.top + 1, left + width - 1, bar.top + 2 + pull_down.Count()};
}

void MenuBar::Paint(Painter& painter, const Rect& bar, bool /*focused*/) {
  painter.MenuBar(bar, BarEntries(bar), open_);
}

// Draws nothing while closed. Separators pass their flag, and column is unused for pop-up entries.
void MenuBar::PaintPopUp(Painter& painter, const Rect& bar) {
  if (open_ < 0) return;
  const PullDownMenu& pull_down = *pull_downs_[static_cast<std::size_t>(open_)];
  std::vector<MenuEntry> entries;
  entries.reserve(static_cast<std::size_t>(pull_down.Count()));
  for (int i = 0; i < pull_down.Count(); ++i)
    entries.push_back(MenuEntry{pull_down.Item(i)->Text(), pull_down.Item(i)->IsSeparator(), 0});
  painter.PopUp(PopUpBox(bar), entries, selected_);
}

// An out-of-range index is ignored. Step(+1) from -1 lights the first item that is not a
// separator. If the menu is empty or has only separators, selected_ stays -1.
void MenuBar::Open(int index) {
  if (index < 0 || index >= static_cast<int>(pull_downs_.size())) return;
  open_ = index;
  selected_ = -1;
  Step(+1);
  Redisplay();
}

// Closing an already closed bar neither changes nor redisplays anything.
void MenuBar::Close() {
  if (open_ < 0) return;
  open_ = -1;
  selected_ = -1;
  Redisplay();
}

// The first pull-down with a matching hotkey wins. The letter is compared as given; HandleKey
// upper-cases it first.
bool MenuBar::OpenByHotkey(char letter) {
  for (std::size_t i = 0; i < pull_downs_.size(); ++i) {
    if (pull_downs_[i]->Hotkey() == letter) {
      Open(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

// Tries each item at most once, wrapping at the ends. From -1 it starts at the first item going
// down and at the last item going up. With count 4, selected 3 and +1, it tries 0. If every item
// is a separator, selected_ is left unchanged.
void MenuBar::Step(int direction) {
  const PullDownMenu& pull_down = *pull_downs_[static_cast<std::size_t>(open_)];
  const int count = pull_down.Count();
  int at = selected_;
  for (int tries = 0; tries < count; ++tries) {
    at = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + direction + count) % count;
    if (!pull_down.Item(at)->IsSeparator()) {
      selected_ = at;
      return;
    }
  }
}

// The bar is closed before the item acts, so the item's action runs with no menu open. A
// separator, or index -1 from Enter with nothing lit, chooses nothing.
void MenuBar::Choose(int index, const Event& cause) {
  if (open_ < 0 || index < 0) return;
  MenuItem* item = pull_downs_[static_cast<std::size_t>(open_)]->Item(index);
  if (item->IsSeparator()) return;
  Close();
  item->AttachTo(window());
  item->Choose(cause);
}

// Left and Right wrap: with 3 pull-downs and open 0, Left opens (0+2)%3 = 2. An Alt letter that
// matches no pull-down falls through to the open pop-up's item hotkeys. The event type is always
// returned.
EventType MenuBar::HandleKey(const Event& event) {
  const int count = static_cast<int>(pull_downs_.size());
  switch (event.key) {
    case Key::kEscape:
    case Key::kF10:
      Close();
      break;
    case Key::kUp:
      Step(-1);
      Redisplay();
      break;
    case Key::kDown:
      Step(+1);
      Redisplay();
      break;
    case Key::kLeft:
      Open((open_ + count - 1) % count);
      break;
    case Key::kRight:
      Open((open_ + 1) % count);
      break;
    case Key::kEnter:
      Choose(selected_, event);
      break;
    case Key::kChar: {
      const char letter = Upper(event.ch);
      if ((event.modifiers & kAlt) && OpenByHotkey(letter)) break;
      const PullDownMenu& pull_down = *pull_downs_[static_cast<std::size_t>(open_)];
      for (int i = 0; i < pull_down.Count(); ++i) {
        if (pull_down.Item(i)->Hotkey() == letter) {
          Choose(i, event);
          break;
        }
      }
      break;
    }
    default:
      break;
  }
  return event.type;
}

// Only presses count. Frame rows of the box give index -1 or Count(), and these are ignored. A
// press on another title switches menus; a press on the open title, or anywhere else, closes the
// bar.
EventType MenuBar::HandleMouse(const Event& event, const Rect& bar) {
  if (event.action != MouseAction::kPress) return event.type;
  const Rect box = PopUpBox(bar);
  if (box.Contains(event.column, event.row)) {
    const int index = event.row - box.top - 1;
    if (index >= 0 && index < pull_downs_[static_cast<std::size_t>(open_)]->Count())
      Choose(index, event);
    return event.type;
  }
  const int entry = EntryAt(bar, event.column);
  if (event.row == bar.top && entry >= 0 && entry != open_)
    Open(entry);
  else
    Close();
  return event.type;
}

// Returns false without a change for releases, other rows and gaps between titles.
bool MenuBar::ClickBar(const Event& event, const Rect& bar) {
  if (event.action != MouseAction::kPress || event.row != bar.top) return false;
  const int entry = EntryAt(bar, event.column);
  if (entry < 0) return false;
  Open(entry);
  return true;
}

}  // namespace tw::kit
