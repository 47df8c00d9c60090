// The page renderer (cairo, libpng and what they bring) lives in a module of its own,
// loaded when a preview: binding is opened or a preview is drawn: the interactive program
// and the commands that never preview never map it. This is its interface, and the
// functions through which the rest of the program reaches it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/printer_port.hpp"
#include "printer/code_tables.hpp"
#include "printer/records.hpp"

namespace tw::render {

// What a preview draws, and where.
struct PageRequest {
  enum class Kind : int {
    Setup,     // the setup's bytes as Initialize sends them, then `bytes` as text (null:
               // a paragraph of the renderer's own)
    SelfTest,  // the self-test page of `emulation`
    Stream,    // `bytes` as the printer of `emulation` receives them, after its reset
  };
  Kind kind = Kind::Setup;
  const SetupRecord* setup = nullptr;    // Setup only
  std::int16_t emulation = EPSON;        // SelfTest and Stream
  const ConfigRecord* config = nullptr;  // the CUSTOM codes; never null
  const char* bytes = nullptr;
  std::size_t size = 0;
  const char* path = nullptr;  // PDF by its extension, else PNG pages
  int dpi = 120;
};

// int tinweave_render_pages(const PageRequest*, char** message): 1 when the pages were
// written, the message naming the files; 0 with the reason. The message is allocated
// with malloc; the caller frees it.
using RenderPagesFunction = int (*)(const PageRequest* request, char** message);
constexpr const char* kRenderPages = "tinweave_render_pages";

// PrinterPort* tinweave_preview_port(const char* target, const std::int16_t* emulation,
// const ConfigRecord* config): the port of "preview:TARGET", owned by the caller. The
// printer reads with *emulation as it is when the bytes are read; the config gives the
// CUSTOM codes (null: the built-in ones). Both outlive the port.
using OpenPreviewPortFunction = PrinterPort* (*)(const char* target, const std::int16_t* emulation,
                                                 const ConfigRecord* config);
constexpr const char* kOpenPreviewPort = "tinweave_preview_port";

// The factory of the "preview:" prefix, through the module; a module that cannot be
// loaded gives a port in error whose reason says why.
PortFactory LoadedPreviewPortFactory(const std::int16_t* emulation, const ConfigRecord* config);

// Draws the request through the module. True when written; `message` names the files
// written, or says why nothing was.
[[nodiscard]] bool RenderPages(const PageRequest& request, std::string& message);

}  // namespace tw::render
