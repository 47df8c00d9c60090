// The custom printer editor: the CUSTOM printer's name, its two character-set names and its
// twenty escape codes, edited on a working copy of the configuration. Save puts the working
// copy in force and writes the configuration file; Abort drops it. The editor is not modal:
// the main window behind it stays usable.
#pragma once

#include <cstdint>

#include "printer/records.hpp"
#include "ui/interface_state.hpp"
#include "ui/kit/string_field.hpp"
#include "ui/kit/window.hpp"
#include "ui/layout.hpp"

namespace tw {

class SettingsFiles;
namespace kit {
class WindowManager;
}

class CustomEditor final : public kit::Window {
 public:
  // Copies the live configuration into the working copy and builds the window in the
  // layout; the caller adds it to the window manager.
  CustomEditor(InterfaceState& state, SettingsFiles& files, Layout layout);

  kit::EventType HandleEvent(const kit::Event& event) override;

  // What the editor and the dialogs it opens work on; the live configuration changes only
  // on Save.
  const ConfigRecord& working_copy() const { return working_copy_; }
  // Whether a name was changed through one of the editor's prompts.
  bool names_changed() const { return names_changed_; }

 private:
  kit::EventType ButtonFunction(kit::EventType value, kit::EventType code);
  bool EditEntry(kit::EventType command);
  bool PromptName(kit::EventType command);
  void Save();

  InterfaceState& state_;
  SettingsFiles& files_;
  ConfigRecord working_copy_;
  bool names_changed_ = false;
  std::int16_t height_;
  std::int16_t width_;
  kit::TextField* name_fields_[3] = {};
};

// The "Edit Custom Emulation" command: shows the editor. While one is open it comes to the
// front instead of a second one, which would throw away the first one's unsaved edits.
CustomEditor* OpenCustomEditor(InterfaceState& state, SettingsFiles& files,
                               kit::WindowManager& windows);

}  // namespace tw
