// The pull-down menu bar of a window: pull-down items along the bar, each holding the
// pop-up items of its menu. The bar keeps which menu is open and which item is lit.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/window_object.hpp"

namespace tw::kit {

class MenuItem : public WindowObject {
 public:
  // Chosen, it posts its value at the end of the event queue ...
  MenuItem(std::string_view text, EventType value);
  // ... or calls its user function with kSelect.
  MenuItem(std::string_view text, UserFunction function);

  void Paint(Painter&, const Rect&, bool) override {}
  char Hotkey() const override;
  virtual bool IsSeparator() const { return false; }
  const std::string& Text() const { return text_; }
  EventType Value() const { return value_; }
  void Choose(const Event& cause);

 private:
  std::string text_;
  EventType value_ = kNoEvent;
};

class Separator final : public MenuItem {
 public:
  Separator() : MenuItem("", kNoEvent) {}
  bool IsSeparator() const override { return true; }
  char Hotkey() const override { return 0; }
};

class PullDownMenu final : public WindowObject {
 public:
  explicit PullDownMenu(std::string_view text);

  // Adds an item at the end of this item's pop-up menu.
  template <class Item>
  Item* Add(std::unique_ptr<Item> item) {
    Item* raw = item.get();
    items_.push_back(std::move(item));
    return raw;
  }

  void Paint(Painter&, const Rect&, bool) override {}
  char Hotkey() const override;
  const std::string& Text() const { return text_; }
  int Count() const { return static_cast<int>(items_.size()); }
  MenuItem* Item(int index) const { return items_[static_cast<std::size_t>(index)].get(); }

 private:
  std::string text_;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

class MenuBar final : public WindowObject {
 public:
  MenuBar() : WindowObject(0, 0, 0, 1) {}

  template <class Item>
  Item* Add(std::unique_ptr<Item> item) {
    Item* raw = item.get();
    pull_downs_.push_back(std::move(item));
    return raw;
  }

  int Count() const { return static_cast<int>(pull_downs_.size()); }
  PullDownMenu* Menu(int index) const { return pull_downs_[static_cast<std::size_t>(index)].get(); }

  Placement Where() const override { return Placement::kMenuBar; }
  // Draws the bar into its row; the open pop-up is drawn by PaintPopUp, over everything.
  void Paint(Painter& painter, const Rect& bar, bool focused) override;
  void PaintPopUp(Painter& painter, const Rect& bar);

  bool IsOpen() const { return open_ >= 0; }
  int OpenIndex() const { return open_; }
  int Selected() const { return selected_; }
  void Open(int index);
  void Close();
  // Alt+letter: opens the pull-down with that hotkey; false if there is none.
  bool OpenByHotkey(char letter);
  // Keys and clicks while a menu is open (all of them are the menu's then).
  EventType HandleKey(const Event& event);
  EventType HandleMouse(const Event& event, const Rect& bar);
  // A click on the bar while no menu is open; false when it missed every entry.
  bool ClickBar(const Event& event, const Rect& bar);

 private:
  std::vector<MenuEntry> BarEntries(const Rect& bar) const;
  Rect PopUpBox(const Rect& bar) const;
  int EntryAt(const Rect& bar, int column) const;
  void Step(int direction);
  void Choose(int index, const Event& cause);

  std::vector<std::unique_ptr<PullDownMenu>> pull_downs_;
  int open_ = -1;
  int selected_ = -1;
};

}  // namespace tw::kit
