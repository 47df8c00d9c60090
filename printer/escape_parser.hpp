// Splits a byte stream for the printer into what the printer sees: runs of text, the
// entries of the emulation's code table (with their parameter byte), the commands of its
// command set, control bytes, and escapes the set does not know. The stream may come in
// pieces of any size: a sequence cut by the end of a piece waits for the next one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printer/command_table.hpp"
#include "printer/records.hpp"

namespace tw {

enum class ItemKind {
  kText,     // printable bytes (32..126 and 128..255)
  kControl,  // one control byte; `command` when the set gives it a meaning
  kCommand,  // a command of the set, `command` says which
  kEntry,    // an entry of the code table, `entry` and `parameter`
  kUnknown,  // an escape the set does not know, or one the model's head does not have
             // (then `command` names it); skipped by its length
};

struct EscapeItem {
  ItemKind kind = ItemKind::kText;
  std::string_view bytes;  // the item's bytes in the stream, parameters and data included
  const PrinterCommand* command = nullptr;
  int entry = -1;
  std::optional<std::uint8_t> parameter;
  int image_mode = -1;     // ESC K, L, Y, Z: the ESC * mode the letter stands for
  bool cut_short = false;  // an unknown item: a sequence the end of the stream cut
};

// True for the table entries that are followed by one parameter byte.
bool TakesParameter(int entry);

// The command set of an emulation; a CUSTOM table counts as the set whose table it shares
// more entries with, since it is normally a copy of one of them, edited.
CommandSet CommandSetOf(Emulation emulation, const CodeTable& table);

class EscapeParser {
 public:
  using ItemSink = std::function<void(const EscapeItem&)>;

  EscapeParser(const CodeTable& table, PrinterModel model);

  // Takes the next piece of the stream; hands on each item it completes, in order. An
  // item's bytes are valid during the call only.
  void Push(std::string_view bytes, const ItemSink& each);
  // The end of the stream: what is held comes out, a sequence cut short as one unknown
  // item.
  void Finish(const ItemSink& each);
  // A whole stream at once; the items' bytes are views into it.
  std::vector<EscapeItem> Parse(std::string_view stream);

  const PrinterModel& model() const { return model_; }
  CommandSet set() const { return model_.set; }

 private:
  struct Known {
    std::string wire;  // the bytes as the printer receives them (stored 255 sent as 0)
    int entry;
  };
  // The item `rest` begins with; nothing when rest may be the start of a longer one that
  // has not all arrived (never when `final`).
  std::optional<EscapeItem> Next(std::string_view rest, bool final) const;
  // 0 when no entry matches; -1 when rest may begin one still arriving.
  int MatchEntry(std::string_view rest, bool final, EscapeItem& item) const;
  std::optional<EscapeItem> MatchCommand(std::string_view rest, bool final) const;
  // ESC ? and ESC @ change how long the bit images that follow are.
  void Track(const EscapeItem& item);
  // Hands on the items of `data`; answers how many bytes they took.
  std::size_t Drain(std::string_view data, bool final, const ItemSink& each);

  PrinterModel model_;
  std::vector<Known> known_;  // longest first, so a code that begins another loses to it
  ImageLetters letters_;
  std::string held_;  // the start of an item still arriving
};

// The bytes a code puts on the wire: up to its first 0, a stored 255 sent as 0.
std::string WireBytes(const EscapeCode& code);

// The longest run of text one item holds; longer runs are split.
inline constexpr std::size_t kLongestTextItem = 256;

}  // namespace tw
