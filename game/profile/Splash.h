// The start-up scene's controller: prepares the device and the profile
// (writing the first-run defaults into a fresh one), creates the rewarded-video
// service, shows the loading screen for `startDelay` seconds and then loads the
// scene after this one in the build order. When that scene cannot load (its
// content has a mistake), the loading screen says the game cannot start.
#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Splash : public engine::Component {
  ENGINE_TYPE(Splash, engine::Component)
 public:
  static constexpr const char* kCannotStartText =
      "Strikeline cannot start: some of its files are damaged. Installing it again should mend them.";

  bool deleteAllWhenStart = false;  // wipe the whole profile at every start (testing only)
  int startDelay = 3;               // seconds of loading screen before the next scene loads
  int startingScore = 100;          // cash a fresh profile starts with
  std::shared_ptr<const engine::Template> adsManager;
  engine::Ref<engine::GameObject> gdprPanel;
  std::shared_ptr<engine::AsyncOperation> ao;
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::Image> loadingRadial;
  engine::Ref<engine::Text> loadingText;

  // The consent-done step: hides the consent panel, creates the rewarded-video
  // service and starts the loading-screen routine.
  void GDPRDone();
  void SeeReleventAds();
  void SeeLessReleventAds();
  engine::Routine Method();
  engine::Routine LoadTheLevel(int a);

  // The first-run defaults, written as one batch after keeping a copy of a
  // profile that still holds keys.
  static void WriteFirstRunDefaults(int startingScore);

  static void Describe(engine::TypeBuilder<Splash>& t) {
    t.Field("deleteAllWhenStart", &Splash::deleteAllWhenStart)
        .Field("startDelay", &Splash::startDelay)
        .Field("startingScore", &Splash::startingScore)
        .Field("adsManager", &Splash::adsManager)
        .Field("gdprPanel", &Splash::gdprPanel)
        .Field("loadingScreen", &Splash::loadingScreen)
        .Field("loadingRadial", &Splash::loadingRadial)
        .Field("loadingText", &Splash::loadingText)
        .Method("GDPRDone", &Splash::GDPRDone)
        .Method("SeeReleventAds", &Splash::SeeReleventAds)
        .Method("SeeLessReleventAds", &Splash::SeeLessReleventAds)
        .Method("Method", &Splash::Method)
        .Method("LoadTheLevel", &Splash::LoadTheLevel);
  }

 protected:
  void Awake() override;

 private:
  void ShowProgress(float fill, int percent);
  void CannotStart();
  // A consent choice: the value and its flag as one batch, then the consent-done step.
  void StoreConsent(int gdprValue);
};
