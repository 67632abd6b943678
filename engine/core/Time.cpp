/*
 * Advances the game clock once per frame and splits the elapsed game time into fixed steps.
 * BeginFrame moves time forward, then NextFixedStep lets fixedTime catch up one step per call, and
 * DropFixedSteps skips what is left. The Time functions read this state from the current world.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void TimeState::BeginFrame(float unscaledDt) {
  // A negative or NaN frame time counts as zero, so the clocks never run backwards.
  unscaledDeltaTime = std::max(0.0f, unscaledDt);
  unscaledTime += unscaledDeltaTime;
  // The cut comes before scaling: a 1 s frame at scale 2 gives about 0.67 s of game time, while
  // unscaledTime gains the full second.
  deltaTime = std::min(unscaledDeltaTime, maximumDeltaTime) * timeScale;
  time += deltaTime;
  // The usual engine's smoothing: a running blend toward the latest frame time.
  smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
  // Raised last, because the smoothing above needs to see 0 in the first frame.
  ++frameCount;
}

bool TimeState::NextFixedStep() {
  // Compared in double precision so that tiny time scales (1e-7) still add up
  // exactly instead of vanishing into float rounding.
  if (fixedTime + fixedDeltaTime > time + 1e-12) return false;
  // With steps of 0.02 and time at 0.05, steps end at 0.02 and 0.04; the remaining 0.01 carries
  // over to the next frame.
  fixedTime += fixedDeltaTime;
  return true;
}

long long TimeState::DropFixedSteps() {
  double behind = std::floor((time + 1e-12 - fixedTime) / fixedDeltaTime);
  // Written as a negation so that NaN also drops nothing.
  if (!(behind > 0)) return 0;
  // Skips whole steps only: 0.05 behind with steps of 0.02 drops two and keeps 0.01.
  fixedTime += behind * fixedDeltaTime;
  return static_cast<long long>(behind);
}

const TimeState& Time::State() {
  // Without a world, readers get the defaults: time 0, scale 1.
  static const TimeState idle;
  World* e = World::Current();
  return e ? e->time : idle;
}

float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return State().inFixedStep ? State().fixedTime : State().time; }
float Time::deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::smoothDeltaTime() { return State().smoothDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
double Time::fixedTimeAsDouble() { return State().fixedTime; }
float Time::timeScale() { return State().timeScale; }
// Uses the frame's game time even inside a fixed step, unlike time().
float Time::timeSinceLevelLoad() { return static_cast<float>(State().time - State().levelLoadTime); }
long long Time::frameCount() { return State().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(State().unscaledTime); }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

void Time::SetTimeScale(float scale) {
  World* e = World::Current();
  if (!e) return;
  // NaN passes the comparison with 0, so the finite test is needed; it also refuses infinity
  // instead of cutting it to the maximum.
  if (!std::isfinite(scale) || scale < 0) {
    Log::Error("time scale " + std::to_string(scale) + " refused: it must be finite and not negative");
    return;
  }
  if (scale > TimeState::kMaxTimeScale) {
    Log::Warning("time scale " + std::to_string(scale) + " cut to " +
                 std::to_string(TimeState::kMaxTimeScale));
    scale = TimeState::kMaxTimeScale;
  }
  // deltaTime keeps its value until the next BeginFrame applies the new scale.
  e->time.timeScale = scale;
}

}  // namespace engine
