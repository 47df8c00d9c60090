// Code page 437, the PC character set: the program keeps its texts in it, and the terminal
// converts at its edge, to UTF-8 on the way out and from typed Unicode on the way in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The character the PC showed for the byte, graphic characters 0x01-0x1F and 0x7F
// included. The byte 0 has no glyph and stays U+0000.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte that shows the character, or nothing when code page 437 has no such character.
// Control characters have no byte here: a typed Ctrl+A is not the face 0x01.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code);

// The UTF-8 form of a Unicode character (nothing for surrogates and values past U+10FFFF).
void AppendUtf8(std::string& out, char32_t code);

// The UTF-8 form of one code page 437 byte, and of a whole code page 437 text.
std::string Cp437ToUtf8(std::uint8_t byte);
std::string Cp437TextToUtf8(std::string_view cp437);

// Typed UTF-8 text back to code page 437; characters without a code page 437 form and
// malformed sequences are dropped.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace tw
