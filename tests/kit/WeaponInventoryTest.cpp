/*
 * Builds a player rig with a weapon inventory whose slots hold recording fakes, then checks which
 * slot is selected, which are owned and what the inventory asked of each weapon. Stored
 * preferences have to be set before Build(), because the starting weapon is chosen while the rig
 * comes alive. After that, switches are requested directly or through scripted input, and frames
 * are run to carry them past their midpoint and their end. The fakes note the inventory's state at
 * the moment they are called, which the tests could not observe afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/physics/CapsuleCollider.h"
#include "kit/inventory/WeaponSlot.h"
#include "tests/kit/PlayerFixture.h"

using namespace kit;
using engine::GameObject;

namespace {

// A weapon that records what the inventory does with it.
class FakeWeapon : public engine::Component, public WeaponSlot {
  ENGINE_TYPE(FakeWeapon, engine::Component)
 public:
  int inits = 0, pulls = 0, refills = 0;
  bool grenade = false;
  // Empty until InitializeWeapon() runs, so a weapon that was never initialized differs from one
  // initialized outside a switch.
  std::optional<bool> switchingAtInit;
  void InitializeWeapon() override {
    ++inits;
    // Read during the call, because the flag has changed again by the time a test looks.
    switchingAtInit = GetComponentInParentInventory()->switching;
  }
  void CancelWeaponPull(bool) override { ++pulls; }
  bool CheckForReload() override { return false; }
  void RefillAmmunition() override { ++refills; }
  bool IsGrenade() const override { return grenade; }
  // Relies on Build()'s layout: the slot object sits directly under the holder that carries the
  // inventory.
  WeaponInventory* GetComponentInParentInventory() {
    return gameObject()->parent()->GetComponent<WeaponInventory>();
  }
  static void Describe(engine::TypeBuilder<FakeWeapon>&) {}
};

constexpr int kSlots = 8;
constexpr int kKnife = 7;

// Empty hands, the six shop weapons and a knife under one weapon holder.
class WeaponInventoryTest : public kittest::PlayerFixture {
 protected:
  // `slots` weapon slots; `grenade`: the slot whose weapon is a grenade, or -1 for none.
  void Build(int slots = kSlots, int grenade = -1) {
    GameObject* rig = GameObject::Create("Rig");
    // Kept inactive while it is put together, so that the components start with the whole
    // hierarchy, the slots and the extra owned knife in place.
    rig->SetActive(false);
    mapper_ = rig->AddComponent<InputMapper>();
    rig->AddComponent<engine::CapsuleCollider>();
    body_ = rig->AddComponent<MovementController>();
    GameObject* holder = GameObject::Create("Weapons");
    holder->SetParent(rig);
    inventory_ = holder->AddComponent<WeaponInventory>();
    inventory_->extraOwnedSlots = {kKnife};
    for (int i = 0; i < slots; ++i) {
      GameObject* slot = GameObject::Create("Slot " + std::to_string(i));
      slot->SetParent(holder);
      // Slot 0 gets a null entry instead of being left out, which keeps weapons_[i] the weapon of
      // slot i. For the same reason a grenade slot must be 1 or higher.
      weapons_.push_back(i == 0 ? nullptr : slot->AddComponent<FakeWeapon>());
      if (i == grenade) weapons_.back()->grenade = true;
    }
    rig->SetActive(true);
    Run(1);
  }
  std::set<int> Owned() const {
    std::set<int> owned;
    for (int i = 0; i < kSlots; ++i)
      if (inventory_->IsOwned(i)) owned.insert(i);
    return owned;
  }
  // Expects a rig built with all kSlots slots, as it asks for the object of each one.
  int ActiveSlots() const {
    int active = 0;
    for (int i = 0; i < kSlots; ++i) active += inventory_->SlotObject(i)->activeSelf();
    return active;
  }

  // These point into the scene built by Build(), which owns the components; they are null before
  // it runs.
  InputMapper* mapper_ = nullptr;
  MovementController* body_ = nullptr;
  WeaponInventory* inventory_ = nullptr;
  std::vector<FakeWeapon*> weapons_;
};

// One stored selection and its outcome. The stored number counts shop weapons from 0 while slot 0
// is empty hands, so stored 3 means slot 4. No value means the key is absent.
struct StartCase {
  const char* name;
  std::optional<int> stored;
  int slot;
  std::set<int> owned;
  bool logged;
};

class StartingSlotTest : public WeaponInventoryTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartingSlotTest, StartsOnTheStoredWeaponOrTheFirstShopWeapon) {
  const StartCase& c = GetParam();
  // Written before Build(), which is when the inventory reads it.
  if (c.stored) engine::PlayerPrefs::SetInt("CurrentlySelectedGun", *c.stored);
  Build();
  EXPECT_EQ(inventory_->currentWeapon, c.slot);
  EXPECT_EQ(Owned(), c.owned);
  EXPECT_EQ(ActiveSlots(), 1);
  EXPECT_TRUE(inventory_->SlotObject(c.slot)->activeSelf());
  EXPECT_EQ(weapons_[c.slot]->inits, 1);
  EXPECT_EQ(weapons_[c.slot]->switchingAtInit, false);  // a first selection does not ready the weapon
  EXPECT_EQ(engine::Log::Contains("names no weapon; starting on the first shop weapon"), c.logged);
}

// Valid numbers run from 0 to 5; the cases sit on both ends and just outside them. The largest int
// is there because adding 1 for the slot would overflow, so the range has to be checked first.
// Slots 0, 1 and the knife are owned in each case, joined by the stored weapon, or by slot 2 when
// the start is slot 1.
INSTANTIATE_TEST_SUITE_P(Stored, StartingSlotTest,
                         ::testing::Values(StartCase{"Absent", std::nullopt, 1, {0, 1, 2, kKnife}, false},
                                           StartCase{"Carbine", 0, 1, {0, 1, 2, kKnife}, false},
                                           StartCase{"Shotgun", 3, 4, {0, 1, 4, kKnife}, false},
                                           StartCase{"LastShopWeapon", 5, 6, {0, 1, 6, kKnife}, false},
                                           StartCase{"OnePastTheShop", 6, 1, {0, 1, 2, kKnife}, true},
                                           StartCase{"Negative", -1, 1, {0, 1, 2, kKnife}, true},
                                           StartCase{"Huge", 2147483647, 1, {0, 1, 2, kKnife}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponInventoryTest, APlayerWithOnlyEmptyHandsStartsOnThem) {
  engine::PlayerPrefs::SetInt("CurrentlySelectedGun", 3);
  // Slot 0 alone exists, so neither the stored weapon's slot 4 nor the fallback slot 1 is there to
  // start on.
  Build(1);
  EXPECT_EQ(inventory_->currentWeapon, 0);
  EXPECT_TRUE(inventory_->IsOwned(0));
  EXPECT_TRUE(engine::Log::Contains("names no weapon"));
}

TEST_F(WeaponInventoryTest, SwitchingPutsTheOldWeaponAwayAndReadiesTheNewOne) {
  Build();
  EXPECT_FALSE(inventory_->SelectWeapon(3));  // not owned
  body_->hideWeapon = true;                   // the old weapon ran dry
  ASSERT_TRUE(inventory_->SelectWeapon(2));
  EXPECT_TRUE(inventory_->switching);
  EXPECT_EQ(weapons_[1]->pulls, 1);
  EXPECT_FALSE(inventory_->SelectWeapon(kKnife));  // one switch at a time
  // The swap happens halfway through switchTime; the extra 0.05 s puts the check safely past that
  // point but well before the end.
  RunSeconds(inventory_->switchTime * 0.5f + 0.05f);
  EXPECT_EQ(inventory_->currentWeapon, 2);
  EXPECT_FALSE(inventory_->SlotObject(1)->activeSelf());
  EXPECT_TRUE(inventory_->SlotObject(2)->activeSelf());
  EXPECT_EQ(weapons_[2]->inits, 1);
  // In contrast to the first selection at start-up, where the flag is false.
  EXPECT_EQ(weapons_[2]->switchingAtInit, true);
  EXPECT_FALSE(body_->hideWeapon);
  EXPECT_TRUE(inventory_->switching);
  RunSeconds(inventory_->switchTime * 0.5f);
  EXPECT_FALSE(inventory_->switching);
  EXPECT_EQ(inventory_->CurrentSlot(), weapons_[2]);
}

TEST_F(WeaponInventoryTest, TheWeaponInputsCycleThroughOwnedWeaponsSkippingEmptyHands) {
  Build();
  std::vector<int> visited;
  for (int i = 0; i < 3; ++i) {
    mapper_->scripted().Press(InputAction::NextWeapon);
    // Waits out the full switch, because a request during a running one is refused.
    RunSeconds(inventory_->switchTime + 0.1f);
    visited.push_back(inventory_->currentWeapon);
  }
  // Slots 1, 2 and 7 are owned besides empty hands: from 1 the input goes to 2, then 7, then wraps
  // past 0 to 1. Going back from 1 wraps to 7.
  EXPECT_EQ(visited, (std::vector<int>{2, kKnife, 1}));
  mapper_->scripted().Press(InputAction::PreviousWeapon);
  RunSeconds(inventory_->switchTime + 0.1f);
  EXPECT_EQ(inventory_->currentWeapon, kKnife);
}

TEST_F(WeaponInventoryTest, GiveAllOwnsEverySlotAndFillsEveryWeapon) {
  Build();
  inventory_->GiveAllWeaponsAndAmmo();
  EXPECT_EQ(Owned().size(), static_cast<size_t>(kSlots));
  // Starts at 1 because slot 0 has no weapon to refill.
  for (int i = 1; i < kSlots; ++i) EXPECT_EQ(weapons_[i]->refills, 1);
}

TEST_F(WeaponInventoryTest, AnOffhandGrenadeComesOutAndGoesBackAfterTheThrow) {
  Build(kSlots, 5);
  EXPECT_EQ(inventory_->grenadeWeapon, 5) << "the slot whose weapon is a grenade";
  mapper_->scripted().Press(InputAction::Grenade);
  Run(2);
  EXPECT_FALSE(inventory_->offhandThrowActive);  // no grenade owned yet
  inventory_->GiveAllWeaponsAndAmmo();
  mapper_->scripted().Press(InputAction::Grenade);
  Run(2);
  EXPECT_TRUE(inventory_->offhandThrowActive);
  EXPECT_TRUE(inventory_->pullGrenadeState);
  EXPECT_TRUE(inventory_->displayingGrenade);
  RunSeconds(inventory_->switchTime + 0.1f);
  EXPECT_EQ(inventory_->currentWeapon, 5);
  // The fake cannot throw, so the test sets the flag in its place. The inventory then ends the
  // throw in the next frame and switches back to slot 1, held before the grenade.
  inventory_->grenadeThrownState = true;  // the grenade weapon reports its throw
  Run(1);
  EXPECT_FALSE(inventory_->offhandThrowActive);
  EXPECT_FALSE(inventory_->displayingGrenade);
  RunSeconds(inventory_->switchTime + 0.1f);
  EXPECT_EQ(inventory_->currentWeapon, 1);
}

}  // namespace
