// What the program itself sends, as the printer of an emulation prints it: the self-test
// page, and a setup followed by a text set in it. For the pictures of the documentation,
// the tests, the benchmark and the preview commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "printer/records.hpp"
#include "render/page_model.hpp"
#include "render/page_raster.hpp"

namespace tw::render {

// The bytes the self test sends for the emulation (the port's reset comes first). Runs
// the program's own self test against a recording port, in a program state of its own
// whose configuration (its custom codes) is `config`.
std::string SelfTestBytes(std::int16_t emulation, const ConfigRecord& config = BuiltinConfig());

// Those bytes through the printer of the emulation, after its reset.
Document SelfTestDocument(std::int16_t emulation, const FontMetrics* metrics,
                          const ConfigRecord& config = BuiltinConfig());

// A paragraph to show a setup with.
extern const std::string_view kSampleText;

// The bytes of the setup as the program sends it when it initialises the printer, then
// the text; its lines end in carriage return and line feed.
std::string SetupBytes(const SetupRecord& setup, std::string_view text,
                       const ConfigRecord& config = BuiltinConfig());

// Those bytes through the printer of the setup's emulation, after its reset.
Document SetupDocument(const SetupRecord& setup, std::string_view text, const FontMetrics* metrics,
                       const ConfigRecord& config = BuiltinConfig());

// Any stream as the printer of the emulation receives it, after its reset: a capture of
// what a port was sent.
Document StreamDocument(std::int16_t emulation, std::string_view bytes, const FontMetrics* metrics,
                        const ConfigRecord& config = BuiltinConfig());

}  // namespace tw::render
