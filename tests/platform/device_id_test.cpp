// The USB printer driver's device-ID answer: a length that counts its own two bytes, then
// the ID.
#include "platform/device_id.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tw::test {
namespace {

// Lays out an answer the way the driver gives it: the length's high byte, its low byte, then the
// text, zero-padded up to size. The vector is never shorter than the text plus two, so the copy
// always fits.
std::vector<unsigned char> Answer(unsigned char high, unsigned char low, const std::string& text,
                                  std::size_t size = 0) {
  std::vector<unsigned char> answer(std::max(size, text.size() + 2), 0);
  answer[0] = high;
  answer[1] = low;
  std::copy(text.begin(), text.end(), answer.begin() + 2);
  return answer;
}

TEST(UsbDeviceId, TheLengthCountsItsOwnTwoBytes) {
  // Each length below counts the two header bytes. 23 is these 21 bytes plus 2. 12 leaves 10
  // bytes, "MFG:EPSON;". High 1 and low 2 make 258, which leaves 256.
  const std::string id = "MFG:EPSON;MDL:LX-350;";  // 21 bytes
  const struct {
    const char* what;
    std::vector<unsigned char> answer;
    std::string text;  // the ID; empty when there is none
    std::string why;
  } cases[] = {
      {"header and text", Answer(0, 23, id, 1024), id, ""},
      {"text and more", Answer(0, 12, id, 1024), "MFG:EPSON;", ""},
      {"a length of more than 255", Answer(1, 2, std::string(256, 'x'), 1024),
       std::string(256, 'x'), ""},
      {"a length beyond the answer", Answer(0xFF, 0xFF, id), id, ""},
      {"only the length", Answer(0, 2, id, 1024), "", "the printer reported an empty device ID"},
      {"a length below 2", Answer(0, 1, id, 1024), "", "the printer reported an empty device ID"},
      {"no length at all", {7}, "", "the printer's answer holds no device ID"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<std::string> got = DeviceIdOfUsbAnswer(c.answer);
    // A case expects success exactly when it names no reason. The ASSERT ends the case before the
    // wrong side of the result is read.
    ASSERT_EQ(got.ok(), c.why.empty());
    if (got.ok()) {
      EXPECT_EQ(*got, c.text);
    } else {
      EXPECT_EQ(got.failure().why, c.why);
    }
  }
}

}  // namespace
}  // namespace tw::test
