#include "printer/escape_parser.hpp"

#include <algorithm>
#include <string>

#include "printer/code_tables.hpp"

namespace tw {
namespace {

constexpr char kEsc = 27;

std::uint8_t At(std::string_view s, std::size_t i) {
  return static_cast<std::uint8_t>(s[i]);
}

// A count given as low and high byte at rest[i], rest[i + 1]; 0 when cut short.
std::size_t Count16(std::string_view rest, std::size_t i) {
  if (rest.size() < i + 2) return 0;
  return At(rest, i) + 256u * At(rest, i + 1);
}

// Commands that end at a NUL byte (tab stop lists).
std::size_t UpToNul(std::string_view rest, std::size_t from) {
  const std::size_t nul = rest.find('\0', from);
  return nul == std::string_view::npos ? rest.size() : nul + 1;
}

// Bytes per column of an ESC * bit image, by its density.
std::size_t BitImageBytesPerColumn(std::uint8_t m) {
  if (m >= 32 && m <= 40) return 3;
  if (m >= 64 && m <= 73) return 6;
  return 1;
}

std::size_t EpsonLength(std::string_view rest) {
  const std::uint8_t c = At(rest, 1);
  switch (c) {
    case '!':
    case '-':
    case '/':
    case '3':
    case '+':
    case 'A':
    case 'J':
    case 'j':
    case 'N':
    case 'Q':
    case 'R':
    case 'S':
    case 'U':
    case 'W':
    case 'a':
    case 'k':
    case 'l':
    case 'p':
    case 'q':
    case 'r':
    case 's':
    case 't':
    case 'w':
    case 'x':
    case 'I':
    case 'i':
    case ' ':
    case '%':
    case 'X':
      return 3;
    case 'C':  // page length in lines, or 0 and inches
      return rest.size() > 2 && At(rest, 2) == 0 ? 4 : 3;
    case '$':
    case '\\':
    case 'c':
    case 'e':
    case 'f':
      return 4;
    case ':':
      return 5;
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':
      return 4 + Count16(rest, 2);
    case '^':
      return 5 + 2 * Count16(rest, 3);
    case '*':
      return rest.size() > 2 ? 5 + Count16(rest, 3) * BitImageBytesPerColumn(At(rest, 2)) : 2;
    case '(':
      return 5 + Count16(rest, 3);
    case 'B':
    case 'D':
      return UpToNul(rest, 2);
    case 'b':
      return UpToNul(rest, 3);
    default:
      return 2;
  }
}

std::size_t IbmLength(std::string_view rest) {
  const std::uint8_t c = At(rest, 1);
  switch (c) {
    case 'A':
    case '3':
    case 'J':
    case 'N':
    case 'Q':
    case 'S':
    case 'W':
    case '-':
    case '_':
    case 'I':
    case 'P':
    case 'U':
    case 'k':
      return 3;
    case 'C':
      return rest.size() > 2 && At(rest, 2) == 0 ? 4 : 3;
    case 'X':
      return 4;
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':
    case '\\':
      return 4 + Count16(rest, 2);
    case '[':
      return 5 + Count16(rest, 3);
    case 'B':
    case 'D':
      return UpToNul(rest, 2);
    default:
      return 2;
  }
}

EscapeItem Item(ItemKind kind, std::string_view bytes) {
  EscapeItem item;
  item.kind = kind;
  item.bytes = bytes;
  return item;
}

}  // namespace

bool TakesParameter(int entry) {
  return entry == FONT_SELECT || entry == SKIP_PERFORATION || entry == PAGE_LINES ||
         entry == PAGE_INCHES || entry == LINE_SPACING;
}

CommandSet CommandSetOf(std::int16_t emulation, const CodeTable& table) {
  if (emulation == EPSON) return CommandSet::kEpson;
  if (emulation == IBM) return CommandSet::kIbm;
  int epson = 0;
  int ibm = 0;
  for (int e = 0; e < CODE_ENTRY_COUNT; ++e) {
    epson += WireBytes(table.codes[e]) == WireBytes(EPSON_TABLE.codes[e]);
    ibm += WireBytes(table.codes[e]) == WireBytes(IBM_TABLE.codes[e]);
  }
  return ibm > epson ? CommandSet::kIbm : CommandSet::kEpson;
}

std::string WireBytes(const EscapeCode& code) {
  std::string out;
  for (std::uint8_t b : code.bytes) {
    if (b == 0) break;
    out.push_back(static_cast<char>(b == 255 ? 0 : b));
  }
  return out;
}

std::size_t UnknownSequenceLength(std::string_view rest, CommandSet set) {
  if (rest.size() < 2) return rest.size();
  const std::size_t length = set == CommandSet::kIbm ? IbmLength(rest) : EpsonLength(rest);
  return std::clamp<std::size_t>(length, 1, rest.size());
}

EscapeParser::EscapeParser(const CodeTable& table, CommandSet set) : set_(set) {
  for (int e = 0; e < CODE_ENTRY_COUNT; ++e) {
    std::string wire = WireBytes(table.codes[e]);
    if (!wire.empty()) known_.push_back({std::move(wire), e, FixedCode::kNone});
  }
  // ESC 2 is IBM's "spacing into force"; the EPSON set gives it a meaning of its own.
  if (set == CommandSet::kIbm)
    known_.push_back({WireBytes(IBM_SPACING_ON), -1, FixedCode::kIbmSpacingOn});
  known_.push_back({WireBytes(SCRIPT_OFF), -1, FixedCode::kScriptOff});
  known_.push_back({WireBytes(DOUBLE_STRIKE_OFF), -1, FixedCode::kDoubleStrikeOff});
  known_.push_back({WireBytes(EMPHASIZED_OFF), -1, FixedCode::kEmphasizedOff});
  known_.push_back({WireBytes(DOUBLE_WIDTH_OFF), -1, FixedCode::kDoubleWidthOff});
  std::stable_sort(known_.begin(), known_.end(),
                   [](const Known& a, const Known& b) { return a.wire.size() > b.wire.size(); });
}

std::optional<EscapeItem> EscapeParser::MatchKnown(std::string_view rest) const {
  for (const Known& k : known_) {
    const bool parameter = k.entry >= 0 && TakesParameter(k.entry);
    const std::size_t length = k.wire.size() + (parameter ? 1 : 0);
    if (rest.size() < length || !rest.starts_with(k.wire)) continue;
    EscapeItem item{ItemKind::kCommand, rest.substr(0, length), k.entry, k.fixed, std::nullopt};
    if (parameter) item.parameter = At(rest, k.wire.size());
    return item;
  }
  return std::nullopt;
}

std::vector<EscapeItem> EscapeParser::Parse(std::string_view stream) const {
  std::vector<EscapeItem> items;
  std::size_t i = 0;
  while (i < stream.size()) {
    const std::string_view rest = stream.substr(i);
    const std::uint8_t b = At(rest, 0);
    const bool control = b < 32 || b == 127;
    if (!control) {
      std::size_t n = 1;
      while (n < rest.size() && At(rest, n) >= 32 && At(rest, n) != 127) ++n;
      items.push_back(Item(ItemKind::kText, rest.substr(0, n)));
      i += n;
      continue;
    }
    if (auto known = MatchKnown(rest)) {
      items.push_back(*known);
    } else if (b == kEsc) {
      items.push_back(Item(ItemKind::kUnknown, rest.substr(0, UnknownSequenceLength(rest, set_))));
    } else {
      items.push_back(Item(ItemKind::kControl, rest.substr(0, 1)));
    }
    i += items.back().bytes.size();
  }
  return items;
}

}  // namespace tw
