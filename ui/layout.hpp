// The two layouts of the program's windows: the text layout of the terminal and the
// graphics layout, whose windows differ in size and place.
#pragma once

namespace tw {

// 1 when the text layout is used ("-T", or no graphics display could be installed).
inline bool text_display = false;

}  // namespace tw
