/*
 * Checks the typed accessors of PlayerPrefsManager against the raw store beneath them. The fixture
 * installs a fresh in-memory store behind PlayerPrefs, so a value set through an accessor can be
 * read back by its literal key, and a value planted in the store can be read through an accessor.
 * Spelling out the keys pins the names that saved profiles depend on. The tests cover defaults,
 * overwriting and accumulating setters, saturation at the int32 limits, cleaning of names, indexed
 * unlock keys and a full wipe.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "game/profile/PlayerPrefsManager.h"

namespace {

using engine::PlayerPrefs;
using engine::PreferenceStore;
using P = PlayerPrefsManager;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Each test gets an empty in-memory store of its own behind the facade.
class PlayerPrefsManagerTest : public ::testing::Test {
 protected:
  // The facade is handed a bare pointer, so the store must be open before Install and must outlive
  // its use there.
  void SetUp() override {
    store = PreferenceStore::Open(std::string(PreferenceStore::kMemoryPath));
    PlayerPrefs::Install(store.get());
  }
  // Runs before the fixture's members are destroyed, so the facade lets go of the pointer while
  // the store still exists.
  void TearDown() override { PlayerPrefs::Install(nullptr); }

  std::unique_ptr<PreferenceStore> store;
};

// Plain integer and flag values: the constant, the key string existing profiles
// carry, and the accessors that must use exactly that key.
struct IntPref {
  const char* constant;
  const char* key;
  std::int32_t (*get)();
  void (*set)(std::int32_t);
};

// Some keys differ from their constants' names, such as "SwipeTut" and "CurrentlySelectedPlayer";
// renaming a key would orphan the saved value. The map row uses GetStoredMap because GetMap turns
// values other than 1 and 2 into 1, which would fail both the zero default and the round trip.
const IntPref kIntPrefs[] = {
    {P::FirstRunPref, "FirstRun2", P::GetFirstRun, P::SetFirstRun},
    {P::IsGDPRSetPref, "IsGDPRSet", P::GetIsGDPRSet, P::SetIsGDPRSet},
    {P::GDPRValuePref, "GDPRValue", P::GetGDPRValue, P::SetGDPRValue},
    {P::AmbientSoundPref, "AmbientSound", P::GetAmbientSound, P::SetAmbientSound},
    {P::AmbientMusicPref, "AmbientMusic", P::GetAmbientMusic, P::SetAmbientMusic},
    {P::AmbientColorPref, "AmbientColor", P::GetAmbientColor, P::SetAmbientColor},
    {P::QualityPref, "Quality", P::GetQuality, P::SetQuality},
    {P::ResolutionPref, "Resolution", P::GetResolution, P::SetResolution},
    {P::IsPlayerNameSetPref, "IsPlayerNameSet", P::GetIsPlayerNameSet, P::SetIsPlayerNameSet},
    {P::MapPref, "Map", P::GetStoredMap, P::SetSMap},
    {P::GameModePref, "GameMode", P::GetGameMode, P::SetGameMode},
    {P::CurrentLevelOfStoryOnePref, "CurrentLevelOfStoryOne", P::GetCurrentLevelOfStoryOne,
     P::SetCurrentLevelOfStoryOne},
    {P::CurrentLevelOfStoryTwoPref, "CurrentLevelOfStoryTwo", P::GetCurrentLevelOfStoryTwo,
     P::SetCurrentLevelOfStoryTwo},
    {P::LevelsOfStory_OnePref, "LevelsOfStory_One", P::GetLevelsOfStory_One, P::SetLevelsOfStory_One},
    {P::LevelsOfStory_TwoPref, "LevelsOfStory_Two", P::GetLevelsOfStory_Two, P::SetLevelsOfStory_Two},
    {P::CurrentlySelectedGunPref, "CurrentlySelectedGun", P::GetCurrentlySelectedGun,
     P::SetCurrentlySelectedGun},
    {P::CurrentlySelectedCharacterPref, "CurrentlySelectedPlayer", P::GetCurrentlySelectedCharacter,
     P::SetCurrentlySelectedCharacter},
    {P::RateGamePref, "RateGame", P::GetRateGame, P::SetRateGame},
    {P::FARPref, "FAR", P::GetFAR, P::SetFAR},
    {P::TutorialPref, "SwipeTut", P::GetTutorials, P::SetTutorials},
    {P::NextPref, "Next", P::GetNext, P::SetNext},
    {P::EnergyPref, "Energy", P::GetEnergy, P::SetEnergy},
    {P::AutoFireModePref, "AutoFireMode", P::GetAutoFireMode, P::SetAutoFireMode},
    {P::GameDifficultyPref, "GameDifficulty", P::GetGameDifficulty, P::SetGameDifficulty},
};

TEST_F(PlayerPrefsManagerTest, EmptyProfileReadsDefaults) {
  for (const auto& pref : kIntPrefs) EXPECT_EQ(pref.get(), 0) << pref.key;
  EXPECT_EQ(P::GetCash(), 0);
  EXPECT_EQ(P::GetTotalEnemyKilled(), 0);
  EXPECT_EQ(P::GetUnlockGun(0), 0);
  EXPECT_EQ(P::GetUnlockCharacter(0), 0);
  EXPECT_EQ(P::GetSensitivity(), 0.0f);
  EXPECT_EQ(P::GetPlayerName(), "");
  EXPECT_EQ(P::GetLastChestOpen(), "0");
}

TEST_F(PlayerPrefsManagerTest, EachIntegerAccessorUsesItsOwnKey) {
  // Starts away from the 0 and -1 defaults and rises with each row. The first row sets 41, then
  // 42, and must read 42; a setter that added would leave 83.
  std::int32_t value = 41;
  for (const auto& pref : kIntPrefs) {
    // The string_view makes this compare text, not the addresses of two C strings.
    EXPECT_EQ(std::string_view(pref.constant), pref.key);
    pref.set(value);
    pref.set(++value);  // plain setters overwrite
    EXPECT_EQ(store->GetInt(pref.key, -1), value) << pref.key;
    EXPECT_EQ(pref.get(), value) << pref.key;
    EXPECT_EQ(store->Entries().size(), 1u) << pref.key << " wrote some other key too";
    // Emptying the store keeps the one-entry check valid for the next row.
    store->DeleteAll();
  }
}

TEST_F(PlayerPrefsManagerTest, AStoredMapOfNoCampaignReadsAsTheFirst) {
  const struct {
    std::int32_t stored, read;
  } cases[] = {{1, 1}, {2, 2}, {0, 1}, {3, 1}, {-2, 1}, {INT32_MAX, 1}, {INT32_MIN, 1}};
  for (const auto& c : cases) {
    P::SetSMap(c.stored);
    EXPECT_EQ(P::GetMap(), c.read) << c.stored;
    // Asked after GetMap, so it also shows that reading the corrected map leaves the stored value
    // as it was.
    EXPECT_EQ(P::GetStoredMap(), c.stored);
  }
}

TEST_F(PlayerPrefsManagerTest, TextAndFloatAccessorsUseTheirKeys) {
  EXPECT_EQ(std::string_view(P::PlayerNamePref), "PlayerName");
  EXPECT_EQ(std::string_view(P::LastChestOpenPref), "LastChestOpen");
  EXPECT_EQ(std::string_view(P::SensitivityPref), "Sensitivity");
  P::SetPlayerName("Ana");
  P::SetLastChestOpen("638448048000000000");
  P::SetSensitivity(1.25f);
  EXPECT_EQ(store->GetString("PlayerName", ""), "Ana");
  EXPECT_EQ(store->GetString("LastChestOpen", ""), "638448048000000000");
  // 1.25 is exact in binary floating point, so strict equality holds.
  EXPECT_EQ(store->GetFloat("Sensitivity", 0.0f), 1.25f);
  EXPECT_EQ(P::GetPlayerName(), "Ana");
  EXPECT_EQ(P::GetLastChestOpen(), "638448048000000000");
  EXPECT_EQ(P::GetSensitivity(), 1.25f);
}

TEST_F(PlayerPrefsManagerTest, AHandEditedNameReadsAsTheDialogWouldHaveTakenIt) {
  // Names are cut to 16 characters, not bytes: the last row keeps 16 three-byte characters, 48
  // bytes in all. Each invalid byte becomes U+FFFD (EF BF BD) and counts as one character, so
  // twenty stray 0x80 bytes give sixteen replacements.
  const struct {
    std::string stored, shown;
  } kNames[] = {
      {"Soldier", "Soldier"},
      {std::string(10 << 20, 'N'), std::string(16, 'N')},
      {"Zoë\xFF", "Zoë\xEF\xBF\xBD"},
      {std::string(20, '\x80'),
       [] {
         // The string fill constructor repeats a single char, and the replacement takes three
         // bytes, hence the loop.
         std::string s;
         for (int i = 0; i < 16; ++i) s += "\xEF\xBF\xBD";
         return s;
       }()},
      {"戦士戦士戦士戦士戦士戦士戦士戦士戦士", "戦士戦士戦士戦士戦士戦士戦士戦士"},
  };
  for (const auto& name : kNames) {
    // Writing past the setter leaves the raw text in the store, so the getter has to clean it by
    // itself.
    store->SetString(PlayerPrefsManager::PlayerNamePref, name.stored);
    EXPECT_EQ(PlayerPrefsManager::GetPlayerName(), name.shown) << name.shown;
    // The raw text is still stored at this point, so finding the shown form afterwards proves the
    // setter cleans too.
    PlayerPrefsManager::SetPlayerName(name.stored);
    EXPECT_EQ(store->GetString(PlayerPrefsManager::PlayerNamePref, ""), name.shown) << "stored as shown";
  }
}

TEST_F(PlayerPrefsManagerTest, CashAndKillsAccumulate) {
  EXPECT_EQ(std::string_view(P::CashPref), "Cash");
  EXPECT_EQ(std::string_view(P::TotalEnemyKilledPref), "TotalEnemyKilled");
  // Unlike the plain setters, SetCash adds to the balance.
  P::SetCash(50);
  EXPECT_EQ(store->GetInt("Cash", -1), 50) << "adding to an absent balance starts from 0";

  store->SetInt("Cash", 100);
  P::SetCash(50);
  P::SetCash(50);
  EXPECT_EQ(P::GetCash(), 200);

  store->SetInt("Cash", 100);
  P::DeductCash(300);
  EXPECT_EQ(store->GetInt("Cash", 0), -200) << "no clamping at zero";

  // Kills add up in the same way: 3 and then 4 make 7.
  P::SetTotalEnemyKilled(3);
  P::SetTotalEnemyKilled(4);
  EXPECT_EQ(store->GetInt("TotalEnemyKilled", 0), 7);
}

TEST_F(PlayerPrefsManagerTest, TotalsSaturateInsteadOfWrapping) {
  struct Case {
    std::int32_t start;
    void (*apply)(std::int32_t);
    std::int32_t amount;
    std::int32_t expected;
  };
  // Most rows pass a limit, some by just one: kMax - 10 plus 11 is kMax + 1 and stays at kMax.
  // Taking kMax from -1 lands exactly on kMin, so that row checks that the limit itself is
  // reachable.
  const Case cases[] = {
      {kMax - 10, P::SetCash, 11, kMax}, {kMax, P::SetCash, kMax, kMax},  {kMin + 5, P::DeductCash, 6, kMin},
      {0, P::DeductCash, kMin, kMax},  // negating INT32_MIN itself would overflow
      {-1, P::DeductCash, kMax, kMin},   {kMax, P::DeductCash, -1, kMax}, {kMin, P::SetCash, kMin, kMin},
  };
  for (const auto& c : cases) {
    store->SetInt("Cash", c.start);
    c.apply(c.amount);
    EXPECT_EQ(P::GetCash(), c.expected) << c.start << " with " << c.amount;
  }
  store->SetInt("TotalEnemyKilled", kMax - 1);
  P::SetTotalEnemyKilled(5);
  EXPECT_EQ(P::GetTotalEnemyKilled(), kMax);
}

TEST_F(PlayerPrefsManagerTest, UnlocksAreKeyedByPrefixAndIndex) {
  EXPECT_EQ(std::string_view(P::UnlockGunsPref), "UnlockGun");
  EXPECT_EQ(std::string_view(P::UnlockCharacterPref), "UnlockCharacter");
  EXPECT_EQ(P::GetUnlockGun(7), 0);
  P::SetUnlockGun(7, P::kYes);
  P::SetUnlockCharacter(3, P::kYes);
  // kNo is written as a 0 entry, not left out, so it counts among the three entries below.
  P::SetUnlockGun(17, P::kNo);
  EXPECT_EQ(store->GetInt("UnlockGun7", -1), 3);
  EXPECT_EQ(store->GetInt("UnlockCharacter3", -1), 3);
  EXPECT_EQ(store->GetInt("UnlockGun17", -1), 0);
  EXPECT_TRUE(P::IsYes(P::GetUnlockGun(7)));
  EXPECT_FALSE(P::IsYes(P::GetUnlockGun(1))) << "UnlockGun17 must not answer for gun 1";
  EXPECT_FALSE(P::IsYes(P::GetUnlockCharacter(7))) << "guns and characters are separate";
  // Reading the unset gun 1 and character 7 must not create entries.
  EXPECT_EQ(store->Entries().size(), 3u);
}

TEST_F(PlayerPrefsManagerTest, FlagsAreYesOnlyAtThree) {
  EXPECT_TRUE(P::IsYes(3));
  // Other nonzero values do not count as yes, so a flag must not be tested for mere truth.
  for (std::int32_t other : {0, 1, 2, -3, kMax}) EXPECT_FALSE(P::IsYes(other)) << other;
}

TEST_F(PlayerPrefsManagerTest, DeleteAllDataClearsEveryKeyInTheStore) {
  P::SetFirstRun(3);
  P::SetPlayerName("Ana");
  // Written around the accessors, to show that the wipe covers the whole store and not just the
  // manager's own keys.
  store->SetInt("WrittenByOtherCode", 1);
  P::DeleteAllData();
  EXPECT_EQ(P::GetFirstRun(), 0);
  EXPECT_EQ(P::GetPlayerName(), "");
  // Comes after the two reads, so it also shows that getters do not write their defaults back.
  EXPECT_TRUE(store->Entries().empty());
}

}  // namespace
