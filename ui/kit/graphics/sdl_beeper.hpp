// Tones through SDL audio: a square wave such as the PC speaker made, queued so that a
// sequence plays out while the program goes on. The audio device is opened at the first
// tone; where none opens, tones are silently dropped.
#pragma once

#include <SDL.h>

namespace tw::kit::graphics {

class SdlBeeper {
 public:
  SdlBeeper() = default;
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

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  bool tried_ = false;
};

}  // namespace tw::kit::graphics
