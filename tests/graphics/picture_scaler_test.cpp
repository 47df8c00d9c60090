// The logical screen in windows of many sizes, through the pixel frame and without a
// window: where the picture lands, that each window pixel shows the logical pixels under
// it by the share of its area they cover (sharp blocks at whole-number sizes, at most one
// blended pixel at an edge otherwise), that the rest of the window is the desktop's
// pattern, that a mouse position finds the logical pixel under it, and that a change
// repaints every window pixel it reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ui/kit/graphics/picture_scaler.hpp"
#include "ui/kit/graphics/pixel_painter.hpp"

namespace tw::kit::graphics {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Size {
  int window_width, window_height;
  // Expected picture: where it starts and how large it is.
  int offset_x, offset_y, width, height, whole;
};

// Wide, tall, whole-number, fractional, and smaller than the screen.
const Size kSizes[] = {
    {640, 480, 0, 0, 640, 480, 1},       {1280, 960, 0, 0, 1280, 960, 2},
    {1200, 900, 0, 0, 1200, 900, 1},      // was drawn at half its size, amid black
    {2560, 1600, 213, 0, 2133, 1600, 3},  // maximised: was 1920 x 1440
    {1400, 1000, 33, 0, 1333, 1000, 2},  {1920, 1080, 240, 0, 1440, 1080, 2},
    {800, 1000, 0, 200, 800, 600, 1},    {1000, 1000, 0, 125, 1000, 750, 1},
    {700, 479, 30, 0, 640, 480, 1},  // too low: unscaled, cut at the bottom
    {500, 400, 0, 0, 640, 480, 1},   // too small: unscaled from the top left
};

std::uint32_t Grey(int level) {
  return static_cast<std::uint32_t>(level) * 0x010101u;
}

// A frame of black and white in a pattern with edges of every spacing, so that each
// window pixel straddles some edge at some place.
PixelFrame Pattern() {
  PixelFrame frame(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool white = ((x * x / 7 + y) % 5 < 2) != ((y * y / 5 + x) % 3 == 0);
      frame.Fill(Rect{x, y, x, y}, white ? kWhite : kBlack);
    }
  return frame;
}

// The share of window pixel o (of `size` for `logical`) that logical pixel a covers,
// worked out on the real line.
double Overlap(int o, int a, int size, int logical) {
  const double from = static_cast<double>(o) * logical / size;
  const double to = static_cast<double>(o + 1) * logical / size;
  return std::max(0.0, std::min(to, a + 1.0) - std::max(from, static_cast<double>(a))) * size /
         logical;
}

// The grey level that covering the window pixel's area with the frame gives.
double Expected(const PixelFrame& frame, const View& v, int wx, int wy) {
  const int ox = wx - v.offset_x, oy = wy - v.offset_y;
  const int ax = static_cast<int>(static_cast<long long>(ox) * kWidth / v.width);
  const int ay = static_cast<int>(static_cast<long long>(oy) * kHeight / v.height);
  double level = 0;
  for (int b = ay; b <= std::min(ay + 1, kHeight - 1); ++b)
    for (int a = ax; a <= std::min(ax + 1, kWidth - 1); ++a)
      level += Overlap(ox, a, v.width, kWidth) * Overlap(oy, b, v.height, kHeight) *
               (frame.At(a, b) == kWhite ? 255.0 : 0.0);
  return level;
}

bool IsDesktop(std::uint32_t rgb) {
  return rgb == kPalette[kDesktopColours[0]] || rgb == kPalette[kDesktopColours[1]];
}

class PictureScalerTest : public ::testing::Test {
 protected:
  // The whole window rendered.
  static std::vector<std::uint32_t> Window(const PictureScaler& s, const PixelFrame& frame) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(s.window_width()) *
                                   static_cast<std::size_t>(s.window_height()));
    s.Render(frame, Rect{0, 0, s.window_width() - 1, s.window_height() - 1}, out.data(),
             s.window_width());
    return out;
  }
};

TEST_F(PictureScalerTest, PictureFillsTheWindowAtItsAspectRatioAndEachPixelCoversItsShare) {
  const PixelFrame frame = Pattern();
  for (const Size& c : kSizes) {
    SCOPED_TRACE(testing::Message() << c.window_width << " x " << c.window_height);
    PictureScaler scaler(kWidth, kHeight);
    scaler.SetWindow(c.window_width, c.window_height);
    const View v = scaler.view();
    EXPECT_EQ(v.offset_x, c.offset_x);
    EXPECT_EQ(v.offset_y, c.offset_y);
    EXPECT_EQ(v.width, c.width);
    EXPECT_EQ(v.height, c.height);
    EXPECT_EQ(v.whole, c.whole);

    const std::vector<std::uint32_t> window = Window(scaler, frame);
    const auto at = [&](int x, int y) {
      return window[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.window_width) +
                    static_cast<std::size_t>(x)];
    };
    int mismatches = 0, letterbox = 0, not_desktop = 0;
    for (int y = 0; y < c.window_height; ++y) {
      for (int x = 0; x < c.window_width; ++x) {
        const bool in_picture = x >= v.offset_x && x < v.offset_x + v.width && y >= v.offset_y &&
                                y < v.offset_y + v.height;
        if (!in_picture) {
          ++letterbox;
          not_desktop += !IsDesktop(at(x, y));
          continue;
        }
        // Every third pixel each way, and every pixel of one row and one column.
        if (x % 3 != 0 && y % 3 != 0 && y != v.offset_y + v.height / 2 &&
            x != v.offset_x + v.width / 2)
          continue;
        const double want = Expected(frame, v, x, y);
        const std::uint32_t got = at(x, y);
        const int level = static_cast<int>(got & 0xFF);
        if (got != Grey(level) || std::abs(level - want) > 2.0) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0) << "window pixels that are not the share of what they cover";
    EXPECT_EQ(not_desktop, 0) << "letterbox pixels that are not the desktop's";
    const bool has_bars = c.offset_x > 0 || c.offset_y > 0;
    EXPECT_EQ(letterbox > 0, has_bars);
  }
}

TEST_F(PictureScalerTest, WholeNumberSizesShowEveryLogicalPixelAsASharpBlock) {
  PixelFrame frame(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      frame.Fill(Rect{x, y, x, y}, static_cast<std::uint8_t>((x * 3 + y * 5 + x * y) % 16));
  for (int n : {1, 2, 3}) {
    PictureScaler scaler(kWidth, kHeight);
    scaler.SetWindow(kWidth * n, kHeight * n);
    const std::vector<std::uint32_t> window = Window(scaler, frame);
    int wrong = 0;
    for (int y = 0; y < kHeight * n; ++y)
      for (int x = 0; x < kWidth * n; ++x)
        wrong += window[static_cast<std::size_t>(y * kWidth * n + x)] !=
                 kPalette[frame.At(x / n, y / n)];
    EXPECT_EQ(wrong, 0) << "scale " << n;
  }
}

// A glyph's stem, one logical pixel wide, keeps a solid core at every size from twice
// up, and its edges blend over one window pixel at most.
TEST_F(PictureScalerTest, GlyphEdgesBlendOverOneWindowPixelAtMost) {
  PixelFrame frame(kWidth, kHeight);
  frame.Fill(frame.Screen(), kWhite);
  frame.Fill(Rect{300, 0, 300, kHeight - 1}, kBlack);
  for (int width : {700, 960, 1000, 1279, 1300, 1500, 2000}) {
    PictureScaler scaler(kWidth, kHeight);
    scaler.SetWindow(width, width * 3 / 4);
    const std::vector<std::uint32_t> window = Window(scaler, frame);
    const View v = scaler.view();
    const std::size_t row =
        static_cast<std::size_t>(v.offset_y + 5) * static_cast<std::size_t>(width);
    int black = 0, between = 0;
    double ink = 0;  // in window pixels of full black
    for (int x = v.offset_x; x < v.offset_x + v.width; ++x) {
      const std::uint32_t p = window[row + static_cast<std::size_t>(x)];
      black += p == 0;
      between += p != 0 && p != 0xFFFFFFu;
      ink += (255 - static_cast<int>(p & 0xFF)) / 255.0;
    }
    EXPECT_LE(between, 2) << width;
    EXPECT_NEAR(ink, static_cast<double>(scaler.view().width) / kWidth, 0.02) << width;
    if (scaler.view().width >= 2 * kWidth) {
      EXPECT_GE(black, 1) << width;
    }
  }
}

TEST_F(PictureScalerTest, MousePositionsFindTheLogicalPixelUnderThem) {
  struct Point {
    int x, y;
  };
  const Point points[] = {{0, 0}, {639, 479}, {8 * 30 + 3, 24 * 12 + 5}, {320, 1}, {1, 240}};
  for (const Size& c : kSizes) {
    SCOPED_TRACE(testing::Message() << c.window_width << " x " << c.window_height);
    const View v = FitScreen(c.window_width, c.window_height, kWidth, kHeight);
    for (const Point& p : points) {
      // The middle of the window pixels that show the logical pixel.
      const int wx = v.offset_x + static_cast<int>((p.x + 0.5) * v.width / kWidth);
      const int wy = v.offset_y + static_cast<int>((p.y + 0.5) * v.height / kHeight);
      if (wx >= c.window_width || wy >= c.window_height) continue;  // cut off the window
      int x = -1, y = -1;
      EXPECT_TRUE(ScreenPixelAt(v, kWidth, kHeight, wx, wy, x, y));
      EXPECT_EQ(x, p.x);
      EXPECT_EQ(y, p.y);
    }
    int x = -1, y = -1;
    if (v.offset_x > 0) {
      EXPECT_FALSE(ScreenPixelAt(v, kWidth, kHeight, v.offset_x - 1, 10, x, y));
      EXPECT_EQ(x, 0) << "clamped to the screen";
    }
    if (v.offset_y > 0) {
      EXPECT_FALSE(ScreenPixelAt(v, kWidth, kHeight, 10, v.offset_y + v.height, x, y));
      EXPECT_EQ(y, kHeight - 1) << "clamped to the screen";
    }
  }
}

// What Present sends after a change: every window pixel whose colour the change moved.
TEST_F(PictureScalerTest, AChangeReachesEveryWindowPixelItRecolours) {
  const Rect changes[] = {
      {100, 50, 100, 50}, {0, 0, 3, 2}, {637, 477, 639, 479}, {200, 100, 260, 300}};
  for (const Size& c : kSizes) {
    SCOPED_TRACE(testing::Message() << c.window_width << " x " << c.window_height);
    PictureScaler scaler(kWidth, kHeight);
    scaler.SetWindow(c.window_width, c.window_height);
    for (const Rect& change : changes) {
      PixelFrame frame = Pattern();
      const std::vector<std::uint32_t> before = Window(scaler, frame);
      frame.Fill(change, kRed);
      const std::vector<std::uint32_t> after = Window(scaler, frame);
      const Rect reach = scaler.Reach(change);
      int outside = 0;
      for (int y = 0; y < c.window_height; ++y)
        for (int x = 0; x < c.window_width; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * c.window_width + x;
          if (before[i] != after[i] && !reach.Contains(x, y)) ++outside;
        }
      EXPECT_EQ(outside, 0) << "change at " << change.left << "," << change.top;
    }
  }
}

}  // namespace
}  // namespace tw::kit::graphics
