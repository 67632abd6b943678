/*
 * Update feeds each frame's unscaled time into the smoothed deltaTime, and OnGUI formats that
 * value into label_ and draws it.
 */
#include "game/ui/FPSDisplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Platform.h"
#include "engine/core/Time.h"

void FPSDisplay::Update() { Smooth(engine::Time::unscaledDeltaTime()); }

engine::GuiRect FPSDisplay::Band(int width, int height) {
  // Integer division drops the fraction: a height of 1080 gives 2160 / 100 = 21 pixels.
  return {0, 0, static_cast<float>(width), static_cast<float>(height * 2 / 100)};
}

void FPSDisplay::WriteLabel(float frameSeconds, std::string& out) {
  // Before the first frame has been measured there is no rate to show.
  const float fps = frameSeconds > 0 ? 1.0f / frameSeconds : 0.0f;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(frameSeconds * 1000),
                static_cast<double>(fps));
  out.assign(text);
}

void FPSDisplay::OnGUI() {
  const int w = engine::Platform::ScreenWidth();
  const int h = engine::Platform::ScreenHeight();
  engine::GuiStyle style;
  // Clamped because anchor comes from content and the cast itself checks nothing.
  style.alignment = static_cast<engine::Text::Alignment>(std::clamp(anchor, 0, 8));
  style.fontSize = h * displaySize / 100;
  style.normal.textColor = {0, 0, 0.5f, 1};
  WriteLabel(deltaTime, label_);
  engine::Gui::Label(Band(w, h), label_, style);
}
