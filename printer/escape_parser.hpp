// Splits a byte stream for the printer into what the printer sees: runs of text, control
// bytes, the commands of a code table (with their parameter byte) and escape sequences the
// table does not hold, each of the latter skipped by the length its command set gives it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printer/records.hpp"

namespace tw {

// The command set whose sequence lengths apply to escapes outside the table.
enum class CommandSet { kEpson, kIbm };

// The codes outside the tables that the program sends.
enum class FixedCode {
  kNone,
  kIbmSpacingOn,
  kScriptOff,
  kDoubleStrikeOff,
  kEmphasizedOff,
  kDoubleWidthOff
};

enum class ItemKind { kText, kControl, kCommand, kUnknown };

struct EscapeItem {
  ItemKind kind = ItemKind::kText;
  std::string_view bytes;  // the item's bytes in the stream, parameter included
  int entry = -1;          // the CodeEntry of a table command, else -1
  FixedCode fixed = FixedCode::kNone;
  std::optional<std::uint8_t> parameter;
};

// True for the table entries that are followed by one parameter byte.
bool TakesParameter(int entry);

// The command set of an emulation; a CUSTOM table counts as the set whose table it shares
// more entries with, since it is normally a copy of one of them, edited.
CommandSet CommandSetOf(std::int16_t emulation, const CodeTable& table);

class EscapeParser {
 public:
  EscapeParser(const CodeTable& table, CommandSet set);

  // The stream as items, in order; their bytes cover the whole stream. A sequence cut
  // short by the end of the stream is one unknown item.
  std::vector<EscapeItem> Parse(std::string_view stream) const;
  CommandSet set() const { return set_; }

 private:
  struct Known {
    std::string wire;  // the bytes as the printer receives them (stored 255 sent as 0)
    int entry;
    FixedCode fixed;
  };
  std::optional<EscapeItem> MatchKnown(std::string_view rest) const;

  CommandSet set_;
  std::vector<Known> known_;  // longest first, so a code that begins another loses to it
};

// The bytes a code puts on the wire: up to its first 0, a stored 255 sent as 0.
std::string WireBytes(const EscapeCode& code);

// The length of an escape sequence that no table holds, from its first bytes (rest starts
// with ESC); never more than rest holds and at least 1.
std::size_t UnknownSequenceLength(std::string_view rest, CommandSet set);

}  // namespace tw
