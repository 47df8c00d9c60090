/*
 * Writes a PixelFrame to an image file: PNG through libpng's simplified API when the path ends in
 * ".png" in any case, a bitmap through an SDL surface otherwise. Both writers build a
 * kColours-entry palette from kPalette's 0xRRGGBB words and hand the frame's one-byte colour
 * indices straight to the library. The picture goes to the path plus ".part", and a failed write
 * or rename removes that file.
 */
#include "ui/kit/graphics/screenshot.hpp"

#include <SDL.h>
#include <png.h>

#include <strings.h>
#include <cstdio>

namespace tw::kit::graphics {

namespace {

bool EndsWithPng(const std::string& path) {
  // Only the last four characters count, case ignored: "shot.PNG" matches, while "png" alone is
  // too short.
  return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".png") == 0;
}

// A 16-colour palette image: libpng packs it four bits a pixel.
bool WritePng(const std::string& path, const PixelFrame& frame) {
  png_color colours[kColours];
  for (int i = 0; i < kColours; ++i) {
    colours[i].red = static_cast<png_byte>(kPalette[static_cast<std::size_t>(i)] >> 16);
    colours[i].green = static_cast<png_byte>(kPalette[static_cast<std::size_t>(i)] >> 8);
    colours[i].blue = static_cast<png_byte>(kPalette[static_cast<std::size_t>(i)]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.Width());
  image.height = static_cast<png_uint_32>(frame.Height());
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kColours;
  // Rows are frame.Width() bytes apart, one palette index a pixel.
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, frame.Pixels().data(),
                                         frame.Width(), colours);
  png_image_free(&image);
  return ok != 0;
}

bool WriteBmp(const std::string& path, const PixelFrame& frame) {
  // SDL uses the frame's pixels in place; the const_cast only suits its signature.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(frame.Pixels().data()), frame.Width(), frame.Height(), 8,
      frame.Width(), SDL_PIXELFORMAT_INDEX8);
  if (surface == nullptr) return false;
  SDL_Color colours[kColours];
  for (int i = 0; i < kColours; ++i) {
    const std::uint32_t rgb = kPalette[static_cast<std::size_t>(i)];
    colours[i] = SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), 255};
  }
  SDL_SetPaletteColors(surface->format->palette, colours, 0, kColours);
  const bool ok = SDL_SaveBMP(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace

bool WriteScreenshot(const std::string& path, const PixelFrame& frame) {
  // Written beside the target and renamed over it, so that a reader never sees half a file.
  const std::string partial = path + ".part";
  const bool ok = EndsWithPng(path) ? WritePng(partial, frame) : WriteBmp(partial, frame);
  if (!ok || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

}  // namespace tw::kit::graphics
