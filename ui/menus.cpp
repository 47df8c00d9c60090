/*
 * Lays out both windows' pull-down menus as constant tables of MenuLine rows grouped into
 * PullDownLines, and turns any such table into a kit::MenuBar. MainWindowMenus and
 * CustomEditorMenus hand out the two top-level tables. BuildMenuBar walks one of them in order and
 * makes one of three things for each line: a separator for a null text, an item that posts its
 * command for an ordinary line, or an item that calls the caller's run function for a line whose
 * command is kRunsAction. The tables are static constexpr arrays, so the spans handed out stay
 * valid for the whole program.
 */
#include "ui/menus.hpp"

namespace tw {
namespace {

// The null text is what BuildMenuBar reads as a separator; the command it carries is never used.
constexpr MenuLine kSeparator{nullptr, kit::kNoEvent};

// Tags the line with kRunsAction so BuildMenuBar gives it a callback. Because kRunsAction equals
// kit::kNoEvent, a non-separator line whose command was kNoEvent would run its action instead,
// which defaults to kOpen.
constexpr MenuLine Runs(const char* text, MainAction action) {
  return {text, kRunsAction, action};
}

// The same in both windows: the editor's items open the code of what they name.
constexpr MenuLine kModeLines[] = {
    {"&1 Draft 10 CPI", kModeDraft10},
    {"&2 Draft 12 CPI", kModeDraft12},
    {"&3 Draft 17 CPI", kModeDraft17},
    kSeparator,
    {"&4 LQ 10 CPI", kModeLq10},
    {"&5 LQ 12 CPI", kModeLq12},
    {"&6 LQ 17 CPI", kModeLq17},
    kSeparator,
    {"&7 Proportional", kModeProportional},
};

// These toggles appear unchanged in both bars, as the Mode lines do.
constexpr MenuLine kEffectLines[] = {
    {"&1 Emphasized", kToggleEmphasized},
    {"&2 Double Strike", kToggleDoubleStrike},
    kSeparator,
    {"&3 Subscript", kToggleSubscript},
    {"&4 Superscript", kToggleSuperscript},
    kSeparator,
    {"&5 Double Height", kToggleDoubleHeight},
    {"&6 Double Width", kToggleDoubleWidth},
};

// The main window's own.
constexpr MenuLine kFileLines[] = {
    Runs("&Open...", MainAction::kOpen),
    Runs("&Save", MainAction::kSave),
    Runs("Save &As...", MainAction::kSaveAs),
    Runs("Save As &Default", MainAction::kSaveAsDefault),
    Runs("&Reset to Default", MainAction::kResetToDefault),
    Runs("D&elete...", MainAction::kDelete),
    kSeparator,
    {"E&xit Program", kit::kExit},
};

// Every font line posts its command directly; none of them runs an action.
constexpr MenuLine kFontLines[] = {
    {"&1 Default", kFontDefault}, {"&2 Sans Serif", kFontSansSerif},
    {"&3 Courier", kFontCourier}, {"&4 Prestige", kFontPrestige},
    {"&5 Script", kFontScript},   {"&6 Bold Postscript", kFontBoldPostscript},
};

// The main window runs these as actions through run. The editor's lines with the same labels post
// commands instead.
constexpr MenuLine kPageLayoutLines[] = {
    Runs("&1 Page Length (lines)", MainAction::kPageLines),
    Runs("&2 Page Length (inches)", MainAction::kPageInches),
    Runs("&3 Paper Feed Amount", MainAction::kPaperFeed),
    Runs("&4 Skip Perforation", MainAction::kSkipPerforation),
};

// Posted commands and run actions are mixed in one pull-down; BuildMenuBar decides for each line
// from its command alone.
constexpr MenuLine kConfigureLines[] = {
    {"&1 Change Character Set", kChangeCharset},
    {"&2 Change Printer Port", kChangePort},
    Runs("&3 Printer Self Test", MainAction::kSelfTest),
    {"&4 LPT Error Checking OFF", kLptCheckOff},
    {"&5 LPT Error Checking ON", kLptCheckOn},
    kSeparator,
    {"&6 Select EPSON Emulation", kEmulationEpson},
    {"&7 Select IBM Emulation", kEmulationIbm},
    {"&8 Select Custom Emulation", kEmulationCustom},
    kSeparator,
    Runs("&9 Edit Custom Emulation", MainAction::kEditCustom),
};

// The custom editor's own.
constexpr MenuLine kEditorFontLines[] = {{"&1 Font Selection", kFontDefault}, kSeparator};

// Same labels as the main window's Page Layout, but plain commands, so this bar needs no run
// function for them.
constexpr MenuLine kEditorPageLayoutLines[] = {
    {"&1 Page Length (lines)", kEditPageLinesCode},
    {"&2 Page Length (inches)", kEditPageInchesCode},
    {"&3 Paper Feed Amount", kEditLineSpacingCode},
    {"&4 Skip Perforation", kEditSkipPerforationCode},
};

constexpr MenuLine kEditorConfigureLines[] = {
    {"&1 Change Printer Name", kChangePrinterName},
    {"&2 Change Set 1 Name", kChangeSet1Name},
    {"&3 Change Set 2 Name", kChangeSet2Name},
    kSeparator,
    {"&4 Change Set 1 Code", kEditCharset1Code},
    {"&5 Change Set 2 Code", kEditCharset2Code},
    kSeparator,
    {"&6 Copy EPSON->CUSTOM", kCopyEpsonCodes},
    {"&7 Copy IBM->CUSTOM", kCopyIbmCodes},
};

// The array order is the order of the pull-downs across the bar; the editor's bar below has no
// File menu.
constexpr PullDownLines kMainWindowMenus[] = {
    {" &File ", kFileLines},
    {" &Mode ", kModeLines},
    {" F&ont ", kFontLines},
    {" &Effects ", kEffectLines},
    {" &Page Layout ", kPageLayoutLines},
    {" &Configure ", kConfigureLines},
};

constexpr PullDownLines kCustomEditorMenus[] = {
    {" &Mode ", kModeLines},
    {" F&ont ", kEditorFontLines},
    {" &Effects ", kEffectLines},
    {" &Page Layout ", kEditorPageLayoutLines},
    {" &Configure ", kEditorConfigureLines},
};

}  // namespace

// The span points at the static array, so callers may keep it.
std::span<const PullDownLines> MainWindowMenus() {
  return kMainWindowMenus;
}

std::span<const PullDownLines> CustomEditorMenus() {
  return kCustomEditorMenus;
}

// run may be left empty, its default; action items are still built but do nothing when chosen.
std::unique_ptr<kit::MenuBar> BuildMenuBar(std::span<const PullDownLines> menus,
                                           const std::function<void(MainAction)>& run) {
  auto bar = std::make_unique<kit::MenuBar>();
  for (const PullDownLines& menu : menus) {
    // The unique_ptr moves into the bar; the raw pointer is kept only to fill the pull-down.
    auto* pull_down = bar->Add(std::make_unique<kit::PullDownMenu>(menu.text));
    for (const MenuLine& line : menu.lines) {
      // Null text is tested first because separators also carry kNoEvent, the same value as
      // kRunsAction.
      if (line.text == nullptr) {
        pull_down->Add(std::make_unique<kit::Separator>());
      } else if (line.command != kRunsAction) {
        pull_down->Add(std::make_unique<kit::MenuItem>(line.text, line.command));
      } else {
        pull_down->Add(std::make_unique<kit::MenuItem>(
            line.text, [run, action = line.action](kit::WindowObject*, const kit::Event&,
                                                   kit::EventType code) {
              // Only a select runs the action; every code, select or not, is passed back
              // unchanged.
              if (code == kit::kSelect && run) run(action);
              return code;
            }));
      }
    }
  }
  return bar;
}

}  // namespace tw
