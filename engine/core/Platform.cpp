/*
 * Keeps the game's device requests as plain fields in the current world's PlatformState and
 * answers queries from the same fields; no call here touches a device itself. With no current
 * world, requests change nothing and queries give fixed fallbacks. Key capture runs in order:
 * CaptureKey arms it, OfferKey stores one key and disarms it, TakeCapturedKey empties the slot.
 */
#include "engine/core/Platform.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Looked up afresh on each call, so a request lands in whichever world is current at that moment.
PlatformState* Platform::State() {
  World* e = World::Current();
  return e ? &e->platform() : nullptr;
}

void Platform::Quit() {
  if (auto* s = State()) s->quitRequested = true;
  Log::Info("quit requested");
}

void Platform::CannotStart(const std::string& why) {
  if (auto* s = State()) s->cannotStart = true;
  // A warning: the error that caused it is in the log already, and is the one to report.
  Log::Warning("the game cannot start: " + why);
}

void Platform::OpenURL(const std::string& url) {
  if (auto* s = State()) s->openedUrls.push_back(url);
  Log::Info("open address: " + url);
}

void Platform::Vibrate() {
  if (auto* s = State()) ++s->vibrations;
}

void Platform::SetSleepTimeout(int seconds) {
  if (auto* s = State()) s->sleepTimeout = seconds;
}

int Platform::ScreenWidth() { return State() ? State()->screenWidth : 0; }
int Platform::ScreenHeight() { return State() ? State()->screenHeight : 0; }

void Platform::SetResolution(int width, int height) {
  auto* s = State();
  if (!s) return;
  // Tested before either field is written, so a refused 0x720 leaves the old size whole.
  if (width <= 0 || height <= 0) {
    Log::Error("resolution " + std::to_string(width) + "x" + std::to_string(height) + " refused");
    return;
  }
  s->screenWidth = width;
  s->screenHeight = height;
}

void Platform::SetQualityLevel(int level, bool applyExpensiveChanges) {
  auto* s = State();
  if (!s) return;
  // With six levels, 7 becomes 5 and -1 becomes 0.
  int clamped = std::clamp(level, 0, kQualityLevels - 1);
  if (clamped != level)
    Log::Warning("quality level " + std::to_string(level) + " clamped to " + std::to_string(clamped));
  s->qualityLevel = clamped;
  s->lastQualityChangeExpensive = applyExpensiveChanges;
}

int Platform::QualityLevel() { return State() ? State()->qualityLevel : 0; }
float Platform::LodBias() { return State() ? State()->lodBias : 1.0f; }

bool Platform::DeveloperTools() { return State() && State()->developerTools; }

void Platform::SetLodBias(float bias) {
  if (auto* s = State()) s->lodBias = bias;
}

void Platform::SetDisplay(const DisplayRequest& request) {
  if (auto* s = State()) s->display = request;
}

DisplayRequest Platform::Display() { return State() ? State()->display : DisplayRequest{}; }

std::vector<ScreenSize> Platform::Resolutions() {
  return State() ? State()->resolutions : std::vector<ScreenSize>{};
}

void Platform::CaptureKey() {
  if (auto* s = State()) {
    s->capturingKey = true;
    // Drops a key captured earlier but never taken, which would otherwise pass for the new one.
    s->capturedKey.clear();
  }
}

void Platform::StopCapturingKey() {
  // A key already captured stays for TakeCapturedKey.
  if (auto* s = State()) s->capturingKey = false;
}

bool Platform::CapturingKey() { return State() && State()->capturingKey; }

bool Platform::OfferKey(const std::string& key) {
  auto* s = State();
  // An empty name leaves the capture armed, since an empty string is TakeCapturedKey's answer for
  // no key.
  if (!s || !s->capturingKey || key.empty()) return false;
  s->capturingKey = false;
  s->capturedKey = key;
  return true;
}

std::string Platform::TakeCapturedKey() {
  auto* s = State();
  return s ? std::exchange(s->capturedKey, std::string()) : std::string();
}

}  // namespace engine
