/*
 * Runs one video from Play to End. Play stops the clock and the input, Update counts real time,
 * and every ending, whether by time, button or destruction, goes through End, which restores the
 * game and reports the outcome. playing_ marks the span between the two and guards each way in.
 */
#include "game/ads/AdVideoPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
engine::Ref<AdVideoPanel>& OnScreen() {
  static engine::Ref<AdVideoPanel> panel;
  return panel;
}

void Interactable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->interactable = on;
}
}  // namespace

AdVideoPanel* AdVideoPanel::Current() { return OnScreen().Get(); }

void AdVideoPanel::Play(VideoShow show) {
  show_ = std::move(show);
  playing_ = true;
  elapsed_ = 0;
  OnScreen().Reset(this);
  StopTheGame();
  if (titleText) titleText->SetText(show_.title);
  Refresh();
}

float AdVideoPanel::Remaining() const { return std::max(show_.length - elapsed_, 0.0f); }

void AdVideoPanel::Update() {
  if (!playing_) return;
  elapsed_ += engine::Time::unscaledDeltaTime();  // the game clock stands still meanwhile
  // A 5 second video that ends early stops at 2.5; with "ask" this time is ignored and the
  // player's button decides.
  const float endsAt = show_.endsEarly ? show_.length / 2 : show_.length;
  if (!show_.ask && elapsed_ >= endsAt) {
    End(show_.endsEarly ? VideoEnd::ClosedEarly : VideoEnd::Watched);
    return;
  }
  Refresh();
}

void AdVideoPanel::Refresh() {
  const float left = Remaining();
  // Rounded up, so 4.2 seconds left reads 5 and the count never shows 0 before "Video over".
  if (countdownText)
    countdownText->SetText(left > 0 ? "Video ends in " + std::to_string(static_cast<int>(std::ceil(left)))
                                    : "Video over");
  Interactable(skipButton, show_.ask && left > 0);
  Interactable(closeButton, show_.ask && left <= 0);
}

void AdVideoPanel::Skip() {
  if (playing_ && show_.ask && Remaining() > 0) End(VideoEnd::ClosedEarly);
}

void AdVideoPanel::Close() {
  if (playing_ && show_.ask && Remaining() <= 0) End(VideoEnd::Watched);
}

void AdVideoPanel::End(VideoEnd end) {
  // Cleared before Destroy, so that the OnDestroy it leads to doesn't end the video a second time
  // as interrupted.
  playing_ = false;
  ResumeTheGame();
  // An interrupted video comes from OnDestroy, when the object is already going away.
  if (end != VideoEnd::Interrupted) engine::GameObject::Destroy(gameObject());
  // Called last, with the clock and input restored, and moved out first so that it runs once.
  if (auto ended = std::move(show_.ended)) ended(end);
}

void AdVideoPanel::OnDestroy() {
  if (playing_) End(VideoEnd::Interrupted);
}

void AdVideoPanel::StopTheGame() {
  // Saved rather than assumed to be 1: a game already paused at 0 is still paused after the video.
  timeScale_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  stopped_.clear();
  for (kit::InputMapper* mapper : engine::GameObject::FindObjectsOfType<kit::InputMapper>()) {
    mapper->SetEnabled(false);
    stopped_.emplace_back(mapper);
  }
}

void AdVideoPanel::ResumeTheGame() {
  engine::Time::SetTimeScale(timeScale_);
  // A mapper may have been destroyed while the video ran.
  for (const auto& mapper : stopped_)
    if (mapper) mapper->SetEnabled(true);
  stopped_.clear();
}
