// A purchase, a new name, the energy top-up, a window size and a swap of two
// keys each write two keys. When the
// profile cannot take them (a full disk), neither key changes, on disk or in
// the game, and the screens show what the profile still holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/ui/InputField.h"
#include "game/menus/DisplaySettings.h"
#include "game/menus/EnergyBar.h"
#include "game/menus/GearSelection.h"
#include "game/menus/KeyBindingSettings.h"
#include "game/menus/NameManager.h"
#include "game/profile/DateTicks.h"
#include "tests/menus/MenuFixture.h"
#include "tests/profile/ProfileFiles.h"

using P = PlayerPrefsManager;

namespace {

class SavingFailsTest : public menustest::MenuFixture {
 protected:
  SavingFailsTest() : file_(engine::PreferenceStore::Open(Path())) {
    engine::PlayerPrefs::Install(file_.get());
    Splash::WriteFirstRunDefaults(100);
    P::SetTutorials(P::kYes);
  }
  ~SavingFailsTest() override { engine::PlayerPrefs::Install(store_.get()); }

  std::string Path() const { return (dir_ / "profile.db").string(); }
  // From now on the profile file refuses every write of `key`, as a disk that gives out.
  void RefuseWritesOf(const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    const std::string trigger = "CREATE TRIGGER refused BEFORE INSERT ON prefs WHEN NEW.key = '" + key +
                                "' BEGIN SELECT RAISE(ABORT, 'the disk gave out'); END;";
    ASSERT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  // What a later run would read.
  std::unique_ptr<engine::PreferenceStore> Reopen() {
    engine::PlayerPrefs::Install(store_.get());
    file_.reset();
    return engine::PreferenceStore::Open(Path());
  }

  profiletest::ScratchDir dir_;
  std::unique_ptr<engine::PreferenceStore> file_;
};

TEST_F(SavingFailsTest, APurchaseKeepsTheCashWhenTheItemCannotBeStored) {
  P::SetCash(400);  // 500, the Striker SMG's price
  P::SetNext(3);
  OpenMenus();
  auto* shop = Screen<GearSelection>("Canvas/WeaponSelection");
  shop->SelectCharacterByIndex(2);
  {
    profiletest::FileSizeLimit diskFull(0);
    shop->BuyCharacter();
  }
  EXPECT_EQ(P::GetCash(), 500);
  EXPECT_EQ(P::GetUnlockGun(2), 0);
  EXPECT_TRUE(Active("Canvas/WeaponSelection/Lock"));
  EXPECT_TRUE(Active("Canvas/WeaponSelection/Buy"));
  EXPECT_EQ(TextAt("Canvas/WeaponSelection/TopBar/Cash"), "500");
  EXPECT_TRUE(engine::Log::Contains("could not be stored"));

  shop->BuyCharacter();  // room on the disk again
  EXPECT_EQ(TextAt("Canvas/WeaponSelection/TopBar/Cash"), "0");
  auto later = Reopen();
  EXPECT_EQ(later->GetInt("Cash", -1), 0);
  EXPECT_EQ(later->GetInt("UnlockGun2", 0), 3);
}

// The ownership key goes in first and the cash second; when only the cash
// write fails, the item must not be kept for nothing.
TEST_F(SavingFailsTest, APurchaseWhoseSecondWriteFailsStoresNeitherKey) {
  P::SetCash(400);  // 500, the Striker SMG's price
  P::SetNext(3);
  OpenMenus();
  auto* shop = Screen<GearSelection>("Canvas/WeaponSelection");
  shop->SelectCharacterByIndex(2);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER no_cash BEFORE INSERT ON prefs WHEN NEW.key = 'Cash' "
                         "BEGIN SELECT RAISE(ABORT, 'the disk gave out'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  shop->BuyCharacter();
  EXPECT_EQ(P::GetCash(), 500);
  EXPECT_EQ(P::GetUnlockGun(2), 0);
  EXPECT_TRUE(Active("Canvas/WeaponSelection/Lock"));
  auto later = Reopen();
  EXPECT_EQ(later->GetInt("Cash", -1), 500);
  EXPECT_EQ(later->GetInt("UnlockGun2", 0), 0);
}

TEST_F(SavingFailsTest, ANameThatCannotBeStoredLeavesTheOldNameAndItsFlag) {
  P::SetIsPlayerNameSet(0);
  OpenMenus();
  RunSeconds(2.1f);
  Screen<engine::InputField>("Canvas/NameDialog/Input")->SetText("Ana");
  {
    profiletest::FileSizeLimit diskFull(0);
    Screen<NameManager>("Canvas/NameDialog")->SetName();
  }
  EXPECT_EQ(P::GetPlayerName(), "Soldier");
  EXPECT_EQ(P::GetIsPlayerNameSet(), 0);
  EXPECT_EQ(TextAt("Canvas/MainMenu/Panel/TopBar/Name"), "Soldier");
  auto later = Reopen();
  EXPECT_EQ(later->GetString("PlayerName", ""), "Soldier");
  EXPECT_EQ(later->GetInt("IsPlayerNameSet", -1), 0);
}

TEST_F(SavingFailsTest, ATopUpThatCannotBeStoredLeavesEnergyAndStampAsTheyWere) {
  P::SetEnergy(3);
  P::SetLastChestOpen("0");
  auto* timer = engine::GameObject::Create("Timer")->AddComponent<EnergyBar>();
  {
    profiletest::FileSizeLimit diskFull(0);
    timer->CalculateHoursAfterPlayerReturn(DateTicks::NowLocal());
  }
  EXPECT_EQ(P::GetEnergy(), 3);
  EXPECT_EQ(P::GetLastChestOpen(), "0");
  auto later = Reopen();
  EXPECT_EQ(later->GetInt("Energy", -1), 3);
  EXPECT_EQ(later->GetString("LastChestOpen", ""), "0");
}

TEST_F(SavingFailsTest, AWindowSizeWhoseHeightCannotBeStoredStoresNeitherSide) {
  OpenMenus();
  engine_.platform().resolutions = {{1280, 720}, {1024, 576}};
  RefuseWritesOf("WindowHeight");
  Screen<DisplaySettings>("Canvas/Settings")->PreviousResolution();
  auto later = Reopen();
  EXPECT_FALSE(later->HasKey("WindowWidth"));
  EXPECT_FALSE(later->HasKey("WindowHeight"));
  EXPECT_TRUE(engine::Log::Contains("the window size could not be stored"));
}

TEST_F(SavingFailsTest, ASwapOfTwoKeysWhoseSecondCannotBeStoredStoresNeither) {
  OpenMenus();
  auto* controls = Screen<KeyBindingSettings>("Canvas/Controls");
  RefuseWritesOf("KeyBindingGrenade");
  controls->Listen(*Screen<KeyBindingRow>("Canvas/Controls/Fire"));
  controls->Bind("G");  // the grenade's own key
  auto later = Reopen();
  EXPECT_FALSE(later->HasKey("KeyBindingFire"));
  EXPECT_FALSE(later->HasKey("KeyBindingGrenade"));
  EXPECT_TRUE(engine::Log::Contains("the swapped keys could not be stored"));
}

}  // namespace
