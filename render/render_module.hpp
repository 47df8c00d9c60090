// The page renderer (cairo, libpng, fontconfig and what they bring) lives in a module of
// its own, loaded when a preview: binding is opened or a preview is drawn: the interactive
// program and the commands that never preview never map it. This is its interface, plain
// structures and functions only (the module and the program need not share a C++
// runtime), and the functions through which the rest of the program reaches it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printer_port.hpp"
#include "platform/result.hpp"
#include "printer/code_tables.hpp"
#include "printer/records.hpp"

namespace tw::render {

// What a preview draws, and where.
struct PageRequest {
  enum class Kind : int {
    kSetup,     // the setup's bytes as Initialize sends them, then a text
    kSelfTest,  // the self-test page of `emulation`
    kStream,    // a job as the printer of `emulation` receives it, after its reset
  };
  Kind kind = Kind::kSetup;
  const SetupRecord* setup = nullptr;       // Setup only
  Emulation emulation = Emulation::kEpson;  // SelfTest and Stream
  const ConfigRecord* config = nullptr;     // the CUSTOM codes; never null
  // The text of a Setup or the bytes of a Stream: read from `input` to its end when it is
  // not -1 (a text file gets the carriage returns of its lines; a capture may be a dump
  // file), else these bytes (a Setup without bytes: a paragraph of the renderer's own).
  int input = -1;
  const char* bytes = nullptr;
  std::size_t size = 0;
  const char* path = nullptr;  // NAME.pdf, NAME.png, or "-": a PDF on standard output
  int dpi = 120;
  int pins = 0;       // 9 or 24; anything else: the emulation's own printer
  int max_pages = 0;  // sheets written at most; 0: no bound
};

// What came of it.
struct PageOutcome {
  int pages = 0;      // sheets written
  int cut_short = 0;  // 1: the job had more than max_pages sheets
};

// int tinweave_render_pages(const PageRequest*, PageOutcome*, char** message): 1 when the
// pages were written, the message naming the files, one a line; 0 with the reason. The
// message is allocated with malloc; the caller frees it.
using RenderPagesFunction = int (*)(const PageRequest* request, PageOutcome* outcome,
                                    char** message);
constexpr const char* kRenderPages = "tinweave_render_pages";

// The port of "preview:TARGET" as plain functions on a handle. The printer reads with
// *emulation as it is when a job's bytes start; the config gives the CUSTOM codes (null:
// the built-in ones). Both outlive the port.
struct PreviewPortFunctions {
  void* (*open)(const char* target, const std::int16_t* emulation, const ConfigRecord* config);
  std::uint8_t (*write)(void* port, std::uint8_t byte);
  std::uint8_t (*reset)(void* port);
  std::uint8_t (*status)(void* port);
  std::uint8_t (*end_job)(void* port);
  char* (*reason)(void* port);  // allocated with malloc; the caller frees it
  void (*close)(void* port);
};
// const PreviewPortFunctions* tinweave_preview_port_functions(void)
using PreviewPortTable = const PreviewPortFunctions* (*)();
constexpr const char* kPreviewPortFunctions = "tinweave_preview_port_functions";

// The factory of the "preview:" prefix, through the module; a module that cannot be
// loaded gives a port in error whose reason says why.
PortFactory LoadedPreviewPortFactory(const std::int16_t* emulation, const ConfigRecord* config);

struct RenderedPages {
  std::vector<std::string> files;  // none for standard output
  int pages = 0;
  bool cut_short = false;
};

// Draws the request through the module.
Result<RenderedPages> RenderPages(const PageRequest& request);

}  // namespace tw::render
