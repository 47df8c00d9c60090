// The self-test page as the printer of an emulation prints it: for the pictures of the
// documentation, the tests and the benchmark.
#pragma once

#include <cstdint>
#include <string>

#include "render/page_model.hpp"
#include "render/page_raster.hpp"

namespace tw::render {

// The bytes the self test sends for the emulation (the port's reset comes first). Runs
// the program's own self test against a recording port; the current setup and the
// active code table are as they were afterwards.
std::string SelfTestBytes(std::int16_t emulation);

// Those bytes through the printer of the emulation, after its reset.
Document SelfTestDocument(std::int16_t emulation, const FontMetrics* metrics);

}  // namespace tw::render
