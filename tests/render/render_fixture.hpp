// Streams through the printer of an emulation and the drawn pages, with the measures the
// page tests look at: ink counts, rows of ink, the text placed.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printer/code_tables.hpp"
#include "render/faces.hpp"
#include "render/page_painter.hpp"
#include "render/print_session.hpp"
#include "render/program_output.hpp"

namespace tw::test {

// ESC followed by the given bytes.
inline std::string Esc(std::initializer_list<int> bytes) {
  std::string out(1, '\x1b');
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

struct Rendered {
  render::Document document;
  std::vector<render::Raster> rasters;

  const render::Page& page(std::size_t i = 0) const { return document.pages.at(i); }
  // The characters of a page in the order they were printed.
  std::string Text(std::size_t i = 0) const {
    std::string text;
    for (const auto& g : page(i).glyphs) text.push_back(static_cast<char>(g.cp437));
    return text;
  }
};

// Pixels of ink in the rectangle [x0, x1) x [y0, y1) (the whole page by default).
inline int InkCount(const render::Raster& r, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = r.width;
  if (y1 < 0) y1 = r.height;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += r.Ink(x, y);
  return n;
}

// The horizontal projection: for each pixel row, whether it holds ink.
inline std::vector<bool> InkRows(const render::Raster& r) {
  std::vector<bool> rows(static_cast<std::size_t>(r.height));
  for (int y = 0; y < r.height; ++y)
    rows[static_cast<std::size_t>(y)] = InkCount(r, 0, y, r.width, y + 1) > 0;
  return rows;
}

// Runs of rows with ink, separated by blank rows: the text rows of a page.
inline int TextRows(const render::Raster& r) {
  int runs = 0;
  bool inside = false;
  for (bool ink : InkRows(r)) {
    runs += ink && !inside;
    inside = ink;
  }
  return runs;
}

// First and last row with ink between columns x0 and x1; nothing on a blank band.
inline std::optional<std::pair<int, int>> InkSpanY(const render::Raster& r, int x0, int x1) {
  std::optional<std::pair<int, int>> span;
  for (int y = 0; y < r.height; ++y)
    if (InkCount(r, x0, y, x1, y + 1) > 0) {
      if (!span) span = std::pair{y, y};
      span->second = y;
    }
  return span;
}

// First and last column with ink on the page.
inline std::optional<std::pair<int, int>> InkSpanX(const render::Raster& r) {
  std::optional<std::pair<int, int>> span;
  for (int x = 0; x < r.width; ++x)
    if (InkCount(r, x, 0, x + 1, r.height) > 0) {
      if (!span) span = std::pair{x, x};
      span->second = x;
    }
  return span;
}

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto faces = render::Faces::Load();
    if (faces) faces_ = std::move(*faces);
  }
  void SetUp() override {
    if (!faces_) GTEST_SKIP() << "no console font (console-data is not installed)";
  }

  // The stream through the printer of the emulation (with 9 or 24 pins; 0: its own),
  // after its reset, and drawn; CUSTOM reads with the custom codes of the configuration
  // given.
  static Rendered Render(const std::string& bytes, Emulation emulation = Emulation::kEpson,
                         int dpi = render::kDefaultDpi, const ConfigRecord* config = nullptr,
                         int pins = 0) {
    return Draw(render::StreamDocument(emulation, bytes, faces_.get(),
                                       config != nullptr ? *config : BuiltinConfig(), pins),
                dpi);
  }
  static Rendered Draw(render::Document document, int dpi = render::kDefaultDpi) {
    Rendered out{std::move(document), {}};
    for (const auto& page : out.document.pages)
      out.rasters.push_back(render::DrawPage(page, *faces_, dpi));
    return out;
  }

 public:
  // The faces, for the checks of a table of cases too.
  static inline std::unique_ptr<render::Faces> faces_;
};

}  // namespace tw::test
