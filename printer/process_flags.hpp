// Process-wide switches fixed at start-up.
#pragma once

namespace tw {

// 1 with "-D": every byte sent is also recorded in the dump file.
inline bool dump_mode = false;
// Set when a message box is ended with its Exit button; start-up then shuts down.
inline bool exit_request = false;

}  // namespace tw
