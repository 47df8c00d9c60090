// Writes the logical screen to a picture file, for tests and documentation: PNG when the
// name ends in ".png", Windows bitmap otherwise. The file appears whole or not at all.
#pragma once

#include <string>

#include "ui/kit/graphics/pixel_frame.hpp"

namespace tw::kit::graphics {

bool WriteScreenshot(const std::string& path, const PixelFrame& frame);

}  // namespace tw::kit::graphics
