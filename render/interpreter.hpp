// The printer as a state machine: it takes the parsed byte stream, keeps the modes, the
// effects, the margins, the tabs, the line spacing and the form in force, places every
// character and bit image, and hands on each sheet as it leaves the printer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "printer/command_meaning.hpp"
#include "printer/escape_parser.hpp"
#include "render/page_model.hpp"

namespace tw::render {

// A sheet holds at most this much; what a job prints beyond it on the same sheet is not
// kept (a printer would only strike the same paper again), so memory stays bounded.
constexpr std::size_t kMostGlyphsOnAPage = 200000;
constexpr std::size_t kMostImageBytesOnAPage = 32u << 20;

class Interpreter {
 public:
  // The advance of a character in proportional spacing, single width, 1/1440 inch.
  using Widths = std::function<int(char32_t code, std::uint8_t cp437, const Style& style)>;
  // Takes a finished sheet; false when no more sheets are wanted.
  using PageSink = std::function<bool(Page&& page)>;

  Interpreter(PrinterModel model, Widths widths, PageSink sink);

  // The model whose units and commands the next items are read in.
  void SetModel(const PrinterModel& model) { model_ = model; }
  const PrinterModel& model() const { return model_; }
  // The power-on state, as the port's reset leaves it; the paper stays where it is.
  void Reset();
  void Apply(const EscapeItem& item);
  // The end of a job: the sheet under the head goes out if anything touched it, or if
  // the job had no sheet at all; the next byte starts a fresh sheet, the state kept.
  void Finish();
  // True once the sink wanted no more sheets: everything after is ignored.
  bool stopped() const { return stopped_; }

 private:
  void Execute(const Action& action);
  void ExecuteSpacing(const Action& action);
  void ExecutePosition(const Action& action);
  void Control(const Action& action, std::uint8_t byte);
  void Print(std::uint8_t byte, bool forced = false);
  void Print(std::uint8_t byte, bool forced, const Style& style);
  void Put(char32_t code, std::uint8_t cp437, const Style& style);
  void DrawImage(const Action& action);
  void DrawRaster(const Action& action);
  void PlaceImage(BitImage image, int advance);
  void LineFeed(int step, bool carriage_return);
  void MoveDown(int step);
  void NewPage();
  void NewLine();
  void SetFormLength(int length);
  int ColumnWidth() const;  // the width of a column for margins and tabs
  int Advance(char32_t code, std::uint8_t cp437, const Style& style) const;
  int LineStep() const;
  Style CurrentStyle() const;
  void Unknown(std::string_view bytes);
  void InitializeModes();
  void NotePage();

  PrinterModel model_;
  Widths widths_;
  PageSink sink_;

  // The character modes.
  bool letter_quality_ = false;
  int pitch_ = kUnitsPerInchX / 10;
  bool condensed_ = false;
  bool proportional_ = false;
  int motion_index_ = 0;  // ESC c: every character this wide, 0 when not set
  int character_space_ = 0;
  bool double_width_ = false;
  bool line_double_width_ = false;  // SO, to the end of the line
  int enlarge_ = 1;
  bool double_height_ = false;
  bool emphasized_ = false;
  bool double_strike_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool overscore_ = false;
  Script script_ = Script::kNone;
  int typeface_ = 0;
  bool italic_table_ = false;
  bool upper_printable_ = false;
  int international_ = 0;
  int high_bit_ = 2;  // 0 cleared, 1 set, 2 as received
  int ibm_set_ = 1;
  bool auto_line_feed_ = false;
  // Line spacing and the form.
  int line_step_ = kDefaultLineStepY;
  int pending_step_ = -1;  // IBM ESC A, waiting for ESC 2
  bool ibm_double_spacing_ = false;
  int form_length_ = kDefaultFormY;
  int skip_length_ = 0;
  std::vector<int> vertical_tabs_;
  int unit_ = 10;  // ESC ( U, in 1/3600 inch
  // The head and the paper: x from column 0, y from the top of the form.
  int left_ = 0;
  int right_ = kLineWidthX;
  std::vector<int> tabs_;
  bool default_tabs_ = true;
  int x_ = 0;
  int y_ = 0;
  int last_advance_ = kUnitsPerInchX / 10;
  // The sheet under the head.
  Page page_;
  bool page_used_ = false;
  bool sheet_out_in_job_ = false;
  std::size_t line_glyphs_ = 0;  // what the current line holds starts here (CAN)
  std::size_t line_images_ = 0;
  std::size_t image_bytes_ = 0;
  bool overflow_ = false;
  int graphics_ = 0;
  std::map<std::string, int> unknown_;  // sequences skipped on this sheet, by their names
  bool stopped_ = false;
};

// "ESC x 0": how a note names a sequence.
std::string SequenceName(std::string_view bytes);

}  // namespace tw::render
