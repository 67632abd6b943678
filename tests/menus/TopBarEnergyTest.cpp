/*
 * Tests the energy timer, which turns the time since a stored stamp into energy, and the top bar
 * that displays the profile. The top-up calculation is called directly with a chosen time, so its
 * table does not depend on the clock. The other tests let the timer run in the scene, where it
 * reads the stamp itself. One timer is shared by the whole run, so tests that need a new one must
 * destroy the old one first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/EnergyBar.h"
#include "game/menus/TopBarScript.h"
#include "game/profile/DateTicks.h"
#include "tests/engine/CaseName.h"
#include "tests/menus/MenuFixture.h"

using P = PlayerPrefsManager;

namespace {

constexpr std::uint64_t kHour = DateTicks::kTicksPerSecond * 3600;
constexpr std::uint64_t kStamp = 638'000'000'000'000'000;  // a day in 2022

struct TopUpCase {
  const char* name;
  std::int64_t minutesAway;  // negative: the stamp lies in the future
  int storedEnergy;
  int energyAfter;
  bool stamped;
};

class EnergyTopUpTest : public menustest::MenuFixture, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(EnergyTopUpTest, TopsUpByWholeHoursAndStampsOnlyWhenItWrites) {
  const TopUpCase& c = GetParam();
  P::SetEnergy(c.storedEnergy);
  P::SetLastChestOpen(DateTicks::ToString(kStamp));
  // No frame is run in this test, so the stamp is given to the timer directly as well as to the
  // profile.
  auto* timer = engine::GameObject::Create("Timer")->AddComponent<EnergyBar>();
  timer->lastChestOpen = kStamp;
  // The sum is done with signed numbers so that negative minutes can move the time back: -600
  // minutes lands ten hours before the stamp.
  const auto now = static_cast<std::uint64_t>(static_cast<std::int64_t>(kStamp) +
                                              c.minutesAway * static_cast<std::int64_t>(kHour / 60));
  timer->CalculateHoursAfterPlayerReturn(now);
  EXPECT_EQ(P::GetEnergy(), c.energyAfter);
  EXPECT_EQ(P::GetLastChestOpen(), DateTicks::ToString(c.stamped ? now : kStamp));
}

// Part hours are dropped: 659 minutes count as 10 hours, and 4 + 10 is capped at 10. From 11 hours
// the bar is filled outright, even from -50. A full bar is still stamped after three hours, and
// the largest int must not overflow when hours are added.
const TopUpCase kTopUpCases[] = {
    {"FiftyNineMinutes_NothingWritten", 59, 10, 10, false},
    {"OneHour_AddsOne", 60, 5, 6, true},
    {"ThreeHoursOnFull_StaysFull", 180, 10, 10, true},
    {"TenHoursFiftyNine_AddsTenCapped", 659, 4, 10, true},
    {"TenHours_AddsTen", 600, 0, 10, true},
    {"ElevenHours_FillsWhateverItHeld", 660, -50, 10, true},
    {"HugeStoredEnergy_Capped", 120, 2147483647, 10, true},
    {"ClockBehindTheStamp_NothingWritten", -600, 3, 3, false},
};
INSTANTIATE_TEST_SUITE_P(Times, EnergyTopUpTest, ::testing::ValuesIn(kTopUpCases), enginetest::CaseName());

class TopBarEnergyTest : public menustest::MenuFixture {};

TEST_F(TopBarEnergyTest, AStampThatIsNotANumberReadsAsLongAgoAndIsRewritten) {
  for (const char* bad : {"yesterday", "", "-5", "99999999999999999999999"}) {
    P::SetEnergy(3);
    P::SetLastChestOpen(bad);
    engine::GameObject* o = engine::GameObject::Create("Timer");
    o->AddComponent<EnergyBar>();
    Run(1);
    EXPECT_EQ(P::GetEnergy(), 10) << bad;
    auto stamp = DateTicks::Parse(P::GetLastChestOpen());
    ASSERT_TRUE(stamp) << bad;
    // Zero whole hours between now and the new stamp means that it was written just now.
    EXPECT_LE(EnergyBar::HoursBetween(DateTicks::NowLocal(), *stamp), 0) << bad;
    // The timer is removed and a frame run, so that the next bad stamp meets a new timer.
    engine::GameObject::Destroy(o);
    Run(1);
  }
}

TEST_F(TopBarEnergyTest, OneTimerPerRunSurvivesSceneLoadsAndLaterCopiesGo) {
  OpenMenus();
  EnergyBar* first = EnergyBar::instance();
  ASSERT_NE(first, nullptr);
  // Zero is a stamp from long ago, so a second timer doing its own top-up would be bound to
  // replace it.
  P::SetLastChestOpen("0");  // a second top-up would rewrite this
  OpenMenus();
  Run(1);
  EXPECT_EQ(EnergyBar::instance(), first);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<EnergyBar>().size(), 1u);
  EXPECT_EQ(P::GetLastChestOpen(), "0");
}

TEST_F(TopBarEnergyTest, TheBarShowsTheProfileAsItIsAndTheEnergyFull) {
  P::SetPlayerName("");
  // 100 - 300 = -200: the balance may go negative, and the bar shows it with its sign.
  P::DeductCash(300);
  P::SetEnergy(4);
  OpenMenus();
  EXPECT_EQ(TextAt("Canvas/MainMenu/Panel/TopBar/Name"), "");
  EXPECT_EQ(TextAt("Canvas/MainMenu/Panel/TopBar/Cash"), "-200");
  EXPECT_EQ(P::GetEnergy(), 10);
  EXPECT_FLOAT_EQ(Screen<engine::Image>("Canvas/MainMenu/Panel/TopBar/Energy/Fill")->fillAmount(), 1.0f);
  EXPECT_FALSE(Active("Canvas/MainMenu/Panel/TopBar/Energy/Timer"));
  EXPECT_FALSE(Screen<engine::Button>("Canvas/MainMenu/Panel/TopBar/Energy")->interactable);
}

}  // namespace
