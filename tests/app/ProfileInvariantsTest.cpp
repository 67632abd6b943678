/*
 * Holds a profile to its rules across two calls to Check on the same ProfileInvariants object. The
 * first call sees a good store and sets the baseline, then keys are changed and the second call
 * judges them. The object remembers earlier values, so the rules about lost guns and falling
 * levels need both calls on one object.
 */
#include <gtest/gtest.h>

#include "app/ProfileInvariants.h"

namespace {

// A profile as the first start leaves it: level 1 open, the first gun owned.
std::unique_ptr<engine::PreferenceStore> FirstRunProfile() {
  auto store = engine::PreferenceStore::Open(std::string(engine::PreferenceStore::kMemoryPath));
  store->SetInt("FirstRun2", 3);
  store->SetInt("Cash", 100);
  store->SetInt("LevelsOfStory_One", 1);
  store->SetInt("UnlockGun0", 3);
  return store;
}

TEST(ProfileInvariantsTest, AFirstRunProfileAndFairProgressHold) {
  auto store = FirstRunProfile();
  ProfileInvariants invariants;
  EXPECT_EQ(invariants.Check(*store), "");
  // Spending down to 0 and jumping from level 1 to 12 are both fair: cash may reach 0, and levels
  // may skip ahead within 1..13.
  store->SetInt("Cash", 0);
  store->SetInt("LevelsOfStory_One", 12);
  store->SetInt("UnlockCharacter2", 3);
  EXPECT_EQ(invariants.Check(*store), "");
}

struct Breach {
  const char* name;
  const char* key;
  int value;  // written after a first check passed; -99 deletes the key
  const char* message;
};
void PrintTo(const Breach& b, std::ostream* out) { *out << b.name; }

class ProfileBreachTest : public ::testing::TestWithParam<Breach> {};

TEST_P(ProfileBreachTest, IsNamed) {
  auto store = FirstRunProfile();
  // Starting at 4 lets the row that writes 3 stay inside 1..13, so it can break only the rule
  // against going down.
  store->SetInt("LevelsOfStory_One", 4);
  ProfileInvariants invariants;
  ASSERT_EQ(invariants.Check(*store), "");
  if (GetParam().value == -99)
    store->DeleteKey(GetParam().key);
  else
    store->SetInt(GetParam().key, GetParam().value);
  // The streamed Check runs only after a failure, so a passing case calls Check exactly twice.
  EXPECT_NE(invariants.Check(*store).find(GetParam().message), std::string::npos) << invariants.Check(*store);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileBreachTest,
    ::testing::Values(Breach{"NegativeCash", "Cash", -1, "\"Cash\" is -1"},
                      Breach{"NoLevelOpen", "LevelsOfStory_One", 0, "outside 1..13"},
                      Breach{"PastTheLastLevel", "LevelsOfStory_One", 14, "outside 1..13"},
                      Breach{"LevelsGoDown", "LevelsOfStory_One", 3, "went down from 4 to 3"},
                      Breach{"OwnedGunLost", "UnlockGun0", 0, "\"UnlockGun0\" was owned and is lost"},
                      Breach{"OwnedGunGone", "UnlockGun0", -99, "\"UnlockGun0\" was owned and is lost"},
                      Breach{"FirstRunFlagGone", "FirstRun2", -99, "first-run flag"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
