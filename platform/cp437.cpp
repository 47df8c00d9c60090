/*
 * Converts between code page 437 bytes and Unicode, and between code page 437 text and UTF-8.
 * Bytes map forward by range: below 0x20 through kLowGraphics, 0x20 to 0x7E as themselves, 0x7F as
 * kHouse, and the upper half through kHighHalf. The reverse direction searches a sorted table of
 * every byte's code point plus the typed aliases, built on first use. Utf8ToCp437 drops malformed
 * sequences and characters without a byte, so converting back with Cp437TextToUtf8 and comparing
 * shows whether any text was lost.
 */
#include "platform/cp437.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace tw {
namespace {

// The upper half and the graphic characters of the lower half; 0x20-0x7E are ASCII.
constexpr std::array<char32_t, 32> kLowGraphics = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
};

constexpr char32_t kHouse = 0x2302;  // 0x7F

constexpr std::array<char32_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80-87
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88-8F
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90-97
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98-9F
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0-A7
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8-AF
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0-B7
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8-BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0-C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8-CF
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0-D7
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8-DF
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0-E7
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8-EF
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0-F7
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8-FF
};

// Characters a keyboard may produce for a glyph the PC drew for two purposes
// (0xE1 served as German sharp s and Greek beta, 0xE6 as micro sign and mu).
constexpr std::array<std::pair<char32_t, std::uint8_t>, 6> kTypedAliases = {{
    {0x03B2, 0xE1},  // beta
    {0x03BC, 0xE6},  // mu
    {0x2126, 0xEA},  // ohm sign
    {0x2211, 0xE4},  // n-ary summation
    {0x2208, 0xEE},  // element of
    {0x2205, 0xED},  // empty set
}};

using ReverseTable = std::array<std::pair<char32_t, std::uint8_t>, 256 + kTypedAliases.size()>;

// Pairs each of the 256 bytes with its code point, then appends the aliases, which fills the array
// exactly (256 plus 6 entries).
ReverseTable BuildReverse() {
  ReverseTable table{};
  std::size_t n = 0;
  for (int byte = 0; byte < 256; ++byte) {
    table[n++] = {Cp437ToUnicode(static_cast<std::uint8_t>(byte)), static_cast<std::uint8_t>(byte)};
  }
  for (const auto& alias : kTypedAliases) table[n++] = alias;
  // Pairs sort by code point, then by byte, so UnicodeToCp437 can binary search; where a code
  // point occurs twice, the smaller byte comes first.
  std::sort(table.begin(), table.end());
  return table;
}

}  // namespace

// Example: 0x41 returns 0x41, while 0x80 reads kHighHalf[0].
char32_t Cp437ToUnicode(std::uint8_t byte) {
  if (byte < 0x20) return kLowGraphics[byte];
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return kHouse;
  return kHighHalf[byte - 0x80];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t code) {
  // Bytes 0x01 to 0x1F have graphic code points, but the control code points themselves get no
  // byte. Utf8ToCp437 therefore drops them, and the round-trip comparison rejects such text.
  if (code < 0x20 || code == 0x7F) return std::nullopt;  // control characters
  if (code < 0x7F) return static_cast<std::uint8_t>(code);
  // A function-local static: built once, on the first call that gets past the ASCII checks, and
  // its initialisation is thread-safe.
  static const ReverseTable kReverse = BuildReverse();
  const auto it =
      std::lower_bound(kReverse.begin(), kReverse.end(), std::make_pair(code, std::uint8_t{0}));
  if (it == kReverse.end() || it->first != code) return std::nullopt;
  return it->second;
}

void AppendUtf8(std::string& out, char32_t code) {
  // Surrogates write nothing; code points at or above 0x110000 also write nothing, falling through
  // every branch.
  if (code >= 0xD800 && code <= 0xDFFF) return;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    // Example: 0xE9 becomes 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x110000) {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::uint8_t byte) {
  std::string out;
  AppendUtf8(out, Cp437ToUnicode(byte));
  return out;
}

std::string Cp437TextToUtf8(std::string_view cp437) {
  std::string out;
  // This is a lower bound only: every forward code point is below 0x10000, so each byte takes one
  // to three UTF-8 bytes.
  out.reserve(cp437.size());
  for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;  // the smallest value this length may carry (no overlong forms)
    if (lead < 0x80) {
      length = 1, code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      // Example: the overlong pair 0xC0 0x80 decodes to 0, which is below least, so it is dropped.
      length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, least = 0x10000;
    } else {
      ++i;  // a stray continuation byte or an invalid lead byte
      continue;
    }
    std::size_t n = 1;
    // Stops at the end of the input or at a byte that is not a continuation; that byte is not
    // consumed and is read next as a lead byte.
    for (; n < length && i + n < utf8.size(); ++n) {
      const auto next = static_cast<std::uint8_t>(utf8[i + n]);
      if ((next & 0xC0) != 0x80) break;
      code = (code << 6) | (next & 0x3F);
    }
    // Advances past only the bytes consumed, so a truncated sequence costs just its own bytes.
    i += n;
    if (n != length || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      continue;
    // A valid code point with no code page 437 byte is left out without notice.
    if (const auto byte = UnicodeToCp437(code)) out.push_back(static_cast<char>(*byte));
  }
  return out;
}

}  // namespace tw
