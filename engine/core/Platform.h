// Device services the game asks for: quitting, opening an address, vibration,
// the screen's sleep timeout and size, quality level and level-of-detail bias,
// and the window's mode, size, vertical sync and frame-rate cap (the display's
// sizes come from the front end), and the capture of a key pressed to bind it.
// Headless, each request is recorded so that tests and tools can see it; the
// desktop front end acts on the same state.
#pragma once

#include <string>
#include <vector>

#include "engine/core/DisplayRequest.h"

namespace engine {

struct PlatformState {
  static constexpr int kNeverSleep = -1;

  bool quitRequested = false;
  // The game cannot go past its start-up screen (the next scene would not
  // load); the screen tells the player, and a run without a window ends.
  bool cannotStart = false;
  std::vector<std::string> openedUrls;
  int vibrations = 0;
  int sleepTimeout = 0;  // seconds; kNeverSleep keeps the screen on
  int screenWidth = 1280;
  int screenHeight = 720;
  int qualityLevel = 0;
  bool lastQualityChangeExpensive = false;
  float lodBias = 1.0f;
  DisplayRequest display;               // what the game asks of the window
  std::vector<ScreenSize> resolutions;  // the display's sizes, largest first; empty headless
  bool capturingKey = false;            // the next key or mouse button pressed goes to capturedKey
  std::string capturedKey;              // by the input bindings' name ("R", "Mouse0")
  // The developers' tools in levels (the debug pause menu) are on: a build
  // started for testing asked for them; a player never meets them.
  bool developerTools = false;
};

class Platform {
 public:
  static void Quit();
  // Sets PlatformState::cannotStart, with `why` in the log.
  static void CannotStart(const std::string& why);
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
  static void SetDisplay(const DisplayRequest& request);
  static DisplayRequest Display();
  static std::vector<ScreenSize> Resolutions();
  // Key capture, for binding a key by pressing it: after CaptureKey the next
  // key or mouse button the player presses is kept for the game (OfferKey,
  // true when taken) instead of doing what it does; TakeCapturedKey hands it
  // over once, empty until then.
  static void CaptureKey();
  static void StopCapturingKey();
  static bool CapturingKey();
  static bool OfferKey(const std::string& key);
  static std::string TakeCapturedKey();
  static bool DeveloperTools();

  static constexpr int kQualityLevels = 6;

 private:
  static PlatformState* State();
};

}  // namespace engine
