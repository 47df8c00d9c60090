/*
 * Cuts a printer byte stream into items: text runs, code-table entries, commands of the model's
 * set, control bytes and unknown escapes. The constructor lists the table's wire codes longest
 * first. Next tries text, then MatchEntry, then MatchCommand, and each of them may answer that it
 * must wait because more bytes can follow. Drain calls Next in a loop and calls Track before the
 * sink, so ESC ? and ESC @ change the length of the bit images after them. Push keeps the unused
 * tail in held_ and puts it before the next piece. Finish drains that tail with final set, so
 * nothing waits.
 */
#include "printer/escape_parser.hpp"

#include <algorithm>
#include <string>

#include "printer/code_tables.hpp"

namespace tw {
namespace {

bool IsText(std::uint8_t b) {
  // Bytes 128..255 count as text; only 0..31 and 127 are control bytes.
  return b >= 32 && b != 127;
}

EscapeItem Item(ItemKind kind, std::string_view bytes, const PrinterCommand* command = nullptr) {
  EscapeItem item;
  item.kind = kind;
  item.bytes = bytes;
  item.command = command;
  return item;
}

}  // namespace

bool TakesParameter(int entry) {
  return entry == kFontSelect || entry == kSkipPerforation || entry == kPageLines ||
         entry == kPageInches || entry == kLineSpacing;
}

CommandSet CommandSetOf(Emulation emulation, const CodeTable& table) {
  if (emulation == Emulation::kEpson) return CommandSet::kEpson;
  if (emulation == Emulation::kIbm) return CommandSet::kIbm;
  int epson = 0;
  int ibm = 0;
  for (int e = 0; e < kCodeEntryCount; ++e) {
    // An entry counts for a set only when its wire bytes are exactly equal to that set's entry.
    epson += WireBytes(table.codes[e]) == WireBytes(kEpsonTable.codes[e]);
    ibm += WireBytes(table.codes[e]) == WireBytes(kIbmTable.codes[e]);
  }
  // A tie goes to Epson.
  return ibm > epson ? CommandSet::kIbm : CommandSet::kEpson;
}

std::string WireBytes(const EscapeCode& code) {
  std::string out;
  for (std::uint8_t b : code.bytes) {
    if (b == 0) break;
    // A 0 ends the code, so a stored 255 is the only way a code sends a NUL byte.
    out.push_back(static_cast<char>(b == 255 ? 0 : b));
  }
  return out;
}

EscapeParser::EscapeParser(const CodeTable& table, PrinterModel model) : model_(model) {
  for (int e = 0; e < kCodeEntryCount; ++e) {
    std::string wire = WireBytes(table.codes[e]);
    // Empty codes are left out so that they never match.
    if (!wire.empty()) known_.push_back({std::move(wire), e});
  }
  // A stable sort keeps table order among codes of equal length, so of two identical codes the
  // lower entry wins.
  std::stable_sort(known_.begin(), known_.end(),
                   [](const Known& a, const Known& b) { return a.wire.size() > b.wire.size(); });
}

int EscapeParser::MatchEntry(std::string_view rest, bool final, EscapeItem& item) const {
  bool waiting = false;
  for (const Known& k : known_) {
    const bool parameter = TakesParameter(k.entry);
    const std::size_t length = k.wire.size() + (parameter ? 1 : 0);
    if (rest.size() < length) {
      // Too short to tell: it may yet become this entry.
      if (!final && std::string_view(k.wire).starts_with(rest.substr(0, k.wire.size())))
        waiting = true;
      continue;
    }
    if (!rest.starts_with(k.wire)) continue;
    // Codes are tried longest first, so a longer code that rest may still turn into holds back
    // this shorter match until more bytes arrive.
    if (waiting) return -1;  // a longer entry that rest begins is still arriving
    item = Item(ItemKind::kEntry, rest.substr(0, length));
    item.entry = k.entry;
    if (parameter) item.parameter = static_cast<std::uint8_t>(rest[k.wire.size()]);
    return 1;
  }
  return waiting ? -1 : 0;
}

std::optional<EscapeItem> EscapeParser::MatchCommand(std::string_view rest, bool final) const {
  const auto lead = static_cast<std::uint8_t>(rest[0]);
  const bool escape = lead == kEsc || lead == kFs;
  // ESC ( and ESC [ name their command in the third byte.
  if (escape && !final && rest.size() < 3) return std::nullopt;
  const PrinterCommand* command = FindCommand(model_.set, rest);
  if (command == nullptr) {
    // A byte that is not ESC and is not in the set comes out alone as a control byte.
    if (lead != kEsc) return Item(ItemKind::kControl, rest.substr(0, 1));
    EscapeItem unknown =
        Item(ItemKind::kUnknown, rest.substr(0, std::min(rest.size(), kUnknownEscapeLength)));
    unknown.cut_short = rest.size() < kUnknownEscapeLength;
    return unknown;
  }
  const auto length = CommandLength(*command, rest, letters_, model_);
  // No length means the command's bytes have not all arrived. Mid-stream the parser waits; at the
  // end the rest becomes one unknown item that names the command.
  if (!length) {
    if (!final) return std::nullopt;
    EscapeItem cut = Item(ItemKind::kUnknown, rest, command);
    cut.cut_short = true;
    return cut;
  }
  const bool known = OnModel(*command, model_);
  // A command the model lacks is still skipped by its full length. A command with code 0 that does
  // not start with ESC or FS is a control byte.
  const ItemKind kind = !known                          ? ItemKind::kUnknown
                        : command->code == 0 && !escape ? ItemKind::kControl
                                                        : ItemKind::kCommand;
  EscapeItem item = Item(kind, rest.substr(0, *length), command);
  if (command->shape == Shape::kImageKLYZ && command->sets == kInEpson)
    item.image_mode = letters_.mode[std::max(0, ImageLetters::Index(command->code))];
  return item;
}

std::optional<EscapeItem> EscapeParser::Next(std::string_view rest, bool final) const {
  const auto b = static_cast<std::uint8_t>(rest[0]);
  if (IsText(b)) {
    std::size_t n = 1;
    while (n < rest.size() && n < kLongestTextItem && IsText(static_cast<std::uint8_t>(rest[n])))
      ++n;
    // A run that reaches the end of a piece mid-stream waits, so that it comes out whole up to
    // kLongestTextItem bytes.
    if (n == rest.size() && n < kLongestTextItem && !final) return std::nullopt;
    return Item(ItemKind::kText, rest.substr(0, n));
  }
  EscapeItem entry;
  switch (MatchEntry(rest, final, entry)) {
    case 1:
      return entry;
    case -1:
      return std::nullopt;
    default:
      return MatchCommand(rest, final);
  }
}

void EscapeParser::Track(const EscapeItem& item) {
  if (item.kind != ItemKind::kCommand || item.command == nullptr) return;
  // Initialize gives the letters back their default modes.
  if (item.command->op == Op::kInitialize) letters_ = {};
  if (item.command->op == Op::kReassignImage) {
    const int index = ImageLetters::Index(ByteAt(item.bytes, 2));
    if (index >= 0) letters_.mode[index] = ByteAt(item.bytes, 3);
  }
}

std::size_t EscapeParser::Drain(std::string_view data, bool final, const ItemSink& each) {
  std::size_t at = 0;
  while (at < data.size()) {
    const auto item = Next(data.substr(at), final);
    if (!item) break;
    // Track runs before the next Next, so the next item's length already uses a new assignment.
    Track(*item);
    at += item->bytes.size();
    if (each) each(*item);
  }
  return at;
}

void EscapeParser::Push(std::string_view bytes, const ItemSink& each) {
  if (held_.empty()) {
    const std::size_t used = Drain(bytes, false, each);
    // With nothing held, the piece is not copied; only its unused tail is kept.
    held_.assign(bytes.substr(used));
    return;
  }
  held_.append(bytes);
  // The held bytes are moved into a local because the items the sink sees are views into them;
  // held_ then receives the new tail.
  const std::string data = std::move(held_);
  held_.clear();
  const std::size_t used = Drain(data, false, each);
  held_.assign(data, used);
}

void EscapeParser::Finish(const ItemSink& each) {
  const std::string data = std::move(held_);
  held_.clear();
  Drain(data, true, each);
}

std::vector<EscapeItem> EscapeParser::Parse(std::string_view stream) {
  std::vector<EscapeItem> items;
  // Parse drains as final and leaves held_ untouched, so it does not mix with Push.
  Drain(stream, true, [&items](const EscapeItem& item) { items.push_back(item); });
  return items;
}

}  // namespace tw
