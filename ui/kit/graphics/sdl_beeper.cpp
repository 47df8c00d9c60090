#include "ui/kit/graphics/sdl_beeper.hpp"

#include <cstdint>
#include <vector>

namespace tw::kit::graphics {

namespace {

constexpr int kRate = 22050;
constexpr std::int16_t kAmplitude = 6000;  // well below full scale: a beep, not a blast
// More than this much sound waiting means nobody hears the difference: drop the tone.
constexpr Uint32 kMaxQueuedMilliseconds = 2000;

}  // namespace

void SdlBeeper::Close() {
  tried_ = true;
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

bool SdlBeeper::Start() {
  tried_ = true;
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

void SdlBeeper::Tone(int frequency_hz, int milliseconds) {
  if (milliseconds <= 0) return;
  if (device_ == 0 && (tried_ || !Start())) return;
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
