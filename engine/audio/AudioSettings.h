// Static access to the current engine's audio clock, for game code that
// schedules music or sounds against it. Without a current engine the clock
// reads 0 and SetFrozen does nothing.
#pragma once

namespace engine {

class AudioSettings {
 public:
  // Seconds on the dsp clock: advances with unscaled frame time (or with the output
  // device once one is attached), so it keeps running while the game is paused.
  static double dspTime();
  // Frozen models audio switched off: the clock stands still and nothing sounds, while
  // play requests are still accepted (see AudioSystem). Default false.
  static void SetFrozen(bool frozen);
  static bool frozen();
};

}  // namespace engine
