// The command values of the program's windows: what the main window's and the custom
// editor's menu items and buttons and the dialog buttons post, and what the dialogs post to
// the window behind them when they complete. They travel as event types, so the enum is a
// plain one of that type. The Mode, Font and Effects items of both windows post the same
// values.
#pragma once

#include "ui/kit/event.hpp"

namespace tw {

enum Command : kit::EventType {
  // Mode, in the order of the setup's mode values.
  kModeDraft10 = 10002,
  kModeDraft12 = 10003,
  kModeDraft17 = 10004,
  kModeLq10 = 10005,
  kModeLq12 = 10006,
  kModeLq17 = 10007,
  kModeProportional = 10008,
  // Font, in the order of the setup's font values.
  kFontDefault = 10102,
  kFontSansSerif = 10103,
  kFontCourier = 10104,
  kFontPrestige = 10105,
  kFontScript = 10106,
  kFontBoldPostscript = 10107,
  kToggleSubscript = 10202,
  kToggleSuperscript = 10203,
  kToggleEmphasized = 10204,
  kToggleDoubleStrike = 10205,
  kToggleDoubleHeight = 10206,
  kToggleDoubleWidth = 10207,
  kChangeCharset = 10302,
  kChangePort = 10303,
  kLptCheckOff = 10304,
  kLptCheckOn = 10305,
  // Emulation, in the order of the setup's emulation values: EPSON, IBM, CUSTOM.
  kEmulationEpson = 10402,
  kEmulationIbm = 10403,
  kEmulationCustom = 10404,
  // The main window's printer buttons.
  kLineFeedButton = 10502,
  kFormFeedButton = 10503,
  kResetButton = 10504,
  kInitializeButton = 10505,

  // The dialog buttons.
  kDialogOk = 10700,
  kDialogCancel = 10701,
  kDialogRetry = 10702,
  kDialogExit = 10704,
  // Posted by the dialogs when they complete; they follow the dialog buttons' values.
  kLoadCurrentSetup = 10705,
  kForgetCurrentSetup = 10706,
  kSaveCurrentSetup = 10707,
  kSaveDefaultSetup = 10708,
  kCustomPrinterChanged = 10709,
  kRedrawPrinterButtons = 10710,

  // The custom editor's buttons and its own menu items.
  kSaveAndExit = 21502,
  kAbortAndExit = 21503,
  kEditPageLinesCode = 22602,
  kEditPageInchesCode = 22603,
  kEditLineSpacingCode = 22604,
  kEditSkipPerforationCode = 22605,
  kChangePrinterName = 22702,
  kEditCharset1Code = 22703,
  kEditCharset2Code = 22704,
  kChangeSet1Name = 22705,
  kChangeSet2Name = 22706,
  kCopyEpsonCodes = 22707,
  kCopyIbmCodes = 22708,
};

// Consecutive commands that choose one value of a setup field each.
struct CommandRange {
  Command first;
  Command last;
};

inline constexpr CommandRange kModeCommands{kModeDraft10, kModeProportional};
inline constexpr CommandRange kFontCommands{kFontDefault, kFontBoldPostscript};
inline constexpr CommandRange kEmulationCommands{kEmulationEpson, kEmulationCustom};

// The command's place in the range (the field value it chooses), or -1 outside it.
constexpr int IndexIn(CommandRange range, kit::EventType command) {
  return command >= range.first && command <= range.last ? command - range.first : -1;
}

// Every command from kDialogOk to kRedrawPrinterButtons ends a modal run.
constexpr bool IsDialogCommand(kit::EventType type) {
  return type >= kDialogOk && type <= kRedrawPrinterButtons;
}

}  // namespace tw
