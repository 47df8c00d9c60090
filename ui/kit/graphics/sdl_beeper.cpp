#include "ui/kit/graphics/sdl_beeper.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/kit/graphics/quiet_stderr.hpp"

namespace tw::kit::graphics {

namespace {

constexpr int kRate = 22050;
constexpr std::int16_t kAmplitude = 6000;  // well below full scale: a beep, not a blast
// More than this much sound waiting means nobody hears the difference: drop the tone.
constexpr Uint32 kMaxQueuedMilliseconds = 2000;

}  // namespace

SdlBeeper::SdlBeeper(Bell bell, Clock clock) : bell_(std::move(bell)), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return static_cast<std::uint64_t>(SDL_GetTicks64()); };
}

void SdlBeeper::Close() {
  tried_ = true;
  closed_ = true;
  if (device_ == 0) return;
  const QuietStandardError quiet;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

bool SdlBeeper::Start() {
  tried_ = true;
  // The audio libraries report every sound card they do not find on standard error.
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlBeeper::Ring(int frequency_hz, int milliseconds) {
  const std::uint64_t now = clock_();
  const bool new_sequence = now >= sequence_end_;
  sequence_end_ = std::max(now, sequence_end_) + static_cast<std::uint64_t>(milliseconds);
  if (new_sequence && frequency_hz > 0 && bell_) bell_();
}

void SdlBeeper::Tone(int frequency_hz, int milliseconds) {
  if (milliseconds <= 0 || closed_) return;
  if (device_ == 0 && (tried_ || !Start())) {
    Ring(frequency_hz, milliseconds);
    return;
  }
  const Uint32 bytes_per_ms = static_cast<Uint32>(rate_) * sizeof(std::int16_t) / 1000;
  if (SDL_GetQueuedAudioSize(device_) > kMaxQueuedMilliseconds * bytes_per_ms) return;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(rate_) *
                                    static_cast<std::size_t>(milliseconds) / 1000);
  if (frequency_hz > 0) {
    // Half a period up, half down: each sample's place in its period decides.
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const long long phase = static_cast<long long>(i) * frequency_hz * 2 / rate_;
      samples[i] = (phase & 1) ? static_cast<std::int16_t>(-kAmplitude) : kAmplitude;
    }
  }
  SDL_QueueAudio(device_, samples.data(),
                 static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

}  // namespace tw::kit::graphics
