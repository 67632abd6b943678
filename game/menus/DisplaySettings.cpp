/*
 * Turns the player's stored window choices into one display request and hands it to the platform.
 * Each control writes its own preference, then ApplyStored reads them all back through Stored,
 * which puts defaults in place of unusable values, so the window and the size and cap labels
 * follow what was really kept rather than what was clicked. Initialization fills the controls from
 * the same request.
 */
#include "game/menus/DisplaySettings.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/menus/MenuCommon.h"
#include "game/profile/PlayerPrefsManager.h"

using P = PlayerPrefsManager;
using engine::DisplayRequest;
using engine::Platform;
using engine::ScreenSize;
using engine::WindowMode;

void DisplaySettings::Describe(engine::TypeBuilder<DisplaySettings>& t) {
  t.Field("source", &DisplaySettings::source)
      .Field("windowedToggle", &DisplaySettings::windowedToggle)
      .Field("fullscreenToggle", &DisplaySettings::fullscreenToggle)
      .Field("borderlessToggle", &DisplaySettings::borderlessToggle)
      .Field("resolutionText", &DisplaySettings::resolutionText)
      .Field("vsyncToggle", &DisplaySettings::vsyncToggle)
      .Field("frameRateText", &DisplaySettings::frameRateText)
      .Method("Initialization", &DisplaySettings::Initialization)
      .Method("SetWindowMode", &DisplaySettings::SetWindowMode)
      .Method("NextResolution", &DisplaySettings::NextResolution)
      .Method("PreviousResolution", &DisplaySettings::PreviousResolution)
      .Method("Set_VSync", &DisplaySettings::Set_VSync)
      .Method("NextFrameRateCap", &DisplaySettings::NextFrameRateCap)
      .Method("PreviousFrameRateCap", &DisplaySettings::PreviousFrameRateCap);
}

namespace {
bool Usable(int side) { return side > 0 && side <= DisplaySettings::kLargestSide; }

// Position of a cap in kFrameRateCaps. A value not in the list, such as 75, counts as index 0,
// which is no cap.
int CapIndex(int cap) {
  const auto& caps = DisplaySettings::kFrameRateCaps;
  const auto found = std::find(caps.begin(), caps.end(), cap);
  return found == caps.end() ? 0 : static_cast<int>(found - caps.begin());
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

DisplayRequest DisplaySettings::Stored() {
  DisplayRequest request;
  const int mode = P::GetWindowMode();
  if (mode >= 0 && mode < engine::kWindowModeCount) request.mode = static_cast<WindowMode>(mode);
  const ScreenSize size{P::GetWindowWidth(), P::GetWindowHeight()};
  // Both sides must be usable or neither is taken: a stored 1280 by 0 leaves the request's default
  // size.
  if (Usable(size.width) && Usable(size.height)) request.size = size;
  request.vsync = P::IsYes(P::GetVSync());
  request.frameRateCap = kFrameRateCaps[static_cast<size_t>(CapIndex(P::GetFrameRateCap()))];
  return request;
}

void DisplaySettings::ApplyStored() { Platform::SetDisplay(Stored()); }

std::string DisplaySettings::SizeLabel(ScreenSize size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height);
}

std::string DisplaySettings::FrameRateLabel(int cap) {
  return cap > 0 ? std::to_string(cap) + " fps" : "No cap";
}

ScreenSize DisplaySettings::CurrentSize() {
  const ScreenSize stored = Stored().size;
  // Testing the width is enough, since Stored fills in both sides or neither.
  return stored.width > 0 ? stored : ScreenSize{Platform::ScreenWidth(), Platform::ScreenHeight()};
}

// The controls are set without their change events: loading must not store or click.
void DisplaySettings::Initialization() {
  const DisplayRequest request = Stored();
  // The order has to follow WindowMode's numbers, because a toggle's position here is compared
  // with the stored mode; a missing toggle is skipped.
  const std::array<const engine::Ref<engine::Toggle>*, engine::kWindowModeCount> modes = {
      &windowedToggle, &fullscreenToggle, &borderlessToggle};
  for (size_t i = 0; i < modes.size(); ++i)
    if (*modes[i]) (*modes[i])->SetIsOnWithoutNotify(static_cast<int>(i) == static_cast<int>(request.mode));
  if (vsyncToggle) vsyncToggle->SetIsOnWithoutNotify(request.vsync);
  SetText(resolutionText, SizeLabel(CurrentSize()));
  SetText(frameRateText, FrameRateLabel(request.frameRateCap));
}

// An id outside the modes is logged and not stored. The toggles are reset in either case, since
// the pressed one may have changed its own state.
void DisplaySettings::SetWindowMode(int id) {
  menus::PlayClick(source);
  if (id < 0 || id >= engine::kWindowModeCount) {
    engine::Log::Warning("DisplaySettings: window mode " + std::to_string(id) + " refused; modes are 0 to 2");
  } else {
    P::SetWindowMode(id);
    ApplyStored();
  }
  Initialization();  // the three choices show the one in force
}

// Sizes run largest first; a step past either end stays at that end.
void DisplaySettings::StepResolution(int step) {
  menus::PlayClick(source);
  const std::vector<ScreenSize> sizes = Platform::Resolutions();
  // Without this return, size() - 1 below would wrap round on an empty list.
  if (sizes.empty()) return;
  const ScreenSize current = CurrentSize();
  // The listed size nearest the current one in area is where the steps start.
  const auto area = [](ScreenSize s) { return static_cast<long long>(s.width) * s.height; };
  size_t at = 0;
  for (size_t i = 1; i < sizes.size(); ++i)
    if (std::llabs(area(sizes[i]) - area(current)) < std::llabs(area(sizes[at]) - area(current))) at = i;
  const bool listed = sizes[at] == current;
  // Next means larger and the list runs downward, so the step is subtracted: from 1280 x 720 at
  // index 1, +1 gives index 0. A current size missing from the list moves to its nearest entry
  // first, whichever button was pressed. The sum is signed, so -1 at the top clamps to 0.
  const long long next = static_cast<long long>(at) + (listed ? -step : 0);
  const ScreenSize chosen = sizes[static_cast<size_t>(std::clamp<long long>(next, 0, sizes.size() - 1))];
  if (!P::SetWindowSize(chosen.width, chosen.height))
    engine::Log::Warning("DisplaySettings: the window size could not be stored");
  ApplyStored();
  SetText(resolutionText, SizeLabel(CurrentSize()));
}

void DisplaySettings::Set_VSync() {
  menus::PlayClick(source);
  if (!vsyncToggle) return;
  P::SetVSync(vsyncToggle->isOn() ? P::kYes : P::kNo);
  ApplyStored();
}

void DisplaySettings::StepFrameRateCap(int step) {
  menus::PlayClick(source);
  const int last = static_cast<int>(kFrameRateCaps.size()) - 1;
  // From 60 at index 2, +1 gives 120; from 240 at index 5 the clamp keeps 240. An unlisted stored
  // cap steps from index 0, so +1 gives 30.
  const int at = std::clamp(CapIndex(P::GetFrameRateCap()) + step, 0, last);
  P::SetFrameRateCap(kFrameRateCaps[static_cast<size_t>(at)]);
  ApplyStored();
  SetText(frameRateText, FrameRateLabel(Stored().frameRateCap));
}
