/*
 * Checks the weapon and character shops from opening to purchase, selection and the loading of a
 * campaign, along with their timed walk-throughs. Each test fills the profile, opens a shop
 * through a helper and then calls the screen's own methods, reading the result from the scene's
 * objects and the profile. Browsing changes only the index on show; buying changes cash and
 * ownership, and selecting stores the choice. Cash starts at 100 and SetCash adds to it, so the
 * amounts passed are what is missing from a price. Timed parts depend on frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "game/menus/CharacterSelection.h"
#include "game/menus/GearSelection.h"
#include "game/menus/SceneLoadProgress.h"
#include "game/weapons/WeaponBehavior.h"
#include "kit/platform/OrbitCamera.h"
#include "tests/engine/CaseName.h"
#include "tests/menus/MenuFixture.h"

using P = PlayerPrefsManager;

namespace {

constexpr const char* kWeapons = "Canvas/WeaponSelection";
constexpr const char* kCharacters = "Canvas/CharacterSelection";

class ShopScreenTest : public menustest::MenuFixture {
 protected:
  // Goes in the way the game does: a stored 3 makes the menu scene open on weapon selection. The
  // value is used up by the load, so it is written on each call, and the returned pointer belongs
  // to the scene just loaded.
  GearSelection* OpenWeapons() {
    P::SetNext(3);
    OpenMenus();
    return Screen<GearSelection>(kWeapons);
  }
  // The main panel is hidden by hand as the menu's own navigation would leave it, and activating
  // the shop makes it read the profile. Character data must be stored before this call.
  CharacterSelection* OpenCharacters() {
    OpenMenus();
    At("Canvas/MainMenu/Panel")->SetActive(false);
    At(kCharacters)->SetActive(true);
    return Screen<CharacterSelection>(kCharacters);
  }
  // Gives the filled share of the bar, from 0 to 1. The path must lead to an object with an Image.
  float Bar(const std::string& path) { return Screen<engine::Image>(path)->fillAmount(); }
};

TEST_F(ShopScreenTest, WeaponSelectionOpensOnTheOwnedPistol) {
  GearSelection* shop = OpenWeapons();
  // The stored selection is still 0 after the first run, yet the shop opens on 1, so the opening
  // index follows ownership here and not that stored value.
  EXPECT_EQ(shop->currentIndex, 1);
  EXPECT_TRUE(Active(std::string(kWeapons) + "/Showcase/Models/Pistol"));
  EXPECT_FALSE(Active(std::string(kWeapons) + "/Showcase/Models/Carbine"));
  EXPECT_TRUE(Active(std::string(kWeapons) + "/Select"));
  EXPECT_FALSE(Active(std::string(kWeapons) + "/PriceTag"));
  EXPECT_FALSE(Active(std::string(kWeapons) + "/Buy"));
  // The price text is filled in even while its tag is hidden for an owned weapon.
  EXPECT_EQ(TextAt(std::string(kWeapons) + "/PriceTag/Price"), "200");
  EXPECT_FLOAT_EQ(Bar(std::string(kWeapons) + "/Stats/Damage"), 0.5f);
  ASSERT_TRUE(shop->cam);
  EXPECT_EQ(shop->cam->GetComponent<kit::OrbitCamera>()->target.Get(),
            At(std::string(kWeapons) + "/Showcase/ViewPoint"));
}

TEST_F(ShopScreenTest, SteppingPastEitherEndKeepsTheIndexButStillClicksAndMakesAFreshCamera) {
  GearSelection* shop = OpenWeapons();
  shop->SelectCharacterByIndex(5);
  engine::GameObject* before = shop->cam.Get();
  shop->NextCharacter();
  EXPECT_EQ(shop->currentIndex, 5);
  // The index stays at 5, but the camera is rebuilt all the same. The old pointer is only
  // compared, never used.
  EXPECT_NE(shop->cam.Get(), before);
  EXPECT_TRUE(Active(std::string(kWeapons) + "/Showcase/Models/Longshot"));
  shop->SelectCharacterByIndex(0);
  shop->PreviousCharacter();
  EXPECT_EQ(shop->currentIndex, 0);
  // Replaced cameras disappear with the frame, so one has to pass before they are counted.
  Run(1);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<kit::OrbitCamera>().size(), 1u);  // the old ones are gone
}

TEST_F(ShopScreenTest, WeaponStatBarsFollowTheTableAndLaterWeaponsKeepThem) {
  // The designer's bars per weapon: damage, accuracy, ammo.
  constexpr float kDesigned[6][3] = {{0.7f, 0.7f, 0.5f}, {0.5f, 0.65f, 0.5f}, {0.65f, 0.7f, 0.7f},
                                     {0.8f, 0.5f, 0.7f}, {0.65f, 0.7f, 1.0f}, {1.0f, 0.8f, 0.3f}};
  GearSelection* shop = OpenWeapons();
  for (int i = 0; i < 6; ++i) {
    shop->SelectCharacterByIndex(i);
    EXPECT_FLOAT_EQ(Bar(std::string(kWeapons) + "/Stats/Damage"), kDesigned[i][0]) << i;
    EXPECT_FLOAT_EQ(Bar(std::string(kWeapons) + "/Stats/Accuracy"), kDesigned[i][1]) << i;
    EXPECT_FLOAT_EQ(Bar(std::string(kWeapons) + "/Stats/Ammo"), kDesigned[i][2]) << i;
    // The expected price comes from the shop's own data, so a new price there needs no change
    // here, unlike the bars above.
    EXPECT_EQ(TextAt(std::string(kWeapons) + "/PriceTag/Price"),
              std::to_string(shop->gameData->gunPrice[size_t(i)]));
  }
  shop->SelectCharacterByIndex(9);  // no such weapon: the last one shows, with its price
  EXPECT_EQ(shop->currentIndex, 5);
  EXPECT_EQ(TextAt(std::string(kWeapons) + "/PriceTag/Price"), "2000");
  // The index was pulled back from 9 to 5, so the price asked is 2000; with 100 in hand the
  // purchase is refused and nothing is taken.
  shop->BuyCharacter();
  EXPECT_EQ(P::GetCash(), 100);
}

// Fire Rate and Range show each gun's own seconds between shots and reach,
// against the quickest (the Striker SMG, 0.07 s) and farthest (the
// Longshot, 200) of the shop.
TEST_F(ShopScreenTest, FireRateAndRangeBarsShowEachGunsOwnNumbers) {
  constexpr float kSecondsPerShot[6] = {0.1f, 0.2f, 0.07f, 0.8f, 0.09f, 1.2f};
  constexpr float kRange[6] = {100, 100, 100, 60, 100, 200};
  GearSelection* shop = OpenWeapons();
  for (int i = 0; i < 6; ++i) {
    shop->SelectCharacterByIndex(i);
    // A shorter pause makes a longer bar: 0.07 / 0.07 fills it for the Striker SMG, 0.07 / 0.1
    // gives 0.7 for the Carbine. Range grows with the reach, so the Breacher's 60 / 200 gives 0.3.
    // A quicker or farther gun would change the scale of all bars.
    EXPECT_FLOAT_EQ(Bar(std::string(kWeapons) + "/Stats/FireRate"), 0.07f / kSecondsPerShot[i]) << i;
    EXPECT_FLOAT_EQ(Bar(std::string(kWeapons) + "/Stats/Range"), kRange[i] / 200) << i;
  }
  Run(1);
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<WeaponBehavior>().empty());  // the copies read are gone
}

TEST_F(ShopScreenTest, BuyingNeedsTheWholePriceAndDoesNotSelect) {
  GearSelection* shop = OpenWeapons();
  shop->SelectCharacterByIndex(2);
  // One short of the price of 500, so the refusal is tested right at the edge; adding 1 below
  // makes the exact price, which must be enough.
  P::SetCash(399);  // 499
  shop->BuyCharacter();
  EXPECT_TRUE(Active(std::string(kWeapons) + "/NeedCash"));
  EXPECT_EQ(engine_.platform().vibrations, 1);
  EXPECT_EQ(P::GetCash(), 499);
  EXPECT_EQ(P::GetUnlockGun(2), 0);
  P::SetCash(1);
  shop->BuyCharacter();
  EXPECT_EQ(P::GetCash(), 0);
  EXPECT_EQ(P::GetUnlockGun(2), 3);
  EXPECT_EQ(TextAt(std::string(kWeapons) + "/TopBar/Cash"), "0");
  EXPECT_TRUE(Active(std::string(kWeapons) + "/Select"));
  // Ownership and selection are separate: the new gun has index 2, but the stored choice stays 0
  // until Select is used.
  EXPECT_EQ(P::GetCurrentlySelectedGun(), 0);
}

TEST_F(ShopScreenTest, SelectingStoresTheWeaponBeforeTheCampaignLoads) {
  GearSelection* shop = OpenWeapons();
  shop->SelectCharacter();
  EXPECT_EQ(P::GetCurrentlySelectedGun(), 1);
  ASSERT_TRUE(shop->ao);
  EXPECT_TRUE(Active(std::string(kWeapons) + "/Loading"));
  std::string lastShown;
  // The limit of ten frames ends the loop even if the load never finishes, and the scene check
  // below then fails instead of the test hanging.
  for (int frame = 0; frame < 10 && engine_.ActiveScene().name() == "Menus"; ++frame) {
    // The text is read before the frame runs, so lastShown keeps the last percentage seen while
    // the menus were still active.
    lastShown = TextAt(std::string(kWeapons) + "/Loading/Percent");
    Run(1);
  }
  // Activation is never held back: the engine switches in the frame the load reaches 0.9.
  EXPECT_EQ(lastShown, "60%");
  EXPECT_EQ(engine_.ActiveScene().name(), "StoryOne_Levels");
}

struct PercentCase {
  const char* name;
  float progress;
  const char* text;
};

class LoadingPercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(LoadingPercentTest, TheWholePercentWithItsSignAndNoSpace) {
  EXPECT_EQ(menus::PercentText(GetParam().progress), GetParam().text);
}

// The fraction is cut off, so 0.999 stays at 99% and only a full 1 reads 100%. As a float 0.45 is
// slightly under 0.45, and cutting the exact product would give 44, so a change to the arithmetic
// has to keep this case at 45%.
const PercentCase kPercentCases[] = {
    {"Start", 0, "0%"},      {"Quarter", 0.45f, "45%"},  {"JustBelowWhole", 0.999f, "99%"},
    {"Loaded", 0.9f, "90%"}, {"ShownAsDone", 1, "100%"},
};
INSTANTIATE_TEST_SUITE_P(Progress, LoadingPercentTest, ::testing::ValuesIn(kPercentCases),
                         enginetest::CaseName());

TEST_F(ShopScreenTest, MapTwoLoadsTheSecondCampaignWithThePlayerOnTheStoredWeapon) {
  GearSelection* shop = OpenWeapons();
  P::SetSMap(2);
  // Without a level for the chosen campaign its scene would send the player back to the menus, and
  // there would be no weapon to look at.
  P::SetCurrentLevelOfStoryTwo(1);  // as level selection leaves it
  shop->SelectCharacter();          // the Pistol, on show first
  for (int frame = 0; frame < 30 && engine_.ActiveScene().name() == "Menus"; ++frame) Run(1);
  ASSERT_EQ(engine_.ActiveScene().name(), "StoryTwo_Levels");
  Run(2);
  // Paths now start in the campaign scene, as At searches whichever scene is active. The Carbine,
  // weapon 0, must be off, which shows that the stored 1 was used.
  EXPECT_TRUE(Active("Player/MainCamera/WeaponPivot/Weapons/Pistol"));
  EXPECT_FALSE(Active("Player/MainCamera/WeaponPivot/Weapons/Carbine"));
}

TEST_F(ShopScreenTest, AStoredMapOfNoCampaignPlaysTheFirstWhoseSceneSendsThePlayerBackToLevelSelection) {
  for (const int stored : {0, 3, -1, 2147483647}) {
    // Each pass ends in a newly loaded menu scene, so the shop has to be fetched again; the
    // pointer from the pass before belongs to a scene that is gone.
    GearSelection* shop = OpenWeapons();
    P::SetSMap(stored);
    shop->SelectCharacterByIndex(0);
    shop->SelectCharacter();
    EXPECT_EQ(P::GetCurrentlySelectedGun(), 0) << stored;
    ASSERT_TRUE(shop->ao) << stored << ": Select did nothing";
    for (int frame = 0; frame < 30 && engine_.ActiveScene().name() == "Menus"; ++frame) Run(1);
    EXPECT_EQ(engine_.ActiveScene().name(), "StoryOne_Levels") << stored;
    // The first campaign's scene opens before it finds no level for the stored number, and these
    // two frames give it time to return to the menus.
    Run(2);
    EXPECT_EQ(engine_.ActiveScene().name(), "Menus") << stored;
    EXPECT_TRUE(engine::Log::Contains("campaign " + std::to_string(stored) + " has no level")) << stored;
    EXPECT_TRUE(Active("Canvas/LevelSelection")) << stored;
  }
}

TEST_F(ShopScreenTest, TheWeaponWalkThroughShowsEachWeaponForOneAndAHalfSeconds) {
  GearSelection* shop = OpenWeapons();
  auto* back = Screen<engine::Button>(std::string(kWeapons) + "/Back");
  // Set beforehand so that the false after the start can only come from the walk-through.
  back->interactable = true;
  auto* lockedBefore = Screen<engine::Button>(std::string(kWeapons) + "/FreeCash");
  lockedBefore->interactable = false;  // on show but locked: it works after the walk-through too
  shop->ForTurorial();
  EXPECT_FALSE(back->interactable);
  EXPECT_TRUE(Active(std::string(kWeapons) + "/TutorialGuide"));
  // After 4.6 s three weapons have had their 1.5 s each, so the fourth, index 3, is on show.
  RunSeconds(1.5f * 3 + 0.1f);
  EXPECT_EQ(shop->currentIndex, 3);
  // Six weapons take 9 s. This stops at 8.9 s with the guide still up, and the next 0.2 s passes
  // the end, after which the shop stands at index 0.
  RunSeconds(1.5f * 3 - 0.2f);
  EXPECT_TRUE(Active(std::string(kWeapons) + "/TutorialGuide"));
  RunSeconds(0.2f);
  EXPECT_FALSE(Active(std::string(kWeapons) + "/TutorialGuide"));
  EXPECT_EQ(shop->currentIndex, 0);
  EXPECT_TRUE(back->interactable);
  EXPECT_TRUE(lockedBefore->interactable);
  EXPECT_TRUE(Screen<engine::Button>(std::string(kWeapons) + "/Buy")->interactable);
}

TEST_F(ShopScreenTest, CharacterSelectionOpensOnTheStoredCharacterWithItsStats) {
  CharacterSelection* shop = OpenCharacters();
  EXPECT_EQ(shop->currentIndex, 0);
  EXPECT_TRUE(Active(std::string(kCharacters) + "/Names/Recruit"));
  EXPECT_FALSE(Active(std::string(kCharacters) + "/Names/Ranger"));
  EXPECT_FLOAT_EQ(Bar(std::string(kCharacters) + "/Stats/Accuracy"), 0.5f);
  EXPECT_FLOAT_EQ(Bar(std::string(kCharacters) + "/Stats/Health"), 0.6f);
  EXPECT_FLOAT_EQ(Bar(std::string(kCharacters) + "/Stats/Damage"), 0.55f);
  EXPECT_FLOAT_EQ(Bar(std::string(kCharacters) + "/Stats/Armor"), 0.6f);
  // Index 3 is shown first so that its bars are known to be in place when 4, which has none of its
  // own, leaves them alone. The price still changes, to 2500.
  shop->SelectCharacterByIndex(3);
  shop->SelectCharacterByIndex(4);  // beyond the table: the Veteran's bars stay
  EXPECT_FLOAT_EQ(Bar(std::string(kCharacters) + "/Stats/Health"), 1.0f);
  EXPECT_EQ(TextAt(std::string(kCharacters) + "/PriceTag/Price"), "2500");
  At(kCharacters)->SetActive(false);
  // activeSelf is needed here: with the whole screen off, Active would be false even if the label
  // had been left on.
  EXPECT_FALSE(At(std::string(kCharacters) + "/Names/Commander")->activeSelf());
}

// Stored or passed indices outside the showcase: the nearest model shows, with a
// log line, and stepping from there never overflows.
struct OutOfRangeIndex {
  const char* name;
  std::int32_t index;
  int shown;
  const char* label;
};

// The extremes of the 32-bit range are included because adding or subtracting 1 there would
// overflow if the index were not limited before stepping.
const OutOfRangeIndex kOutOfRange[] = {
    {"IntMax", std::numeric_limits<std::int32_t>::max(), 4, "Commander"},
    {"IntMin", std::numeric_limits<std::int32_t>::min(), 0, "Recruit"},
    {"PastTheLast", 99, 4, "Commander"},
    {"Negative", -1, 0, "Recruit"},
};

class OutOfRangeIndexTest : public ShopScreenTest, public ::testing::WithParamInterface<OutOfRangeIndex> {};

TEST_P(OutOfRangeIndexTest, StoredOrPassedShowsTheNearestCharacter) {
  P::SetCurrentlySelectedCharacter(GetParam().index);
  CharacterSelection* shop = OpenCharacters();
  EXPECT_EQ(shop->currentIndex, GetParam().shown);
  EXPECT_TRUE(Active(std::string(kCharacters) + "/Names/" + GetParam().label));
  EXPECT_TRUE(engine::Log::Contains("is not on show here (0 to 4)"));
  // At the upper end this pair does not cancel out: Next stays at 4 and Previous goes to 3. At the
  // lower end it goes to 1 and back to 0. The call after it passes the same bad index directly,
  // which must lead to the nearest end again.
  shop->NextCharacter();
  shop->PreviousCharacter();
  shop->SelectCharacterByIndex(GetParam().index);
  EXPECT_EQ(shop->currentIndex, GetParam().shown);
  EXPECT_TRUE(Active(std::string(kCharacters) + "/Names/" + GetParam().label));
  // The two buttons exclude each other, so exactly one shows whether or not the character is
  // owned.
  EXPECT_NE(Active(std::string(kCharacters) + "/Buy"), Active(std::string(kCharacters) + "/Select"));
}

INSTANTIATE_TEST_SUITE_P(Indices, OutOfRangeIndexTest, ::testing::ValuesIn(kOutOfRange),
                         enginetest::CaseName());

TEST_F(ShopScreenTest, TheCommanderWaitsForLevelTenOfCampaignOne) {
  // The Commander is made owned first, so that only the level can be what holds the selection
  // back.
  P::SetUnlockCharacter(4, 3);
  P::SetCurrentLevelOfStoryOne(9);
  CharacterSelection* shop = OpenCharacters();
  shop->SelectCharacterByIndex(4);
  shop->SelectCharacter();
  EXPECT_EQ(TextAt("Canvas/InfoDialoge/Panel/Message"), CharacterSelection::kCommanderMessage);
  EXPECT_EQ(P::GetCurrentlySelectedCharacter(), 0);
  EXPECT_TRUE(Active(kCharacters));
  // The level is read when Select is pressed, so the open shop accepts 10 without being reopened.
  // 9 was refused, which makes 10 the first level that passes.
  P::SetCurrentLevelOfStoryOne(10);
  shop->SelectCharacter();
  EXPECT_EQ(P::GetCurrentlySelectedCharacter(), 4);
  EXPECT_FALSE(Active(kCharacters));
  EXPECT_TRUE(Active("Canvas/MainMenu/Panel"));
}

TEST_F(ShopScreenTest, BuyingACharacterWithTheExactPriceLeavesNothingAndShowsSelect) {
  CharacterSelection* shop = OpenCharacters();
  shop->NextCharacter();
  EXPECT_TRUE(Active(std::string(kCharacters) + "/Buy"));
  // 100 + 300 is exactly the price of character 1, so a comparison that asked for more than the
  // price would fail here.
  P::SetCash(300);
  shop->BuyCharacter();
  EXPECT_EQ(P::GetCash(), 0);
  EXPECT_EQ(P::GetUnlockCharacter(1), 3);
  EXPECT_TRUE(Active(std::string(kCharacters) + "/Select"));
  EXPECT_FALSE(Active(std::string(kCharacters) + "/Lock"));
}

TEST_F(ShopScreenTest, TheCharacterWalkThroughTakesSevenAndAHalfSecondsAndGreetsByName) {
  P::SetPlayerName("Ana");
  CharacterSelection* shop = OpenCharacters();
  shop->ForTurorial();
  // Five characters at 1.5 s each make 7.5 s. The greeting is read at 3 s, the guide is still up
  // at 7.4 s and gone at 7.6 s, which pins the end from both sides.
  RunSeconds(3);
  EXPECT_EQ(TextAt(std::string(kCharacters) + "/TutorialGuide/Text"),
            "Hello Ana ! Here you can Select your Character.");
  RunSeconds(4.4f);
  EXPECT_TRUE(Active(std::string(kCharacters) + "/TutorialGuide"));
  RunSeconds(0.2f);
  EXPECT_FALSE(Active(std::string(kCharacters) + "/TutorialGuide"));
  EXPECT_EQ(shop->currentIndex, 0);
}

}  // namespace
