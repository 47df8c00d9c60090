#include "ui/message_layout.hpp"

#include <algorithm>

namespace tw {

MessageMeasure MeasureMessage(std::string_view text) {
  MessageMeasure m;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      if (start < text.size()) {
        ++m.lines;
        m.longest = std::max(m.longest, static_cast<int>(text.size() - start));
      }
      break;
    }
    ++m.lines;
    m.longest = std::max(m.longest, static_cast<int>(end - start));
    start = end + 1;
  }
  return m;
}

BoxSize MessageBoxSize(const MessageMeasure& measure, bool text_layout) {
  if (text_layout) return {76, 22};
  const int n = measure.lines + 2;
  return {measure.longest + 4, n + 12 / n};
}

}  // namespace tw
