// Device services the game asks for: quitting, opening an address, vibration,
// the screen's sleep timeout and size, quality level and level-of-detail bias.
// Headless, each request is recorded so that tests and tools can see it; the
// desktop front end acts on the same state.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct PlatformState {
  static constexpr int kNeverSleep = -1;

  bool quitRequested = false;
  std::vector<std::string> openedUrls;
  int vibrations = 0;
  int sleepTimeout = 0;  // seconds; kNeverSleep keeps the screen on
  int screenWidth = 1280;
  int screenHeight = 720;
  int qualityLevel = 0;
  bool lastQualityChangeExpensive = false;
  float lodBias = 1.0f;
  // The developers' tools in levels (the debug pause menu) are on: a build
  // started for testing asked for them; a player never meets them.
  bool developerTools = false;
};

class Platform {
 public:
  static void Quit();
  static void OpenURL(const std::string& url);
  static void Vibrate();
  static void SetSleepTimeout(int seconds);
  static int ScreenWidth();
  static int ScreenHeight();
  static void SetResolution(int width, int height);
  // Levels outside 0..kQualityLevels-1 are clamped with a log line.
  static void SetQualityLevel(int level, bool applyExpensiveChanges);
  static int QualityLevel();
  static float LodBias();
  static void SetLodBias(float bias);
  static bool DeveloperTools();

  static constexpr int kQualityLevels = 6;

 private:
  static PlatformState* State();
};

}  // namespace engine
