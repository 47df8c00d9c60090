// What the program itself sends, as the printer of an emulation prints it: the self-test
// page, and a setup followed by a text set in it; and any stream through that printer.
// For the pictures of the documentation, the tests, the benchmark and the preview.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "printer/records.hpp"
#include "render/faces.hpp"
#include "render/interpreter.hpp"
#include "render/page_model.hpp"

namespace tw::render {

// The bytes the self test sends for the emulation (the port's reset comes first). Runs
// the program's own self test against a recording port, in a program state of its own
// whose configuration (its custom codes) is `config`.
std::string SelfTestBytes(Emulation emulation, const ConfigRecord& config = BuiltinConfig());

// A paragraph to show a setup with.
extern const std::string_view kSampleText;

// The bytes of the setup as the program sends it when it initialises the printer, then
// the text; its lines end in carriage return and line feed.
std::string SetupBytes(const SetupRecord& setup, std::string_view text,
                       const ConfigRecord& config = BuiltinConfig());

// A stream as the printer of the emulation (with 9 or 24 pins; anything else: the set's
// own) receives it, after its reset: each sheet to `sink` as it comes out.
void PrintStream(Emulation emulation, int pins, std::string_view bytes, Faces* faces,
                 const ConfigRecord& config, const Interpreter::PageSink& sink);

// The same, the sheets kept.
Document StreamDocument(Emulation emulation, std::string_view bytes, Faces* faces,
                        const ConfigRecord& config = BuiltinConfig(), int pins = 0);
Document SelfTestDocument(Emulation emulation, Faces* faces,
                          const ConfigRecord& config = BuiltinConfig());
Document SetupDocument(const SetupRecord& setup, std::string_view text, Faces* faces,
                       const ConfigRecord& config = BuiltinConfig());

}  // namespace tw::render
