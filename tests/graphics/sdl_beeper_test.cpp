// The beep on a machine without a sound card, which is what every test machine may be:
// the audio libraries' complaints stay off standard error, and the desktop's bell rings
// once for each sequence of tones instead.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "state_test.hpp"
#include "ui/kit/graphics/sdl_beeper.hpp"

namespace tw::kit::graphics {
namespace {

using test::ScopedEnv;
using test::TempDir;

// Standard error into a file for as long as it lives.
class CapturedStandardError {
 public:
  explicit CapturedStandardError(const std::string& path) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
  }
  ~CapturedStandardError() {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  CapturedStandardError(const CapturedStandardError&) = delete;
  CapturedStandardError& operator=(const CapturedStandardError&) = delete;

 private:
  int saved_ = -1;
};

struct Bells {
  int rung = 0;
  std::uint64_t now_ms = 1000;
};

// What a message box plays: three tones with a pause after each.
void MessageBoxBeep(SdlBeeper& beeper) {
  for (int i = 0; i < 3; ++i) {
    beeper.Tone(800, 50);
    beeper.Tone(0, 50);
  }
}

TEST(SdlBeeperTest, WithoutASoundCardTheBellRingsOncePerSequence) {
  ScopedEnv no_audio("SDL_AUDIODRIVER", "no-such-driver");
  Bells bells;
  SdlBeeper beeper([&bells] { ++bells.rung; }, [&bells] { return bells.now_ms; });
  MessageBoxBeep(beeper);
  EXPECT_FALSE(beeper.Open());
  EXPECT_EQ(bells.rung, 1) << "one box, one bell";
  bells.now_ms += 100;  // still within the 300 ms the tones take
  beeper.Tone(800, 50);
  EXPECT_EQ(bells.rung, 1);
  bells.now_ms += 300;  // the sequence is over: the next box rings again
  MessageBoxBeep(beeper);
  EXPECT_EQ(bells.rung, 2);
  bells.now_ms += 1000;
  beeper.Tone(0, 200);
  EXPECT_EQ(bells.rung, 2) << "silence rings nothing";
  beeper.Close();
  bells.now_ms += 1000;
  MessageBoxBeep(beeper);
  EXPECT_EQ(bells.rung, 2) << "nothing after the window has gone";
}

// ALSA without a card says so in eight lines on standard error; an empty configuration
// makes it fail the same way on any machine.
TEST(SdlBeeperTest, NothingOfTheAudioLibrariesReachesStandardError) {
  TempDir dir;
  const std::string config = dir / "asound.conf";
  std::fclose(std::fopen(config.c_str(), "w"));
  ScopedEnv alsa("SDL_AUDIODRIVER", "alsa");
  ScopedEnv alsa_config("ALSA_CONFIG_PATH", config);
  int rung = 0;
  {
    const CapturedStandardError captured(dir / "stderr");
    SdlBeeper beeper([&rung] { ++rung; });
    MessageBoxBeep(beeper);
    beeper.Close();
  }
  const auto said = test::ReadBytes(dir / "stderr");
  EXPECT_EQ(std::string(said.begin(), said.end()), "");
  EXPECT_EQ(rung, 1) << "no device opened: the bell instead";
}

}  // namespace
}  // namespace tw::kit::graphics
