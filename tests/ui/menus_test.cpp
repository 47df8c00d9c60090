// Both windows' menus item by item, as built: texts with their hotkeys, separators, and the
// value each item posts (0 for an item that runs one of the main window's actions). The
// Mode, Font and Effects items of the editor post the main window's values.
#include <string>

#include <gtest/gtest.h>

#include "custom_editor_fixture.hpp"
#include "ui/kit/menu.hpp"
#include "ui/main_window.hpp"

namespace tw::test {
namespace {

// Builds one text line per menu, "[" + its text + "]", then one per item: its text, a space and
// the value it posts, or a lone "-" for a separator. Every line ends in a newline, so "&Open..."
// posting 0 gives "&Open... 0\n".
std::string Listing(const kit::MenuBar& bar) {
  std::string listing;
  for (int m = 0; m < bar.Count(); ++m) {
    const kit::PullDownMenu& menu = *bar.Menu(m);
    listing += "[" + menu.Text() + "]\n";
    for (int i = 0; i < menu.Count(); ++i) {
      const kit::MenuItem& item = *menu.Item(i);
      // A separator's value is not listed, so only its position is compared.
      listing +=
          item.IsSeparator() ? std::string("-") : item.Text() + " " + std::to_string(item.Value());
      listing += "\n";
    }
  }
  return listing;
}

// The spaces inside each bracket belong to the menu's own text. The raw string ends with a newline
// after the last item because Listing ends every line with one.
constexpr const char* kMainWindowMenus = R"([ &File ]
&Open... 0
&Save 0
Save &As... 0
Save As &Default 0
&Reset to Default 0
D&elete... 0
-
E&xit Program 1000
[ &Mode ]
&1 Draft 10 CPI 10002
&2 Draft 12 CPI 10003
&3 Draft 17 CPI 10004
-
&4 LQ 10 CPI 10005
&5 LQ 12 CPI 10006
&6 LQ 17 CPI 10007
-
&7 Proportional 10008
[ F&ont ]
&1 Default 10102
&2 Sans Serif 10103
&3 Courier 10104
&4 Prestige 10105
&5 Script 10106
&6 Bold Postscript 10107
[ &Effects ]
&1 Emphasized 10204
&2 Double Strike 10205
-
&3 Subscript 10202
&4 Superscript 10203
-
&5 Double Height 10206
&6 Double Width 10207
[ &Page Layout ]
&1 Page Length (lines) 0
&2 Page Length (inches) 0
&3 Paper Feed Amount 0
&4 Skip Perforation 0
[ &Configure ]
&1 Change Character Set 10302
&2 Change Printer Port 10303
&3 Printer Self Test 0
&4 LPT Error Checking OFF 10304
&5 LPT Error Checking ON 10305
-
&6 Select EPSON Emulation 10402
&7 Select IBM Emulation 10403
&8 Select Custom Emulation 10404
-
&9 Edit Custom Emulation 0
)";

// Mode and Effects post the same values as in the main window; Page Layout and Configure post
// their own values. Font holds one item followed by a trailing separator.
constexpr const char* kCustomEditorMenus = R"([ &Mode ]
&1 Draft 10 CPI 10002
&2 Draft 12 CPI 10003
&3 Draft 17 CPI 10004
-
&4 LQ 10 CPI 10005
&5 LQ 12 CPI 10006
&6 LQ 17 CPI 10007
-
&7 Proportional 10008
[ F&ont ]
&1 Font Selection 10102
-
[ &Effects ]
&1 Emphasized 10204
&2 Double Strike 10205
-
&3 Subscript 10202
&4 Superscript 10203
-
&5 Double Height 10206
&6 Double Width 10207
[ &Page Layout ]
&1 Page Length (lines) 22602
&2 Page Length (inches) 22603
&3 Paper Feed Amount 22604
&4 Skip Perforation 22605
[ &Configure ]
&1 Change Printer Name 22702
&2 Change Set 1 Name 22705
&3 Change Set 2 Name 22706
-
&4 Change Set 1 Code 22703
&5 Change Set 2 Code 22704
-
&6 Copy EPSON->CUSTOM 22707
&7 Copy IBM->CUSTOM 22708
)";

TEST_F(CustomEditorTest, MenusOfBothWindowsItemByItem) {
  Open();
  // Both comparisons are of whole texts, so an added, dropped or reordered item fails here.
  EXPECT_EQ(Listing(*program->main_window()->menu_bar()), kMainWindowMenus);
  EXPECT_EQ(Listing(*editor->menu_bar()), kCustomEditorMenus);
}

}  // namespace
}  // namespace tw::test
