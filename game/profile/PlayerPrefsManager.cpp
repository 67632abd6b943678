/*
 * Typed access to the player's profile, kept as keys in the engine's preference store. Nothing is
 * cached here: getters read the store and setters write to it, mostly without checking the value.
 * A few methods do more than pass a number through: cash and kills are added up, names are
 * cleaned, the map is normalised and the window size is written as a batch. KeepCopyBeforeReset
 * belongs before the first-run defaults are written, since those writes change the very store it
 * copies.
 */
#include "game/profile/PlayerPrefsManager.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Utf8Text.h"
#include "engine/store/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// A missing key reads as 0 and can't be told from a stored 0; a setting that needs another default
// must bypass this helper, as GetVSync does.
std::int32_t ReadInt(std::string_view key) { return PlayerPrefs::GetInt(key, 0); }
void WriteInt(std::string_view key, std::int32_t value) { PlayerPrefs::SetInt(key, value); }

// Summed in 64 bits because int32 overflow is undefined; an out-of-range total
// is pinned at the int32 limit, so a huge balance stays huge instead of wrapping
// to a huge debt.
void AddToInt(std::string_view key, std::int64_t delta) {
  // Held in 64 bits because std::clamp needs all three arguments to be of one type, and the sum is
  // 64-bit.
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // A balance of 2,147,483,000 plus 1,000 makes 2,147,484,000 and is stored as 2,147,483,647.
  // After the clamp the cast can't lose anything.
  WriteInt(key, static_cast<std::int32_t>(std::clamp(ReadInt(key) + delta, kMin, kMax)));
}

// The index is appended as plain decimal, so index 3 gives the prefix followed by "3". It isn't
// checked: a negative one simply makes a key with a minus sign.
std::string IndexedKey(const char* prefix, std::int32_t index) { return prefix + std::to_string(index); }

}  // namespace

// Bound to the store that is current when the batch is constructed.
PlayerPrefsManager::Batch::Batch() : batch(PlayerPrefs::Current()) {}

std::int32_t PlayerPrefsManager::GetFirstRun() { return ReadInt(FirstRunPref); }
void PlayerPrefsManager::SetFirstRun(std::int32_t value) { WriteInt(FirstRunPref, value); }
// The flag and the value below are independent keys: setting one leaves the other as it was.
std::int32_t PlayerPrefsManager::GetIsGDPRSet() { return ReadInt(IsGDPRSetPref); }
void PlayerPrefsManager::SetIsGDPRSet(std::int32_t value) { WriteInt(IsGDPRSetPref, value); }
std::int32_t PlayerPrefsManager::GetGDPRValue() { return ReadInt(GDPRValuePref); }
void PlayerPrefsManager::SetGDPRValue(std::int32_t value) { WriteInt(GDPRValuePref, value); }
std::int32_t PlayerPrefsManager::GetRateGame() { return ReadInt(RateGamePref); }
void PlayerPrefsManager::SetRateGame(std::int32_t value) { WriteInt(RateGamePref, value); }

std::int32_t PlayerPrefsManager::GetAmbientSound() { return ReadInt(AmbientSoundPref); }
void PlayerPrefsManager::SetAmbientSound(std::int32_t value) { WriteInt(AmbientSoundPref, value); }
std::int32_t PlayerPrefsManager::GetAmbientMusic() { return ReadInt(AmbientMusicPref); }
void PlayerPrefsManager::SetAmbientMusic(std::int32_t value) { WriteInt(AmbientMusicPref, value); }
std::int32_t PlayerPrefsManager::GetAmbientColor() { return ReadInt(AmbientColorPref); }
void PlayerPrefsManager::SetAmbientColor(std::int32_t value) { WriteInt(AmbientColorPref, value); }
std::int32_t PlayerPrefsManager::GetQuality() { return ReadInt(QualityPref); }
void PlayerPrefsManager::SetQuality(std::int32_t value) { WriteInt(QualityPref, value); }
std::int32_t PlayerPrefsManager::GetResolution() { return ReadInt(ResolutionPref); }
void PlayerPrefsManager::SetResolution(std::int32_t value) { WriteInt(ResolutionPref, value); }
// Without a stored value this is 0.0, not a usable middle setting, so the default has to be
// written or substituted elsewhere.
float PlayerPrefsManager::GetSensitivity() { return PlayerPrefs::GetFloat(SensitivityPref, 0.0f); }
void PlayerPrefsManager::SetSensitivity(float value) { PlayerPrefs::SetFloat(SensitivityPref, value); }
std::int32_t PlayerPrefsManager::GetFAR() { return ReadInt(FARPref); }
void PlayerPrefsManager::SetFAR(std::int32_t value) { WriteInt(FARPref, value); }
void PlayerPrefsManager::SetFieldOfView(std::int32_t degrees) { WriteInt(FieldOfViewPref, degrees); }
void PlayerPrefsManager::SetInvertLookY(std::int32_t value) { WriteInt(InvertLookYPref, value); }
void PlayerPrefsManager::SetGamepadSensitivity(float value) {
  PlayerPrefs::SetFloat(GamepadSensitivityPref, value);
}
std::int32_t PlayerPrefsManager::GetWindowMode() { return ReadInt(WindowModePref); }
void PlayerPrefsManager::SetWindowMode(std::int32_t value) { WriteInt(WindowModePref, value); }
std::int32_t PlayerPrefsManager::GetWindowWidth() { return ReadInt(WindowWidthPref); }
std::int32_t PlayerPrefsManager::GetWindowHeight() { return ReadInt(WindowHeightPref); }
// The batch is opened before the first write so that width and height are committed together,
// rather than a new width beside an old height. The commit's result is passed on for the caller to
// act on.
bool PlayerPrefsManager::SetWindowSize(std::int32_t width, std::int32_t height) {
  Batch batch;
  WriteInt(WindowWidthPref, width);
  WriteInt(WindowHeightPref, height);
  return batch.Commit();
}
// On unless the profile says otherwise: a missing key reads as yes, while a stored no is kept.
std::int32_t PlayerPrefsManager::GetVSync() { return PlayerPrefs::GetInt(VSyncPref, kYes); }
void PlayerPrefsManager::SetVSync(std::int32_t value) { WriteInt(VSyncPref, value); }
std::int32_t PlayerPrefsManager::GetFrameRateCap() { return ReadInt(FrameRateCapPref); }
void PlayerPrefsManager::SetFrameRateCap(std::int32_t value) { WriteInt(FrameRateCapPref, value); }
std::int32_t PlayerPrefsManager::GetTutorials() { return ReadInt(TutorialPref); }
void PlayerPrefsManager::SetTutorials(std::int32_t value) { WriteInt(TutorialPref, value); }
std::int32_t PlayerPrefsManager::GetAutoFireMode() { return ReadInt(AutoFireModePref); }
void PlayerPrefsManager::SetAutoFireMode(std::int32_t value) { WriteInt(AutoFireModePref, value); }
std::int32_t PlayerPrefsManager::GetGameDifficulty() { return ReadInt(GameDifficultyPref); }
void PlayerPrefsManager::SetGameDifficulty(std::int32_t value) { WriteInt(GameDifficultyPref, value); }
std::int32_t PlayerPrefsManager::GetGameType() { return ReadInt(GameTypePref); }
void PlayerPrefsManager::SetGameType(std::int32_t value) { WriteInt(GameTypePref, value); }

std::int32_t PlayerPrefsManager::GetIsPlayerNameSet() { return ReadInt(IsPlayerNameSetPref); }
void PlayerPrefsManager::SetIsPlayerNameSet(std::int32_t value) { WriteInt(IsPlayerNameSetPref, value); }
// A hand-edited profile may hold any bytes under the name; every screen that
// shows it gets a name as the dialog would have let it be typed.
std::string PlayerPrefsManager::GetPlayerName() {
  return engine::ValidUtf8(PlayerPrefs::GetString(PlayerNamePref, ""), kMaxNameCharacters, kMaxNameBytes);
}
void PlayerPrefsManager::SetPlayerName(const std::string& value) {
  // The same limits as on reading. Both are needed because a UTF-8 character takes one to four
  // bytes, so a character count alone doesn't fix the size.
  PlayerPrefs::SetString(PlayerNamePref, engine::ValidUtf8(value, kMaxNameCharacters, kMaxNameBytes));
}

std::int32_t PlayerPrefsManager::GetCash() { return ReadInt(CashPref); }
// Adds to the balance instead of replacing it: with 500 stored, an amount of 200 leaves 700, and 0
// changes nothing.
void PlayerPrefsManager::SetCash(std::int32_t amount) { AddToInt(CashPref, amount); }
// Widened before negating, because the lowest int32 has no positive counterpart in 32 bits.
// Nothing stops at zero: 100 less 150 stores -50, so a buyer's balance must be checked beforehand.
void PlayerPrefsManager::DeductCash(std::int32_t amount) { AddToInt(CashPref, -std::int64_t{amount}); }
std::int32_t PlayerPrefsManager::GetTotalEnemyKilled() { return ReadInt(TotalEnemyKilledPref); }
// A running total like cash: pass the new kills, not the sum.
void PlayerPrefsManager::SetTotalEnemyKilled(std::int32_t amount) { AddToInt(TotalEnemyKilledPref, amount); }
std::int32_t PlayerPrefsManager::GetEnergy() { return ReadInt(EnergyPref); }
// Unlike cash, this replaces the stored figure, so callers pass the new total.
void PlayerPrefsManager::SetEnergy(std::int32_t value) { WriteInt(EnergyPref, value); }
// Kept as text because a present-day tick count, above 600 quadrillion, doesn't fit an int32. The
// default "0" parses as the first tick of year 1, so a profile without the key reads as a chest
// opened long ago.
std::string PlayerPrefsManager::GetLastChestOpen() { return PlayerPrefs::GetString(LastChestOpenPref, "0"); }
void PlayerPrefsManager::SetLastChestOpen(const std::string& value) {
  PlayerPrefs::SetString(LastChestOpenPref, value);
}

// Yields 1 or 2 whatever is stored: a missing key (0) or a stray 7 gives 1. GetStoredMap returns
// the raw number for callers that must see the difference.
std::int32_t PlayerPrefsManager::GetMap() {
  const std::int32_t map = GetStoredMap();
  return map == 2 ? 2 : 1;
}
std::int32_t PlayerPrefsManager::GetStoredMap() { return ReadInt(MapPref); }
void PlayerPrefsManager::SetSMap(std::int32_t value) { WriteInt(MapPref, value); }
std::int32_t PlayerPrefsManager::GetGameMode() { return ReadInt(GameModePref); }
void PlayerPrefsManager::SetGameMode(std::int32_t value) { WriteInt(GameModePref, value); }
// A level number, not a table index: level 1 is entry 0 in GameData. An unset 0 becomes index -1,
// which GameData::At answers with nothing.
std::int32_t PlayerPrefsManager::GetCurrentLevelOfStoryOne() { return ReadInt(CurrentLevelOfStoryOnePref); }
void PlayerPrefsManager::SetCurrentLevelOfStoryOne(std::int32_t value) {
  WriteInt(CurrentLevelOfStoryOnePref, value);
}
std::int32_t PlayerPrefsManager::GetCurrentLevelOfStoryTwo() { return ReadInt(CurrentLevelOfStoryTwoPref); }
void PlayerPrefsManager::SetCurrentLevelOfStoryTwo(std::int32_t value) {
  WriteInt(CurrentLevelOfStoryTwoPref, value);
}
std::int32_t PlayerPrefsManager::GetLevelsOfStory_One() { return ReadInt(LevelsOfStory_OnePref); }
void PlayerPrefsManager::SetLevelsOfStory_One(std::int32_t value) { WriteInt(LevelsOfStory_OnePref, value); }
std::int32_t PlayerPrefsManager::GetLevelsOfStory_Two() { return ReadInt(LevelsOfStory_TwoPref); }
void PlayerPrefsManager::SetLevelsOfStory_Two(std::int32_t value) { WriteInt(LevelsOfStory_TwoPref, value); }
std::int32_t PlayerPrefsManager::GetNext() { return ReadInt(NextPref); }
void PlayerPrefsManager::SetNext(std::int32_t value) { WriteInt(NextPref, value); }

std::int32_t PlayerPrefsManager::GetCurrentlySelectedGun() { return ReadInt(CurrentlySelectedGunPref); }
// Doesn't look at the gun's unlock key, so ownership is for the caller to check.
void PlayerPrefsManager::SetCurrentlySelectedGun(std::int32_t value) {
  WriteInt(CurrentlySelectedGunPref, value);
}
std::int32_t PlayerPrefsManager::GetCurrentlySelectedCharacter() {
  return ReadInt(CurrentlySelectedCharacterPref);
}
void PlayerPrefsManager::SetCurrentlySelectedCharacter(std::int32_t value) {
  WriteInt(CurrentlySelectedCharacterPref, value);
}
// One key per gun, with the index that gunPrice uses; a gun without a key reads as 0.
std::int32_t PlayerPrefsManager::GetUnlockGun(std::int32_t index) {
  return ReadInt(IndexedKey(UnlockGunsPref, index));
}
void PlayerPrefsManager::SetUnlockGun(std::int32_t index, std::int32_t value) {
  WriteInt(IndexedKey(UnlockGunsPref, index), value);
}
std::int32_t PlayerPrefsManager::GetUnlockCharacter(std::int32_t index) {
  return ReadInt(IndexedKey(UnlockCharacterPref, index));
}
void PlayerPrefsManager::SetUnlockCharacter(std::int32_t index, std::int32_t value) {
  WriteInt(IndexedKey(UnlockCharacterPref, index), value);
}

// Clears settings and progress alike, the first-run flag included, and makes no copy first.
void PlayerPrefsManager::DeleteAllData() { PlayerPrefs::DeleteAll(); }

// True means the defaults may be written: there was nothing to keep, or the copy was made. False
// means the copy failed and the profile must be left alone, or its keys could be overwritten with
// no way back.
bool PlayerPrefsManager::KeepCopyBeforeReset() {
  engine::PreferenceStore& store = PlayerPrefs::Current();
  // A store in memory leaves its file (if any) untouched, so there is nothing to keep.
  if (store.IsEmpty() || !store.IsPersistent()) return true;
  // Holds the copy's path on success and is empty on failure, which decides both the log entry and
  // the result.
  const auto copy = store.SaveCopy("before-reset");
  if (copy)
    engine::Log::Warning("profile: " + store.Path() + " holds keys but no first-run flag; kept a copy at " +
                         *copy + " before writing the first-run defaults");
  else
    engine::Log::Error("profile: could not keep a copy of " + store.Path() +
                       "; leaving it as it is instead of writing the first-run defaults");
  return copy.has_value();
}
