// The game clock. Game time follows the time scale (1 playing, 0 paused);
// unscaled time follows the wall clock of the frame loop. Inside FixedUpdate,
// time() and deltaTime() report the fixed step's clock, as game code expects.
#pragma once

namespace engine {

struct TimeState {
  // A frame runs at most this many fixed steps; beyond it the backlog is
  // dropped, so that a huge time scale or a stall cannot freeze the game.
  static constexpr int kMaxFixedStepsPerFrame = 64;
  static constexpr float kMaxTimeScale = 100.0f;

  double time = 0;           // game time, seconds
  double unscaledTime = 0;   // seconds since start, ignoring the time scale
  double fixedTime = 0;      // game time of the last fixed step
  double levelLoadTime = 0;  // game time at the last scene activation
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float smoothDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long frame is cut to this much game time
  long long frameCount = 0;
  bool inFixedStep = false;

  // Starts a new frame that took `unscaledDt` seconds of wall time.
  void BeginFrame(float unscaledDt);
  // True while another fixed step is due; advances fixedTime when it is.
  bool NextFixedStep();
  // Gives up the fixed steps still due this frame; answers how many.
  long long DropFixedSteps();
};

class Time {
 public:
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float smoothDeltaTime();
  static float fixedDeltaTime();
  static float fixedTime();
  static double fixedTimeAsDouble();  // game time of the last fixed step begun
  static float timeScale();
  // Negative or non-finite scales are refused with a log line; scales above
  // TimeState::kMaxTimeScale are cut to it, with a log line.
  static void SetTimeScale(float scale);
  static float timeSinceLevelLoad();
  static long long frameCount();
  static float realtimeSinceStartup();
  // True while a fixed step runs.
  static bool inFixedTimeStep();

 private:
  static const TimeState& State();
};

}  // namespace engine
