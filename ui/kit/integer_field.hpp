// A field for a 16-bit number with a range text such as "1..85" (several ranges may be
// given, separated by commas; an empty range allows every value). When the focus leaves
// it or Enter is pressed, an entry inside the range is kept and rewritten as plain
// decimal; anything else silently gives way to the last valid value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/kit/string_field.hpp"

namespace tw::kit {

class NumberField final : public TextField {
 public:
  NumberField(int column, int row, int width, std::int16_t value, std::string_view range);

  EventType HandleEvent(const Event& event) override;
  void FocusChanged(bool gained) override;

  std::int16_t Value() const { return value_; }
  // Checks the entry now: keeps and normalises it, or brings back the last valid value.
  void Check();

  // The entry as a number when it is one: blanks around it, an optional sign, digits.
  static std::optional<long> Parse(std::string_view text);
  // True when the range text allows the value.
  static bool InRange(std::string_view range, long value);

 private:
  std::int16_t value_;
  std::string range_;
};

}  // namespace tw::kit
