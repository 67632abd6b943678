#include "game/play/ImageFadeOut.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void ImageFadeOut::OnEnable() {
  shown_ = 0;
  if (auto* image = GetComponent<engine::Image>()) image->color.a = startAlpha;
}

// Unscaled, so that the fade ends even if the player pauses at once.
void ImageFadeOut::Update() {
  shown_ += engine::Time::unscaledDeltaTime();
  const float left = seconds > 0 ? std::max(0.0f, 1 - shown_ / seconds) : 0;
  if (auto* image = GetComponent<engine::Image>()) image->color.a = startAlpha * left;
  if (left <= 0) gameObject()->SetActive(false);
}
