// Standard error sent to nowhere for as long as one of these lives. SDL and the libraries
// it loads complain there while they look for a desktop or a sound card (a stale DISPLAY,
// no XDG_RUNTIME_DIR, "ALSA lib ... cannot find card"), and what the program runs in (a
// terminal, a desktop session's log) is no place for that.
#pragma once

namespace tw::kit::graphics {

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace tw::kit::graphics
