/*
 * Stands in for a display in tests. Painting goes to painted_; Present copies it to shown_ and
 * records the text of each frame that changed in history_. Poll hands out, in order, the input
 * queued by PressKey, Type, Mouse, ResizeTo and the like. A resize scripted by ResizeTo carries
 * its size in sizes_, and Poll applies that size to painted_ only when it delivers the resize
 * input, so the grid changes at the same moment the program learns of it.
 */
#include "ui/kit/headless_display.hpp"

namespace tw::kit {

namespace {

// A blocking wait on an empty script can never end in a test; after this many such waits
// the display answers with an interrupt, so a runaway test ends instead of hanging.
constexpr int kStarvedAfter = 1000;

}  // namespace

HeadlessDisplay::HeadlessDisplay(int columns, int rows, bool graphics)
    : graphics_(graphics), painted_(columns, rows), shown_(columns, rows), painter_(painted_) {}

// A size change counts every cell as changed, so an 80 x 25 grid presented over a different size
// counts 2000; otherwise the cells are compared one by one. Only frames with changes enter
// history_, so presenting the same picture twice records it once.
void HeadlessDisplay::Present() {
  ++presents_;
  last_changed_ = 0;
  if (shown_.Columns() != painted_.Columns() || shown_.Rows() != painted_.Rows()) {
    last_changed_ = painted_.Columns() * painted_.Rows();
  } else {
    for (int r = 0; r < painted_.Rows(); ++r)
      for (int c = 0; c < painted_.Columns(); ++c)
        if (!(painted_.At(c, r) == shown_.At(c, r))) ++last_changed_;
  }
  shown_ = painted_;
  if (last_changed_ > 0) {
    std::string text;
    for (int r = 0; r < shown_.Rows(); ++r) text += shown_.RowText(r) + '\n';
    history_.push_back(std::move(text));
  }
}

bool HeadlessDisplay::EverShowed(std::string_view text) const {
  for (const std::string& frame : history_)
    if (frame.find(text) != std::string::npos) return true;
  return false;
}

// Searches from the newest frame back, so the most recent match wins.
std::string HeadlessDisplay::LastFrameShowing(std::string_view text) const {
  for (auto frame = history_.rbegin(); frame != history_.rend(); ++frame)
    if (frame->find(text) != std::string::npos) return *frame;
  return {};
}

// An empty script with a timeout of 0 just returns false. Only waits with a nonzero timeout count
// toward kStarvedAfter; the 1000th such wait in a row yields an interrupt, sets starved_ and
// restarts the count. Any delivered input resets the count.
bool HeadlessDisplay::Poll(RawInput& out, int timeout_ms) {
  if (script_.empty()) {
    if (timeout_ms != 0 && ++empty_waits_ >= kStarvedAfter) {
      starved_ = true;
      empty_waits_ = 0;
      out = RawInput{};
      out.type = RawInput::Type::kInterrupt;
      return true;
    }
    return false;
  }
  empty_waits_ = 0;
  out = script_.front();
  script_.pop_front();
  // A resize queued through Script rather than ResizeTo has no size in sizes_ and leaves the grid
  // as it is.
  if (out.type == RawInput::Type::kResize && !sizes_.empty()) {
    painted_.Resize(sizes_.front().first, sizes_.front().second);
    sizes_.pop_front();
    painter_.ClipToScreen();
  }
  return true;
}

void HeadlessDisplay::PressKey(Key key, std::uint8_t modifiers) {
  RawInput in;
  in.type = RawInput::Type::kKey;
  in.key = key;
  in.modifiers = modifiers;
  script_.push_back(in);
}

void HeadlessDisplay::TypeChar(char ch, std::uint8_t modifiers) {
  RawInput in;
  in.type = RawInput::Type::kKey;
  in.key = Key::kChar;
  in.ch = static_cast<std::uint8_t>(ch);
  in.modifiers = modifiers;
  script_.push_back(in);
}

void HeadlessDisplay::Type(std::string_view cp437) {
  for (char ch : cp437) TypeChar(ch);
}

void HeadlessDisplay::Alt(char letter) {
  TypeChar(letter, kAlt);
}

void HeadlessDisplay::Mouse(MouseAction action, int column, int row, std::uint8_t button) {
  RawInput in;
  in.type = RawInput::Type::kMouse;
  in.action = action;
  // Only presses and releases carry a button; moves and wheel turns get 0.
  in.button = (action == MouseAction::kPress || action == MouseAction::kRelease) ? button : 0;
  in.column = column;
  in.row = row;
  if (graphics_) {  // as the graphics display would: 8 x 16 pixel cells
    in.pixel_x = column * 8;
    in.pixel_y = row * 16;
  }
  script_.push_back(in);
}

void HeadlessDisplay::Click(int column, int row) {
  Mouse(MouseAction::kPress, column, row);
  Mouse(MouseAction::kRelease, column, row);
}

void HeadlessDisplay::ResizeTo(int columns, int rows) {
  RawInput in;
  in.type = RawInput::Type::kResize;
  sizes_.emplace_back(columns, rows);
  script_.push_back(in);
}

void HeadlessDisplay::Interrupt() {
  RawInput in;
  in.type = RawInput::Type::kInterrupt;
  script_.push_back(in);
}

}  // namespace tw::kit
