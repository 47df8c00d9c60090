// Whole screens of the program against golden screens: every cell's character and colour
// role, so that a text in the wrong place or the wrong colour fails where a substring check
// would pass.
//
// A golden is tests/ui/golden/NAME.txt: a comment line, the rows of characters (code page
// 437 shown as UTF-8), a blank line, then the same rows with one letter per cell for its
// colour role (the table kRoleLetters below). To write the goldens again from what the
// program shows now, run the suite with TINWEAVE_UPDATE_GOLDENS=1 and review the diff:
//   TINWEAVE_UPDATE_GOLDENS=1 build/tests/ui/ui_tests --gtest_filter='Screens/*'
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "borrowed_display.hpp"
#include "platform/cp437.hpp"
#include "program_fixture.hpp"
#include "ui/kit/color_role.hpp"

namespace tw::test {
namespace {

using kit::Key;
using kit::Role;

// One letter per colour role, in the order of kit::Role.
constexpr char kRoleLetters[] = "ewWdDnTtbBsmMhHpxfFkuUoOPlcCyS";
static_assert(sizeof kRoleLetters - 1 == static_cast<std::size_t>(Role::kCount));

struct Screen {
  std::vector<std::string> chars;  // UTF-8, one string per row
  std::vector<std::string> roles;  // one letter per cell
  bool operator==(const Screen&) const = default;
};

// Characters of a block of rows that are compared in sorted order: the lines of a list
// whose order is the file system's.
struct SortedBlock {
  int first_row = -1;
  int last_row = -1;
  int first_column = 0;
  int last_column = 0;
};

Screen Capture(const kit::CellGrid& grid, const SortedBlock& sorted) {
  std::vector<std::string> cp437;
  Screen s;
  for (int row = 0; row < grid.Rows(); ++row) {
    std::string chars;
    std::string roles;
    for (int column = 0; column < grid.Columns(); ++column) {
      const kit::Cell cell = grid.At(column, row);
      chars += static_cast<char>(cell.ch);
      roles += kRoleLetters[static_cast<int>(cell.role)];
    }
    cp437.push_back(chars);
    s.roles.push_back(roles);
  }
  if (sorted.first_row >= 0) {
    const auto width = static_cast<std::size_t>(sorted.last_column - sorted.first_column + 1);
    std::vector<std::string> lines;
    for (int row = sorted.first_row; row <= sorted.last_row; ++row)
      lines.push_back(cp437[static_cast<std::size_t>(row)].substr(
          static_cast<std::size_t>(sorted.first_column), width));
    std::sort(lines.begin(), lines.end());
    for (int row = sorted.first_row; row <= sorted.last_row; ++row)
      cp437[static_cast<std::size_t>(row)].replace(
          static_cast<std::size_t>(sorted.first_column), width,
          lines[static_cast<std::size_t>(row - sorted.first_row)]);
  }
  for (const std::string& row : cp437) s.chars.push_back(Cp437TextToUtf8(row));
  return s;
}

std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(TINWEAVE_GOLDEN_DIR) / (name + ".txt");
}

std::string Serialize(const std::string& name, const Screen& s) {
  std::string out = "# " + name + ": " + std::to_string(s.roles.empty() ? 0 : s.roles[0].size()) +
                    " x " + std::to_string(s.roles.size()) +
                    ", characters then colour roles (golden_screens_test.cpp)\n";
  for (const std::string& row : s.chars) out += row + "\n";
  out += "\n";
  for (const std::string& row : s.roles) out += row + "\n";
  return out;
}

bool Load(const std::string& name, Screen& s) {
  std::ifstream in(GoldenPath(name));
  if (!in) return false;
  std::string line;
  std::getline(in, line);  // the comment
  bool roles = false;
  while (std::getline(in, line)) {
    if (line.empty()) {
      roles = true;
      continue;
    }
    (roles ? s.roles : s.chars).push_back(line);
  }
  return true;
}

// Both screens row by row, expected on the left, shown on the right; "*" marks a row that
// differs.
std::string SideBySide(const Screen& expected, const Screen& shown) {
  std::ostringstream out;
  auto block = [&](const char* what, const std::vector<std::string>& a,
                   const std::vector<std::string>& b) {
    out << what << ": golden | shown\n";
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      const std::string left = i < a.size() ? a[i] : "";
      const std::string right = i < b.size() ? b[i] : "";
      out << (left == right ? ' ' : '*') << left << " | " << right << "\n";
    }
  };
  block("characters", expected.chars, shown.chars);
  block("colour roles", expected.roles, shown.roles);
  return out.str();
}

struct ScreenCase {
  const char* name;
  bool graphics;
  // Brings the program to the screen to check.
  void (*drive)(ProgramTest& program);
  SortedBlock sorted = {};
};

// Lends the fixture's display to the program and keeps the screen on which the program
// first waited for input with nothing left in the script: a modal box is checked there,
// while the program is inside its loop.
class WaitingDisplay final : public BorrowedDisplay {
 public:
  WaitingDisplay(kit::HeadlessDisplay& display, std::optional<kit::CellGrid>& seen)
      : BorrowedDisplay(display), display_(display), seen_(seen) {}
  bool Poll(kit::RawInput& out, int timeout_ms) override {
    if (timeout_ms != 0 && display_.ScriptEmpty() && !seen_) seen_ = display_.Screen();
    return BorrowedDisplay::Poll(out, timeout_ms);
  }

 private:
  kit::HeadlessDisplay& display_;
  std::optional<kit::CellGrid>& seen_;
};

class Screens : public ProgramTest, public ::testing::WithParamInterface<ScreenCase> {
 public:
  // Starts the program as ProgramTest::Start does, on a display that keeps the first
  // screen the program waited on.
  bool StartWaiting(bool graphics_layout) {
    args_ = {"tinweave"};
    if (!graphics_layout) args_.push_back("-T");
    platform_ = std::make_unique<Platform>(Platform{
        [this] { return std::make_unique<WaitingDisplay>(graphics, waited_on); },
        [this] { return std::make_unique<WaitingDisplay>(text, waited_on); },
        clock,
        ports,
        nullptr,
    });
    program =
        std::make_unique<Program>(static_cast<int>(args_.size()), args_.data(), *platform_, ui);
    return program->Start();
  }
  // The fixture's members for the drive functions.
  FakePrinterService& Ports() { return ports; }
  kit::HeadlessDisplay& Shown() { return screen(); }
  bool Pump() { return Run(); }
  ProgramState& State() { return state; }
  void Setup(const std::string& file, int mode, const char* description) {
    SetupRecord s = BuiltinSetup();
    s.mode = static_cast<std::int16_t>(mode);
    SetFieldText(s.description, description);
    WriteSetup(file, s);
  }

  std::optional<kit::CellGrid> waited_on;
};

TEST_P(Screens, MatchTheGolden) {
  const ScreenCase& c = GetParam();
  WriteConfig();
  ASSERT_TRUE(StartWaiting(c.graphics));
  waited_on.reset();  // start-up itself may have waited
  c.drive(*this);
  const Screen shown = Capture(waited_on ? *waited_on : screen().Screen(), c.sorted);

  if (const char* update = std::getenv("TINWEAVE_UPDATE_GOLDENS"); update && *update) {
    std::ofstream(GoldenPath(c.name), std::ios::binary) << Serialize(c.name, shown);
    GTEST_SKIP() << "wrote " << GoldenPath(c.name);
  }
  Screen golden;
  ASSERT_TRUE(Load(c.name, golden))
      << "no golden " << GoldenPath(c.name) << " (TINWEAVE_UPDATE_GOLDENS=1 writes it)";
  EXPECT_TRUE(golden == shown) << c.name << "\n" << SideBySide(golden, shown);
}

Screens& As(ProgramTest& program) {
  return static_cast<Screens&>(program);
}

// The custom printer editor, from Configure "&9", with names that fill and overflow its
// fields: the printer's name has 40 characters, of which the field shows 30.
void OpenCustomEditor(ProgramTest& p) {
  ConfigRecord& config = As(p).State().config;
  SetFieldText(config.custom_name, "Star NX-1000 Multi-Font, ninepin, 80 col");
  SetFieldText(config.custom_set1_name, "Italic");
  SetFieldText(config.custom_set2_name, "Graphics");
  As(p).Shown().Alt('c');
  As(p).Shown().TypeChar('9');
  As(p).Pump();
}

// The code editor of the editor's Effects "&5 Double Height", whose IBM code is the
// longest.
void OpenCodeEditor(ProgramTest& p) {
  OpenCustomEditor(p);
  As(p).Shown().Alt('e');
  As(p).Shown().TypeChar('5');
  As(p).Pump();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Screens,
    ::testing::Values(ScreenCase{"main_window", false, [](ProgramTest& p) { As(p).Pump(); }},
                      ScreenCase{"mode_pull_down", false,
                                 [](ProgramTest& p) {
                                   As(p).Shown().Alt('m');
                                   As(p).Pump();
                                 }},
                      ScreenCase{"port_error", false,
                                 [](ProgramTest& p) {
                                   As(p).Ports().status = 0x09;
                                   As(p).Ports().reason = "/dev/lp0: No such device or address";
                                   As(p).Shown().Alt('i');
                                   As(p).Pump();
                                 }},
                      ScreenCase{"chooser_three_files", false,
                                 [](ProgramTest& p) {
                                   As(p).Setup("office.tw", 3, "Letters to the bank");
                                   As(p).Setup("labels.tw", 6, "Address labels");
                                   As(p).Setup("draft.tw", 0, "");
                                   As(p).Shown().Alt('f');
                                   As(p).Shown().TypeChar('o');
                                   As(p).Pump();
                                 },
                                 // The three lines of the list, without its scroll bar.
                                 SortedBlock{3, 5, 4, 75}},
                      ScreenCase{"graphics_main_window", true,
                                 [](ProgramTest& p) { As(p).Pump(); }},
                      ScreenCase{"custom_editor", false, OpenCustomEditor},
                      ScreenCase{"graphics_custom_editor", true, OpenCustomEditor},
                      ScreenCase{"code_editor", false, OpenCodeEditor},
                      ScreenCase{"graphics_code_editor", true, OpenCodeEditor}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test
