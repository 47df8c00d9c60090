#include "ui/message_layout.hpp"

#include <algorithm>
#include <vector>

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

int MaxMessageLines(Layout layout) {
  // Text layout: rows 1 to 18 of the 76 x 22 box, a blank row, the buttons on row 20.
  // Graphics layout: 15 lines make a box 19 rows high, whose frame takes all 20 rows.
  return layout == Layout::kText ? 18 : 15;
}

namespace {

constexpr std::string_view kEllipsis = "...";

// The pieces of a text between its line breaks; a final break ends the last piece.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// A long line cut into lines of at most `columns`, each new one indented as the line is.
std::vector<std::string> Wrap(std::string_view line, int columns) {
  const std::size_t width = static_cast<std::size_t>(columns);
  std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
  if (indent > width / 2) indent = 0;
  std::vector<std::string> out;
  std::string prefix;
  std::string_view rest = line;
  while (prefix.size() + rest.size() > width) {
    const std::size_t room = width - prefix.size();
    const std::string_view chunk = rest.substr(0, room);
    // After the last "/" or blank of the chunk, unless that leaves most of it empty.
    std::size_t cut = chunk.find_last_of("/ ", room - 1);
    cut = cut == std::string_view::npos || cut + 1 < room / 2 ? room : cut + 1;
    std::string_view piece = rest.substr(0, cut);
    while (!piece.empty() && piece.back() == ' ' && piece.size() > 1) piece.remove_suffix(1);
    out.push_back(prefix + std::string(piece));
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    prefix.assign(indent, ' ');
  }
  out.push_back(prefix + std::string(rest));
  return out;
}

// The line cut to `length` characters in the middle, keeping the part from its last "/"
// on whole where that leaves a few characters of its beginning.
std::string Shorten(std::string_view line, std::size_t length) {
  constexpr std::size_t kHeadAtLeast = 4;
  if (line.size() <= length) return std::string(line);
  if (length <= kEllipsis.size()) return std::string(line.substr(0, length));
  const std::size_t kept = length - kEllipsis.size();
  std::size_t tail = kept - (kept + 1) / 2;
  const std::size_t slash = line.find_last_of('/');
  if (slash != std::string_view::npos && line.size() - slash + kHeadAtLeast <= kept)
    tail = line.size() - slash;
  return std::string(line.substr(0, kept - tail)) + std::string(kEllipsis) +
         std::string(line.substr(line.size() - tail));
}

// The line in at most `rows` lines: wrapped, and shortened first when it needs more.
std::vector<std::string> FitInRows(std::string_view line, int columns, int rows) {
  std::vector<std::string> wrapped = Wrap(line, columns);
  const std::size_t width = static_cast<std::size_t>(columns);
  std::size_t length = width * static_cast<std::size_t>(rows);
  while (static_cast<int>(wrapped.size()) > rows) {
    wrapped = Wrap(Shorten(line, length), columns);
    // A break after a "/" leaves part of a line unused: shorter until it fits.
    length = length > width ? length - std::max<std::size_t>(width / 4, 1) : length / 2;
  }
  return wrapped;
}

}  // namespace

std::string FitMessageLines(std::string_view text, int columns, int max_lines) {
  std::vector<std::string_view> lines = SplitLines(text);
  const bool final_break = lines.size() > 1 && lines.back().empty();
  if (final_break) lines.pop_back();

  // The rows the long lines may take beyond their own, shared out in order.
  int spare = std::max(max_lines - static_cast<int>(lines.size()), 0);
  std::string fitted;
  fitted.reserve(text.size() + 16);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) fitted.push_back('\n');
    if (static_cast<int>(lines[i].size()) <= columns) {
      fitted.append(lines[i]);
      continue;
    }
    const std::vector<std::string> rows = FitInRows(lines[i], columns, 1 + spare);
    spare -= static_cast<int>(rows.size()) - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r > 0) fitted.push_back('\n');
      fitted.append(rows[r]);
    }
  }
  if (final_break) fitted.push_back('\n');
  return fitted;
}

BoxSize MessageBoxSize(const MessageMeasure& measure, Layout layout) {
  if (layout == Layout::kText) return {76, 22};
  const int n = measure.lines + 2;
  // The buttons stand on the row height - 2. With the text from row 1, a box of n + 2 rows
  // keeps a blank row between its last line and the buttons, as there is one above the
  // text: the text never sits on the buttons.
  return {measure.longest + 4, std::max(n + 12 / n, n + 2)};
}

}  // namespace tw
