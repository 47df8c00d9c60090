// The escape parser that the decoder and the page renderer share, over any byte stream and
// any custom code table: nothing crashes, the items cover the stream exactly and in order,
// and every command item begins with the bytes of the table entry it names.
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "printer/code_tables.hpp"
#include "printer/escape_parser.hpp"

using namespace tw;

namespace {}  // namespace

// Input: one byte choosing the table (0 EPSON, 1 IBM, else the custom table that follows)
// and the command set, then for a custom table its 220 bytes, then the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t choice = data[0];
  ++data;
  --size;
  CodeTable table = EPSON_TABLE;
  if (choice % 3 == 1) table = IBM_TABLE;
  if (choice % 3 == 2) {
    if (size < sizeof table) return 0;
    std::memcpy(&table, data, sizeof table);
    data += sizeof table;
    size -= sizeof table;
  }
  const CommandSet set = (choice & 4) != 0 ? CommandSet::kIbm : CommandSet::kEpson;
  const std::string_view stream(reinterpret_cast<const char*>(data), size);

  const EscapeParser parser(table, set);
  std::size_t at = 0;
  for (const EscapeItem& item : parser.Parse(stream)) {
    fuzz::Require(!item.bytes.empty(), "an item of no bytes");
    fuzz::Require(item.bytes.data() == stream.data() + at,
                  "items do not follow each other through the stream");
    at += item.bytes.size();
    if (item.kind == ItemKind::kCommand && item.entry >= 0) {
      fuzz::Require(item.entry < static_cast<int>(std::size(table.codes)),
                    "a command names no entry of the table");
      const std::string wire = WireBytes(table.codes[item.entry]);
      fuzz::Require(item.bytes.substr(0, wire.size()) == wire,
                    "a command does not begin with its entry's bytes");
      fuzz::Require(!item.parameter || item.bytes.size() == wire.size() + 1,
                    "a parameter that is not the one byte after the code");
    }
  }
  fuzz::Require(at == stream.size(), "the items do not cover the whole stream");
  return 0;
}
