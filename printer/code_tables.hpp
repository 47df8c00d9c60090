// The escape codes of the EPSON and IBM command sets, the fixed codes outside the tables,
// and the table of an emulation that every printer sequence is built from.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "printer/records.hpp"

namespace tw {

constexpr EscapeCode Code(std::initializer_list<std::uint8_t> bytes) {
  EscapeCode code{};
  std::size_t i = 0;
  for (std::uint8_t b : bytes) code.bytes[i++] = b;
  return code;
}

inline constexpr CodeTable kEpsonTable{{
    Code({27, 120, 255, 27, 80}),            // kDraft10
    Code({27, 120, 255, 27, 77}),            // kDraft12
    Code({27, 120, 255, 27, 15}),            // kDraft17
    Code({27, 120, 1, 27, 80}),              // kLq10
    Code({27, 120, 1, 27, 77}),              // kLq12
    Code({27, 120, 1, 27, 15}),              // kLq17
    Code({27, 120, 1, 27, 80, 27, 112, 1}),  // kProportional
    Code({27, 107}),                         // kFontSelect
    Code({27, 116, 255}),                    // kCharset1
    Code({27, 7}),                           // kCharset2
    Code({27, 83, 1}),                       // kSubscriptOn
    Code({27, 83, 255}),                     // kSuperscriptOn
    Code({27, 69}),                          // kEmphasizedOn
    Code({27, 71}),                          // kDoubleStrikeOn
    Code({27, 119, 1}),                      // kDoubleHeightOn
    Code({27, 87, 1}),                       // kDoubleWidthOn
    Code({27, 78}),                          // kSkipPerforation
    Code({27, 67}),                          // kPageLines
    Code({27, 67, 255}),                     // kPageInches
    Code({27, 65}),                          // kLineSpacing
}};

inline constexpr CodeTable kIbmTable{{
    Code({27, 73, 255}),                          // kDraft10
    Code({27, 73, 8}),                            // kDraft12
    Code({27, 73, 16}),                           // kDraft17
    Code({27, 73, 2}),                            // kLq10
    Code({27, 73, 10}),                           // kLq12
    Code({27, 73, 18}),                           // kLq17
    Code({27, 73, 3}),                            // kProportional
    Code({27, 107}),                              // kFontSelect
    Code({27, 7}),                                // kCharset1
    Code({27, 6}),                                // kCharset2
    Code({27, 83, 1}),                            // kSubscriptOn
    Code({27, 83, 255}),                          // kSuperscriptOn
    Code({27, 69}),                               // kEmphasizedOn
    Code({27, 71}),                               // kDoubleStrikeOn
    Code({27, 91, 64, 4, 255, 255, 255, 34, 1}),  // kDoubleHeightOn
    Code({27, 87, 1}),                            // kDoubleWidthOn
    Code({27, 78}),                               // kSkipPerforation
    Code({27, 67}),                               // kPageLines
    Code({27, 67, 255}),                          // kPageInches
    Code({27, 65}),                               // kLineSpacing
}};

// Sent after kLineSpacing when the emulation is IBM.
inline constexpr EscapeCode kIbmSpacingOn = Code({27, 50});

// The OFF_CODES: they end an effect, whatever the emulation; only the self test sends them.
inline constexpr EscapeCode kScriptOff = Code({27, 84});
inline constexpr EscapeCode kDoubleStrikeOff = Code({27, 72});
inline constexpr EscapeCode kEmphasizedOff = Code({27, 70});
inline constexpr EscapeCode kDoubleWidthOff = Code({27, 87, 255});

// The table of an emulation: EPSON, IBM or the CUSTOM codes of the configuration; null
// for any other value.
const CodeTable* TableOf(Emulation emulation, const ConfigRecord& config);

}  // namespace tw
