// A rewarded video on screen, as the stand-in networks show one: a
// full-screen panel with the network's title, a countdown, a skip button and
// a close button. While it shows, the game clock stands still and the
// player's input is switched off, as when a phone's video covers the game;
// both come back as they were when it ends. When the player decides (the
// configuration says "ask"), Skip ends it early and Close, once the countdown
// is over, ends it watched; otherwise it ends by itself. The panel going away
// before its end (a scene load) ends the video as interrupted.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/StandInNetwork.h"
#include "kit/input/InputMapper.h"

class AdVideoPanel : public engine::Component {
  ENGINE_TYPE(AdVideoPanel, engine::Component)
 public:
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::Button> skipButton;
  engine::Ref<engine::Button> closeButton;

  // The video on screen, or null.
  static AdVideoPanel* Current();

  void Play(VideoShow show);
  void Skip();
  void Close();
  // Seconds of the video still to run.
  float Remaining() const;

  static void Describe(engine::TypeBuilder<AdVideoPanel>& t) {
    t.Field("titleText", &AdVideoPanel::titleText)
        .Field("countdownText", &AdVideoPanel::countdownText)
        .Field("skipButton", &AdVideoPanel::skipButton)
        .Field("closeButton", &AdVideoPanel::closeButton)
        .Method("Skip", &AdVideoPanel::Skip)
        .Method("Close", &AdVideoPanel::Close);
  }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void End(VideoEnd end);
  void StopTheGame();
  void ResumeTheGame();

  VideoShow show_;
  bool playing_ = false;
  float elapsed_ = 0;
  float timeScale_ = 1;  // the game clock's scale before the video
  std::vector<engine::Ref<kit::InputMapper>> stopped_;
};
