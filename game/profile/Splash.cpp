/*
 * Runs the start-up sequence from Awake: device and profile are readied first, then GDPRDone
 * starts a chain of two routines, where Method waits out the delay and LoadTheLevel loads the next
 * scene and polls it each frame. The consent handlers store a choice and enter the same chain
 * through GDPRDone. A load that fails, at once or later, ends in CannotStart.
 */
#include "game/profile/Splash.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "game/profile/DateTicks.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/profile/StoredVolumes.h"

using engine::Time;
using P = PlayerPrefsManager;

void Splash::Awake() {
  Time::SetTimeScale(1);
  // Must come before the first-run check: the wipe removes that flag, which then reads 0, so the
  // defaults are written in this same start.
  if (deleteAllWhenStart) P::DeleteAllData();
  engine::Platform::SetSleepTimeout(engine::PlatformState::kNeverSleep);
  if (P::GetFirstRun() == 0) WriteFirstRunDefaults(startingScore);
  // Follows the defaults because their wipe also removes the volume keys; absent ones then read as
  // full volume.
  StoredVolumes::Apply();
  GDPRDone();
  P::SetNext(0);
}

void Splash::WriteFirstRunDefaults(int startingScore) {
  // Without a copy nothing is touched: the first-run flag still reads 0, so the next start tries
  // again.
  if (!P::KeepCopyBeforeReset()) return;
  // One batch: a crash at any moment leaves the old profile (and the next start
  // writes the defaults) or the complete new one, never a flag without the rest.
  P::Batch batch;
  P::DeleteAllData();
  P::SetFirstRun(P::kYes);
  P::SetIsGDPRSet(P::kYes);
  P::SetAmbientSound(P::kYes);
  P::SetAmbientMusic(P::kYes);
  P::SetQuality(0);
  P::SetGameDifficulty(1);
  engine::Platform::SetQualityLevel(0, false);
  P::SetTotalEnemyKilled(0);
  P::SetPlayerName("Soldier");
  P::SetIsPlayerNameSet(P::kYes);
  P::SetLevelsOfStory_One(1);
  P::SetLevelsOfStory_Two(0);
  P::SetSMap(1);
  P::SetTutorials(P::kNo);
  P::SetUnlockGun(0, P::kYes);
  P::SetUnlockGun(1, P::kYes);
  P::SetUnlockCharacter(0, P::kYes);
  P::SetCurrentlySelectedGun(0);
  P::SetCurrentlySelectedCharacter(0);
  P::SetSensitivity(1.2f);
  P::SetFAR(150);
  P::SetEnergy(10);
  P::SetAutoFireMode(P::kYes);
  P::SetLastChestOpen(DateTicks::ToString(DateTicks::NowLocal()));
  // SetCash adds to the balance, so this gives exactly startingScore only because the deletion
  // above left the balance at 0.
  P::SetCash(startingScore);
  batch.Commit();
}

void Splash::GDPRDone() {
  if (gdprPanel) gdprPanel->SetActive(false);
  if (adsManager) adsManager->Instantiate();
  if (loadingScreen) loadingScreen->SetActive(true);
  StartRoutine("Method", Method());
}

void Splash::SeeReleventAds() { StoreConsent(0); }

void Splash::SeeLessReleventAds() { StoreConsent(1); }

void Splash::StoreConsent(int gdprValue) {
  P::Batch batch;
  P::SetGDPRValue(gdprValue);
  P::SetIsGDPRSet(P::kYes);
  batch.Commit();
  GDPRDone();
}

void Splash::ShowProgress(float fill, int percent) {
  if (loadingRadial) loadingRadial->SetFillAmount(fill);
  if (loadingText) loadingText->SetText(std::to_string(percent) + " %");
}

engine::Routine Splash::Method() {
  if (loadingRadial) loadingRadial->SetFillAmount(0);
  if (loadingText) loadingText->SetText("");
  if (loadingScreen) loadingScreen->SetActive(true);
  co_await engine::WaitForSeconds(startDelay);
  StartRoutine("LoadTheLevel", LoadTheLevel(gameObject()->scene()->buildIndex() + 1));
}

engine::Routine Splash::LoadTheLevel(int a) {
  ao = engine::SceneManager::LoadSceneAsync(a);
  if (!ao) {
    CannotStart();  // no such scene: the loader has said why
    co_return;
  }
  while (!ao->isDone) {
    // The percentage is cut, not rounded: a progress of 0.456 shows as 45 %.
    ShowProgress(ao->progress, static_cast<int>(ao->progress * 100));
    if (ao->progress == engine::SceneLoader::kLoadedProgress) {
      ShowProgress(1, 100);
      ao->allowSceneActivation = true;
    }
    co_await engine::NextFrame();
  }
  // A load that began can still fail, and isDone ends the loop either way, so the outcome is
  // checked here.
  if (ao->failed) CannotStart();
}

void Splash::CannotStart() {
  // The log names the file and the mistake; the player is told what to do.
  if (loadingRadial) loadingRadial->gameObject()->SetActive(false);
  if (loadingText) loadingText->SetText(kCannotStartText);
  engine::Platform::CannotStart("the scene after the start-up scene could not be loaded");
}
