// The virtual printer over any byte stream, either command set, either head and any custom
// code table: the parser's items cover the stream exactly and come out the same whether the
// stream arrives whole or in pieces; the printer keeps every character and bit image inside
// the sheet and below the top of the form, makes no more sheets than its commands can move
// the paper on, and every sheet can be drawn.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.hpp"
#include "printer/code_tables.hpp"
#include "printer/escape_parser.hpp"
#include "render/faces.hpp"
#include "render/page_painter.hpp"
#include "render/program_output.hpp"

using namespace tw;

namespace {

render::Faces* TheFaces() {
  static std::unique_ptr<render::Faces> faces = [] {
    auto loaded = render::Faces::Load();
    // At the end of the run cairo and fontconfig let go of what they keep, so that the
    // leak check sees only what the printer leaks.
    std::atexit([] {
      faces.reset();
      cairo_debug_reset_static_data();
      FcFini();
    });
    return loaded ? std::move(*loaded) : nullptr;
  }();
  return faces.get();
}

void CheckPage(const render::Page& page) {
  using namespace render;
  const int line_end = kLeftMarginX + kLineWidthX;
  fuzz::Require(page.length > 0, "a sheet of no length");
  fuzz::Require(page.glyphs.size() <= kMostGlyphsOnAPage, "a sheet holds too many characters");
  for (const Glyph& g : page.glyphs) {
    fuzz::Require(g.x >= kLeftMarginX && g.x + g.advance - g.space <= line_end,
                  "a character outside the line");
    fuzz::Require(g.y >= 0 && g.y < page.length, "a character outside the form");
  }
  std::size_t image_bytes = 0;
  for (const BitImage& image : page.images) {
    fuzz::Require(image.columns > 0 && image.rows > 0, "an empty bit image kept");
    fuzz::Require(
        image.x >= kLeftMarginX && image.x + image.columns * image.column_width <= line_end,
        "a bit image outside the line");
    fuzz::Require(image.y >= 0 && image.y < page.length, "a bit image outside the form");
    fuzz::Require(image.bits.size() == (static_cast<std::size_t>(image.columns) + 7) / 8 *
                                           static_cast<std::size_t>(image.rows),
                  "a bit image's dots do not fill its box");
    image_bytes += image.bits.size();
  }
  fuzz::Require(image_bytes <= kMostImageBytesOnAPage, "a sheet holds too many dots");
}

}  // namespace

// Input: one byte choosing the table (0 EPSON, 1 IBM, else the custom table that follows),
// the head (bit 2: 9 pins) and the size of the pieces the stream comes in (bits 3-7), then
// for a custom table its 220 bytes, then the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t choice = data[0];
  ++data;
  --size;
  CodeTable table = kEpsonTable;
  Emulation emulation = Emulation::kEpson;
  if (choice % 3 == 1) table = kIbmTable, emulation = Emulation::kIbm;
  if (choice % 3 == 2) {
    if (size < sizeof table) return 0;
    std::memcpy(&table, data, sizeof table);
    data += sizeof table;
    size -= sizeof table;
    emulation = Emulation::kCustom;
  }
  const int pins = (choice & 4) != 0 ? 9 : 24;
  const std::size_t piece = 1 + (choice >> 3);
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  const PrinterModel model = ModelOf(CommandSetOf(emulation, table), pins);

  // Whole, the items cover the stream in order.
  EscapeParser whole(table, model);
  std::vector<std::string> items;
  std::size_t at = 0;
  for (const EscapeItem& item : whole.Parse(stream)) {
    fuzz::Require(!item.bytes.empty(), "an item of no bytes");
    fuzz::Require(item.bytes.data() == stream.data() + at,
                  "items do not follow each other through the stream");
    at += item.bytes.size();
    if (item.kind == ItemKind::kEntry) {
      const std::string wire = WireBytes(table.codes[item.entry]);
      fuzz::Require(item.bytes.substr(0, wire.size()) == wire,
                    "an entry does not begin with its bytes");
    }
    items.emplace_back(item.bytes);
  }
  fuzz::Require(at == stream.size(), "the items do not cover the whole stream");
  // In pieces, the same items.
  EscapeParser pieces(table, model);
  std::vector<std::string> again;
  const auto take = [&again](const EscapeItem& item) { again.emplace_back(item.bytes); };
  for (std::size_t from = 0; from < stream.size(); from += piece)
    pieces.Push(stream.substr(from, piece), take);
  pieces.Finish(take);
  fuzz::Require(again == items, "pieces give other items than the whole stream");

  // The printer: sheets inside their bounds, drawn.
  render::Faces* faces = TheFaces();
  ConfigRecord config = BuiltinConfig();
  config.custom_codes = table;
  std::size_t sheets = 0;
  render::PrintStream(emulation, pins, stream, faces, config, [&](render::Page&& page) {
    ++sheets;
    // A command moves the paper onto one sheet more at most, save ESC f 1 n: 127 lines
    // at most in its 4 bytes.
    fuzz::Require(sheets <= 32 * stream.size() + 1, "more sheets than the stream can make");
    CheckPage(page);
    if (faces != nullptr) {
      const render::Raster picture = render::DrawPage(page, *faces, 12);
      fuzz::Require(picture.width == render::PictureWidth(12) &&
                        picture.height == render::PictureHeight(page, 12),
                    "a picture of another size than its sheet");
    }
    return true;
  });
  return 0;
}
