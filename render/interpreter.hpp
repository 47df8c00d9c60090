// The printer as a state machine: it takes the parsed byte stream, keeps the modes, the
// effects, the line spacing and the form in force, and places every printed character.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "printer/escape_parser.hpp"
#include "render/page_model.hpp"

namespace tw::render {

class Interpreter {
 public:
  // width_of answers the advance of a character in proportional mode, in 1/120 inch.
  explicit Interpreter(std::function<int(std::uint8_t)> width_of = {});

  // The power-on state, as the port's reset leaves it; the paper stays where it is.
  void Reset();
  void Feed(std::string_view bytes, const EscapeParser& parser);
  // The pages printed so far, the one under the head included; the next byte starts a
  // fresh sheet, with the printer's state kept.
  Document Finish();

 private:
  void Apply(const EscapeItem& item, CommandSet set);
  void ApplyEntry(int entry, std::uint8_t parameter, CommandSet set);
  void ApplyFixed(FixedCode code);
  void Control(std::uint8_t byte);
  void Print(std::uint8_t byte);
  void LineFeed(int step);
  void NewPage();
  int Advance(std::uint8_t byte) const;
  int LineStep() const;
  void NoteOnPage(const std::string& note);

  std::function<int(std::uint8_t)> width_of_;
  // The mode and effects.
  Style style_;
  int pitch_ = 12;  // advance of a single-width character at the fixed pitch
  bool proportional_ = false;
  bool italic_set_ = false;
  // Line spacing and form.
  int line_step_ = kDefaultLineStepY;
  int pending_step_ = kDefaultLineStepY;  // IBM: set, waiting to be put into force
  bool double_spacing_ = false;
  int form_length_ = kDefaultFormY;
  int skip_lines_ = 0;
  int skip_length_ = 0;
  // The head and the paper.
  int x_ = 0;
  int y_ = 0;
  int last_advance_ = 12;
  Page page_;
  bool page_used_ = false;
  Document done_;
  std::map<std::string, int> unknown_;  // sequences skipped on this page, by their bytes
  std::set<Face> faces_named_;
};

// "ESC x 0": how a note names a sequence.
std::string SequenceName(std::string_view bytes);

}  // namespace tw::render
