// The interactive program lives in a module of its own, with the displays, the page
// renderer and the print queue client: the program loads it only when it is started
// without a command, so that the commands load none of those libraries. The module also
// opens the printer bindings whose code it carries (cups:, preview:) for the commands.
#pragma once

#include <cstdint>

#include "platform/printer_port.hpp"
#include "printer/records.hpp"

namespace tw {

constexpr const char* kInteractiveModule = "tinweave-interactive.so";

// The interactive program, switches and all; answers the process exit status.
using RunInteractiveFunction = int (*)(int argc, char** argv);
constexpr const char* kRunInteractive = "tinweave_run_interactive";

// A port for a cups: or preview: binding, owned by the caller. The configuration gives the
// CUSTOM codes and the emulation the printer of a preview reads the bytes with.
using OpenModulePortFunction = PrinterPort* (*)(const char* binding, int timeout_ms,
                                                const ConfigRecord* config, std::int16_t emulation);
constexpr const char* kOpenModulePort = "tinweave_open_module_port";

}  // namespace tw
