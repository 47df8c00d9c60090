// The pull-down menus of the main window and of the custom editor, described in one table on
// the Command values and built by one function. The Mode and Effects menus are the same in
// both windows and post the same commands.
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "ui/commands.hpp"
#include "ui/kit/event.hpp"
#include "ui/kit/menu.hpp"

namespace tw {

// Main window items that run an action instead of posting a command.
enum class MainAction {
  kOpen,
  kSave,
  kSaveAs,
  kSaveAsDefault,
  kResetToDefault,
  kDelete,
  kPageLines,
  kPageInches,
  kPaperFeed,
  kSkipPerforation,
  kSelfTest,
  kEditCustom,
};

// An item posts its command, or with the command kRunsAction runs its action. A null text
// marks a separator.
inline constexpr kit::EventType kRunsAction = kit::kNoEvent;

struct MenuLine {
  const char* text;
  kit::EventType command;
  MainAction action = MainAction::kOpen;
};

struct PullDownLines {
  const char* text;
  std::span<const MenuLine> lines;
};

std::span<const PullDownLines> MainWindowMenus();
std::span<const PullDownLines> CustomEditorMenus();

// A menu bar of these pull-downs; an item with an action calls `run` with it when chosen.
std::unique_ptr<kit::MenuBar> BuildMenuBar(std::span<const PullDownLines> menus,
                                           const std::function<void(MainAction)>& run = {});

}  // namespace tw
