// The game's profile: every value Strikeline keeps between runs goes through
// here, under the key strings existing profiles already carry (several names are
// historical and must not change, e.g. "CurrentlySelectedPlayer", "SwipeTut").
// Values live in whatever store engine::PlayerPrefs has installed.
//
// Integers are 32-bit signed, floats single precision. Flags are integers where
// kYes (3) means yes and kNo (0) no; setters take the integer as given. Getters
// of absent values give 0, 0.0f, "" (player name) and "0" (last chest open).
//
// A player action that writes several keys writes them in one Batch (see the
// groups listed in engine/store/PreferenceStore.h), e.g. a purchase:
//
//   PlayerPrefsManager::Batch batch;
//   PlayerPrefsManager::DeductCash(price);
//   PlayerPrefsManager::SetUnlockGun(index, PlayerPrefsManager::kYes);
//   if (!batch.Commit()) ...;  // neither write was kept
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "kit/platform/KitProfileKeys.h"

class PlayerPrefsManager {
 public:
  // The writes between its creation and Commit() are stored together or not at
  // all; see engine::PreferenceStore::Batch. Nests inside another Batch.
  class Batch {
   public:
    Batch();
    bool Commit() { return batch.Commit(); }

   private:
    engine::PreferenceStore::Batch batch;
  };

  static constexpr std::int32_t kYes = kit::profilekeys::kYes;
  static constexpr std::int32_t kNo = 0;
  static bool IsYes(std::int32_t flag) { return flag == kYes; }

  static constexpr const char* FirstRunPref = "FirstRun2";
  static constexpr const char* IsGDPRSetPref = "IsGDPRSet";
  static constexpr const char* GDPRValuePref = "GDPRValue";
  static constexpr const char* AmbientSoundPref = "AmbientSound";
  static constexpr const char* AmbientMusicPref = "AmbientMusic";
  static constexpr const char* AmbientColorPref = "AmbientColor";
  static constexpr const char* QualityPref = "Quality";
  static constexpr const char* ResolutionPref = "Resolution";
  static constexpr const char* IsPlayerNameSetPref = "IsPlayerNameSet";
  static constexpr const char* PlayerNamePref = "PlayerName";
  static constexpr const char* CashPref = "Cash";
  static constexpr const char* MapPref = "Map";
  static constexpr const char* GameModePref = "GameMode";
  static constexpr const char* CurrentLevelOfStoryOnePref = "CurrentLevelOfStoryOne";
  static constexpr const char* CurrentLevelOfStoryTwoPref = "CurrentLevelOfStoryTwo";
  static constexpr const char* LevelsOfStory_OnePref = "LevelsOfStory_One";
  static constexpr const char* LevelsOfStory_TwoPref = "LevelsOfStory_Two";
  static constexpr const char* CurrentlySelectedGunPref = kit::profilekeys::kSelectedGun;
  static constexpr const char* CurrentlySelectedCharacterPref = "CurrentlySelectedPlayer";
  // Prefixes: the weapon or character index follows in decimal, e.g. "UnlockGun7".
  static constexpr const char* UnlockGunsPref = "UnlockGun";
  static constexpr const char* UnlockCharacterPref = "UnlockCharacter";
  static constexpr const char* RateGamePref = "RateGame";
  static constexpr const char* SensitivityPref = kit::profilekeys::kSensitivity;
  static constexpr const char* FARPref = kit::profilekeys::kFar;
  static constexpr const char* FieldOfViewPref = kit::profilekeys::kFieldOfView;
  static constexpr const char* InvertLookYPref = kit::profilekeys::kInvertLookY;
  static constexpr const char* GamepadSensitivityPref = kit::profilekeys::kGamepadSensitivity;
  // The window: mode (0 window, 1 fullscreen, 2 borderless), size in pixels
  // (both keys or neither), vertical sync (flag; absent: on) and the frame-rate
  // cap (frames per second, 0 or absent: none).
  static constexpr const char* WindowModePref = "WindowMode";
  static constexpr const char* WindowWidthPref = "WindowWidth";
  static constexpr const char* WindowHeightPref = "WindowHeight";
  static constexpr const char* VSyncPref = "VSync";
  static constexpr const char* FrameRateCapPref = "FrameRateCap";
  static constexpr const char* TutorialPref = "SwipeTut";
  static constexpr const char* NextPref = "Next";
  static constexpr const char* EnergyPref = "Energy";
  static constexpr const char* AutoFireModePref = "AutoFireMode";
  static constexpr const char* LastChestOpenPref = "LastChestOpen";
  static constexpr const char* GameDifficultyPref = kit::profilekeys::kGameDifficulty;
  static constexpr const char* GameTypePref = kit::profilekeys::kGameType;
  static constexpr const char* TotalEnemyKilledPref = "TotalEnemyKilled";

  // First run and consent.
  static std::int32_t GetFirstRun();
  static void SetFirstRun(std::int32_t value);
  static std::int32_t GetIsGDPRSet();  // flag
  static void SetIsGDPRSet(std::int32_t value);
  static std::int32_t GetGDPRValue();
  static void SetGDPRValue(std::int32_t value);
  static std::int32_t GetRateGame();  // flag
  static void SetRateGame(std::int32_t value);

  // Settings.
  static std::int32_t GetAmbientSound();  // flag
  static void SetAmbientSound(std::int32_t value);
  static std::int32_t GetAmbientMusic();  // flag
  static void SetAmbientMusic(std::int32_t value);
  static std::int32_t GetAmbientColor();  // flag
  static void SetAmbientColor(std::int32_t value);
  static std::int32_t GetQuality();
  static void SetQuality(std::int32_t value);
  static std::int32_t GetResolution();
  static void SetResolution(std::int32_t value);
  static float GetSensitivity();
  static void SetSensitivity(float value);
  static std::int32_t GetFAR();
  static void SetFAR(std::int32_t value);
  static void SetFieldOfView(std::int32_t degrees);
  static void SetInvertLookY(std::int32_t value);  // flag
  static void SetGamepadSensitivity(float value);
  static std::int32_t GetWindowMode();
  static void SetWindowMode(std::int32_t value);
  static std::int32_t GetWindowWidth();
  static std::int32_t GetWindowHeight();
  // Both keys in one batch; false when neither was stored.
  static bool SetWindowSize(std::int32_t width, std::int32_t height);
  static std::int32_t GetVSync();  // flag; absent reads yes
  static void SetVSync(std::int32_t value);
  static std::int32_t GetFrameRateCap();
  static void SetFrameRateCap(std::int32_t value);
  static std::int32_t GetTutorials();  // flag
  static void SetTutorials(std::int32_t value);
  static std::int32_t GetAutoFireMode();  // flag
  static void SetAutoFireMode(std::int32_t value);
  static std::int32_t GetGameDifficulty();
  static void SetGameDifficulty(std::int32_t value);
  static std::int32_t GetGameType();  // the kit's own key, read by the player and the debug menu
  static void SetGameType(std::int32_t value);

  // The player.
  static std::int32_t GetIsPlayerNameSet();  // flag
  static void SetIsPlayerNameSet(std::int32_t value);
  // The name as it may be shown: valid UTF-8 (ill-formed bytes replaced by
  // U+FFFD) of at most kMaxNameCharacters characters and kMaxNameBytes bytes,
  // both when it is stored and when it is read back.
  static constexpr std::size_t kMaxNameCharacters = 16;  // what the name field lets a player type
  static constexpr std::size_t kMaxNameBytes = 4 * kMaxNameCharacters;
  static std::string GetPlayerName();
  static void SetPlayerName(const std::string& value);

  // Running totals: SetCash and SetTotalEnemyKilled ADD `amount`, DeductCash
  // subtracts it. Nothing is clamped at zero (a balance may go negative), but a
  // result beyond the int32 range is pinned at the limit instead of wrapping.
  static std::int32_t GetCash();
  static void SetCash(std::int32_t amount);
  static void DeductCash(std::int32_t amount);
  static std::int32_t GetTotalEnemyKilled();
  static void SetTotalEnemyKilled(std::int32_t amount);
  static std::int32_t GetEnergy();
  static void SetEnergy(std::int32_t value);
  // A DateTicks value as decimal text; "0" until a chest has been opened.
  static std::string GetLastChestOpen();
  static void SetLastChestOpen(const std::string& value);

  // Where the player is. The campaign is 1 or 2: any other stored "Map" (an
  // edited or damaged profile) reads as 1, so that every screen agrees on one
  // campaign, while the campaign scene, which reads GetStoredMap, sends the
  // player back to level selection as for a level that is not there.
  static std::int32_t GetMap();
  static std::int32_t GetStoredMap();
  static void SetSMap(std::int32_t value);
  static std::int32_t GetGameMode();
  static void SetGameMode(std::int32_t value);
  static std::int32_t GetCurrentLevelOfStoryOne();
  static void SetCurrentLevelOfStoryOne(std::int32_t value);
  static std::int32_t GetCurrentLevelOfStoryTwo();
  static void SetCurrentLevelOfStoryTwo(std::int32_t value);
  static std::int32_t GetLevelsOfStory_One();
  static void SetLevelsOfStory_One(std::int32_t value);
  static std::int32_t GetLevelsOfStory_Two();
  static void SetLevelsOfStory_Two(std::int32_t value);
  static std::int32_t GetNext();
  static void SetNext(std::int32_t value);

  // Loadout and unlocks (flags per weapon / character index).
  static std::int32_t GetCurrentlySelectedGun();
  static void SetCurrentlySelectedGun(std::int32_t value);
  static std::int32_t GetCurrentlySelectedCharacter();
  static void SetCurrentlySelectedCharacter(std::int32_t value);
  static std::int32_t GetUnlockGun(std::int32_t index);
  static void SetUnlockGun(std::int32_t index, std::int32_t value);
  static std::int32_t GetUnlockCharacter(std::int32_t index);
  static void SetUnlockCharacter(std::int32_t index, std::int32_t value);

  // Deletes every key in the store, including keys other code wrote.
  static void DeleteAllData();
  // Called before the first-run step wipes the profile: when the store's file
  // holds any key, saves a copy beside it ("<file>.before-reset-<date>") and logs
  // where, since a profile with progress but no readable first-run flag (edited,
  // or written by an older build) would otherwise be lost. False when there was
  // something to keep and the copy failed: the wipe must not happen then.
  static bool KeepCopyBeforeReset();
};
