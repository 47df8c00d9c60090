// Tones through SDL audio: a square wave such as the PC speaker made, queued so that a
// sequence plays out while the program goes on. The audio device is opened at the first
// tone, with whatever the audio libraries say about it kept off standard error. Where no
// device opens, the desktop's bell rings once for each sequence of tones instead.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

namespace tw::kit::graphics {

class SdlBeeper {
 public:
  using Bell = std::function<void()>;
  using Clock = std::function<std::uint64_t()>;  // milliseconds

  // bell rings the desktop's bell; clock tells the time (SDL's by default).
  explicit SdlBeeper(Bell bell = {}, Clock clock = {});
  ~SdlBeeper() { Close(); }
  SdlBeeper(const SdlBeeper&) = delete;
  SdlBeeper& operator=(const SdlBeeper&) = delete;

  // Queues a tone; frequency 0 queues silence of that length.
  void Tone(int frequency_hz, int milliseconds);
  // Stops the sound and lets the device go; later tones are dropped.
  void Close();
  // True once a device has been opened.
  bool Open() const { return device_ != 0; }

 private:
  bool Start();
  // Without a device: rings the bell for the first tone of a sequence, one that begins
  // after the tones before it would have ended.
  void Ring(int frequency_hz, int milliseconds);

  Bell bell_;
  Clock clock_;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  bool tried_ = false;
  bool closed_ = false;
  std::uint64_t sequence_end_ = 0;  // when the tones given so far would have played out
};

}  // namespace tw::kit::graphics
