// SDL without a desktop: its offscreen video driver and its silent audio driver, set for
// the life of a test so that the graphics display comes up on any machine.
#pragma once

#include "state_test.hpp"

namespace tw::test {

struct Offscreen {
  ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
  ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
  ScopedEnv font{"TINWEAVE_FONT", std::nullopt};
  ScopedEnv shots{"TINWEAVE_SCREENSHOT", std::nullopt};
};

}  // namespace tw::test
