/*
 * Parse turns an entry into a number and InRange tests that number against the range text. Check
 * joins the two: it keeps a valid entry in value_ and writes value_ back as decimal either way.
 * Check runs when the focus leaves the field or Enter is pressed.
 */
#include "ui/kit/integer_field.hpp"

#include <algorithm>
#include <limits>

namespace tw::kit {

namespace {

constexpr int kLongestEntry = 6;  // "-32768"

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool In16Bits(long value) {
  return value >= std::numeric_limits<std::int16_t>::min() &&
         value <= std::numeric_limits<std::int16_t>::max();
}

}  // namespace

// The length given to TextField is raised to at least six, so an entry as long as "-32768" fits
// even in a narrow field.
NumberField::NumberField(int column, int row, int width, std::int16_t value, std::string_view range)
    : TextField(column, row, width, std::to_string(value), std::max(width, kLongestEntry)),
      value_(value),
      range_(range) {}

std::optional<long> NumberField::Parse(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // At most nine digits cannot overflow even a 32-bit long. Values beyond 16 bits therefore still
  // parse and are refused later by InRange; ten or more digits fail here.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// Each comma-separated part is either one value or "low..high" with either end optional: "..5"
// allows up to 5, "3.." allows 3 and above, and a bare ".." allows nothing. With "1..85", the
// value 90 passes the low end but fails the high one, so the result is false.
bool NumberField::InRange(std::string_view range, long value) {
  if (!In16Bits(value)) return false;
  range = Trim(range);
  if (range.empty()) return true;
  while (!range.empty()) {
    const auto comma = range.find(',');
    const std::string_view part = Trim(range.substr(0, comma));
    range = comma == std::string_view::npos ? std::string_view() : range.substr(comma + 1);
    const auto dots = part.find("..");
    if (dots == std::string_view::npos) {
      if (Parse(part) == value) return true;
      continue;
    }
    const auto low = Parse(part.substr(0, dots));
    const auto high = Parse(part.substr(dots + 2));
    if ((!low || value >= *low) && (!high || value <= *high) && (low || high)) return true;
  }
  return false;
}

void NumberField::Check() {
  const auto entry = Parse(Text());
  // An invalid entry leaves value_ unchanged. The rewrite always drops blanks, a plus sign and
  // leading zeros, so " +007" becomes "7".
  if (entry && InRange(range_, *entry)) value_ = static_cast<std::int16_t>(*entry);
  Assign(std::to_string(value_));
  Redisplay();
}

void NumberField::FocusChanged(bool gained) {
  if (!gained) Check();
  TextField::FocusChanged(gained);
}

EventType NumberField::HandleEvent(const Event& event) {
  // Enter is consumed here and never reaches TextField.
  if (event.IsKey(Key::kEnter)) {
    Check();
    return event.type;
  }
  return TextField::HandleEvent(event);
}

}  // namespace tw::kit
