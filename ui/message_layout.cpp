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

std::string FitMessageLines(std::string_view text, int columns) {
  constexpr std::string_view kEllipsis = "...";
  std::string fitted;
  fitted.reserve(text.size());
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (static_cast<int>(line.size()) > columns && columns > static_cast<int>(kEllipsis.size())) {
      const std::size_t kept = static_cast<std::size_t>(columns) - kEllipsis.size();
      const std::size_t head = (kept + 1) / 2;
      fitted.append(line.substr(0, head));
      fitted.append(kEllipsis);
      fitted.append(line.substr(line.size() - (kept - head)));
    } else {
      fitted.append(line);
    }
    if (end == std::string_view::npos) break;
    fitted.push_back('\n');
    start = end + 1;
  }
  return fitted;
}

BoxSize MessageBoxSize(const MessageMeasure& measure, bool text_layout) {
  if (text_layout) return {76, 22};
  const int n = measure.lines + 2;
  // The buttons stand on the row height - 2: below the last text row, never over it.
  return {measure.longest + 4, std::max(n + 12 / n, n + 1)};
}

}  // namespace tw
