// The dialog in which the user picks a setup file to open or to delete: every valid setup
// file of the configuration directory with its description, in directory order.
#pragma once

#include <string>
#include <vector>

#include "files/setup_list.hpp"
#include "platform/result.hpp"
#include "ui/kit/list.hpp"
#include "ui/kit/window.hpp"
#include "ui/layout.hpp"

namespace tw {

class SettingsFiles;
class UserDialogs;

enum class ChooserMode { kOpen = 0, kDelete = 1 };

class SetupChooser final : public kit::Window {
 public:
  // Built in the layout; a delete that fails is told through the dialogs, when given.
  SetupChooser(ChooserMode mode, SettingsFiles& files, Layout layout,
               UserDialogs* dialogs = nullptr);

  kit::EventType HandleEvent(const kit::Event& event) override;
  void Place(int columns, int rows) override;

  kit::List* list() const { return list_; }

 private:
  void Fill();
  void ActOnLine(kit::TextField* line);

  ChooserMode mode_;
  SettingsFiles& files_;
  UserDialogs* dialogs_;
  // The directory's name of each line's file, in the order of the lines.
  std::vector<std::string> files_of_lines_;
  int width_;
  int height_;
  int drop_;  // rows below the centre of the screen
  kit::List* list_ = nullptr;
};

// The text of the box that says a delete failed.
std::string DeleteErrorText(const Failure& failure);

}  // namespace tw
