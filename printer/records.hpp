// The records the whole program works on. Each is a fixed byte layout that is also the
// exact content of a file (a setup file holds one SetupRecord, tinweave.cfg one
// ConfigRecord), so they are plain packed structs read and written as one block.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tw {

static_assert(std::endian::native == std::endian::little,
              "records hold little-endian 16-bit integers and are read as one block");

#pragma pack(push, 1)

// One printer command: up to 10 code bytes and a 0 terminator. A byte the printer must
// receive as 0 is stored as 255.
struct EscapeCode {
  std::uint8_t bytes[11];
};

enum CodeEntry : int {
  kDraft10,
  kDraft12,
  kDraft17,
  kLq10,
  kLq12,
  kLq17,
  kProportional,
  kFontSelect,
  kCharset1,
  kCharset2,
  kSubscriptOn,
  kSuperscriptOn,
  kEmphasizedOn,
  kDoubleStrikeOn,
  kDoubleHeightOn,
  kDoubleWidthOn,
  kSkipPerforation,
  kPageLines,
  kPageInches,
  kLineSpacing,
  kCodeEntryCount
};

struct CodeTable {
  EscapeCode codes[kCodeEntryCount];
};

struct SetupRecord {
  char header[23];
  std::uint8_t eof_mark;
  char description[41];
  std::int16_t emulation;  // 0 EPSON, 1 IBM, 2 CUSTOM
  std::int16_t port;       // 0..2: LPT1..LPT3
  std::int16_t mode;       // 0..6, also the index of the mode's code
  std::int16_t font;       // 0..5
  std::int16_t char_set;   // 0..1
  std::uint8_t subscript;
  std::uint8_t superscript;
  std::uint8_t emphasized;
  std::uint8_t double_strike;
  std::uint8_t double_height;
  std::uint8_t double_width;
  std::int16_t skip_perforation;
  std::int16_t page_lines;
  std::int16_t page_inches;
  std::int16_t feed_amount;
};

struct ConfigRecord {
  char header[32];
  std::uint8_t eof_mark;
  char default_setup[9];
  std::uint8_t lpt_check;
  char custom_name[41];
  char custom_set1_name[41];
  char custom_set2_name[41];
  CodeTable custom_codes;
};

#pragma pack(pop)

// The command set of a setup. SetupRecord::emulation stores it as a 16-bit number; a
// damaged file may hold any other, which an Emulation carries as it is (no table fits it).
enum class Emulation : std::int16_t { kEpson = 0, kIbm = 1, kCustom = 2 };

constexpr Emulation EmulationOf(const SetupRecord& setup) {
  return static_cast<Emulation>(setup.emulation);
}
constexpr std::int16_t Stored(Emulation emulation) {
  return static_cast<std::int16_t>(emulation);
}

static_assert(sizeof(EscapeCode) == 11);
static_assert(sizeof(CodeTable) == 220);
static_assert(sizeof(SetupRecord) == 89);
static_assert(offsetof(SetupRecord, eof_mark) == 23);
static_assert(offsetof(SetupRecord, description) == 24);
static_assert(offsetof(SetupRecord, emulation) == 65);
static_assert(offsetof(SetupRecord, port) == 67);
static_assert(offsetof(SetupRecord, mode) == 69);
static_assert(offsetof(SetupRecord, font) == 71);
static_assert(offsetof(SetupRecord, char_set) == 73);
static_assert(offsetof(SetupRecord, subscript) == 75);
static_assert(offsetof(SetupRecord, double_width) == 80);
static_assert(offsetof(SetupRecord, skip_perforation) == 81);
static_assert(offsetof(SetupRecord, page_lines) == 83);
static_assert(offsetof(SetupRecord, page_inches) == 85);
static_assert(offsetof(SetupRecord, feed_amount) == 87);
static_assert(sizeof(ConfigRecord) == 386);
static_assert(offsetof(ConfigRecord, eof_mark) == 32);
static_assert(offsetof(ConfigRecord, default_setup) == 33);
static_assert(offsetof(ConfigRecord, lpt_check) == 42);
static_assert(offsetof(ConfigRecord, custom_name) == 43);
static_assert(offsetof(ConfigRecord, custom_set1_name) == 84);
static_assert(offsetof(ConfigRecord, custom_set2_name) == 125);
static_assert(offsetof(ConfigRecord, custom_codes) == 166);

constexpr std::uint8_t kEofMark = 0x1A;

// The longest name the records hold (a description, the custom printer's name and its
// character sets' names): the field less its NUL.
constexpr std::size_t kNameLength = sizeof ConfigRecord::custom_name - 1;
static_assert(kNameLength == sizeof SetupRecord::description - 1);

// The settings part of a SetupRecord (emulation .. feed_amount): what Reset to Default and
// the self test copy, save and restore.
constexpr std::size_t kSettingsOffset = offsetof(SetupRecord, emulation);
constexpr std::size_t kSettingsSize = sizeof(SetupRecord) - kSettingsOffset;
static_assert(kSettingsOffset == 65 && kSettingsSize == 24);
void CopySettings(SetupRecord& to, const SetupRecord& from);

// The built-in setup: what the program starts with when no default setup is read, and
// what Reset to Default and the self test go back to.
constexpr SetupRecord BuiltinSetup() {
  SetupRecord setup{};
  constexpr std::string_view kHeader = "Tinweave 3.0 Save File";
  for (std::size_t i = 0; i < kHeader.size(); ++i) setup.header[i] = kHeader[i];
  setup.eof_mark = kEofMark;
  // An empty name as the records keep it: a NUL, 39 blanks and a NUL.
  for (std::size_t i = 1; i < 40; ++i) setup.description[i] = ' ';
  setup.page_lines = 60;
  setup.page_inches = 11;
  setup.feed_amount = 12;
  return setup;
}
inline constexpr SetupRecord kDefaultSetup = BuiltinSetup();

ConfigRecord BuiltinConfig();

// Fields of these packed records are unaligned: read them by value (a unary + in a test
// macro), never bind a reference or a pointer to one. Code that must hand a 16-bit field
// on (a number prompt) passes an Int16At.
class Int16At {
 public:
  explicit Int16At(void* at) : at_(static_cast<unsigned char*>(at)) {}
  template <typename Record>
  Int16At(Record& record, std::size_t offset)
      : at_(reinterpret_cast<unsigned char*>(&record) + offset) {}
  std::int16_t Get() const {
    std::int16_t value;
    std::memcpy(&value, at_, sizeof value);
    return value;
  }
  void Set(std::int16_t value) const { std::memcpy(at_, &value, sizeof value); }

 private:
  unsigned char* at_;
};

// A text field ends at its NUL or at the end of the field, whichever comes first, so a
// damaged file can never make a read run past the field.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  std::size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return std::string(field, length);
}

// Stores a text and its NUL at the start of the field; bytes after the NUL stay as they
// were. A text too long for the field is cut to N - 1 characters.
template <std::size_t N>
void SetFieldText(char (&field)[N], std::string_view text) {
  const std::size_t length = text.size() < N ? text.size() : N - 1;
  for (std::size_t i = 0; i < length; ++i) field[i] = text[i];
  field[length] = '\0';
}

// A setup's description as every window and listing shows it: at most 40 characters, also
// where a damaged file's field has no NUL.
inline std::string DescriptionText(const SetupRecord& setup) {
  return FieldText(setup.description).substr(0, sizeof setup.description - 1);
}

}  // namespace tw
