// Commands that the program's dialogs post to the window behind them when they complete.
// They belong to the windows: the printer only ever sees the answers of UserDialogs.
#pragma once

#include <cstdint>

#include "printer/user_dialogs.hpp"

namespace tw {

constexpr std::int16_t LOAD_CURRENT_SETUP = 10705;
constexpr std::int16_t FORGET_CURRENT_SETUP = 10706;
constexpr std::int16_t SAVE_CURRENT_SETUP = 10707;
constexpr std::int16_t SAVE_DEFAULT_SETUP = 10708;
constexpr std::int16_t CUSTOM_PRINTER_CHANGED = 10709;
constexpr std::int16_t REDRAW_PRINTER_BUTTONS = 10710;

// Every command from DIALOG_OK to REDRAW_PRINTER_BUTTONS ends a modal run.
constexpr bool IsDialogCommand(std::int16_t type) {
  return type >= DIALOG_OK && type <= REDRAW_PRINTER_BUTTONS;
}

}  // namespace tw
