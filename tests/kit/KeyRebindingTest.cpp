// The player's chosen keys in place of the designed ones: each stored choice
// replaces the key of its action's first binding, and the keyboard takes them
// when enabled and when told.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/store/PlayerPrefs.h"
#include "kit/input/InputMapper.h"
#include "kit/input/KeyRebinding.h"
#include "kit/input/KeyboardMouseInput.h"
#include "tests/kit/PlayerFixture.h"

using namespace kit;

namespace {

// Crouch on C and LeftControl, Fire on Mouse0, forward on W.
std::shared_ptr<const InputBindings> Designed() {
  auto b = std::make_shared<InputBindings>();
  // The order is part of the test: the expected key lists follow it, and index 1 is read as Fire's
  // binding. Crouch comes twice, C before LeftControl, so a stored choice for it has a first
  // binding to replace and a later one to leave alone.
  b->bindings = {{"C", InputAction::Crouch, std::nullopt, 1},
                 {"Mouse0", InputAction::Fire, std::nullopt, 1},
                 {"LeftControl", InputAction::Crouch, std::nullopt, 1},
                 {"W", std::nullopt, InputAxis::Vertical, 1}};
  return b;
}

struct StoredKeyCase {
  const char* name;
  // Null when the case stores nothing; `stored` is then ignored.
  const char* profileKey;
  const char* stored;
  std::vector<std::string> keys;  // the keys of the four bindings in use
};

class KeyRebindingTest : public kittest::PlayerFixture,
                         public ::testing::WithParamInterface<StoredKeyCase> {};

TEST_P(KeyRebindingTest, AStoredKeyReplacesTheKeyOfItsActionsFirstBindingOnly) {
  const StoredKeyCase& c = GetParam();
  if (c.profileKey) engine::PlayerPrefs::SetString(c.profileKey, c.stored);
  const auto designed = Designed();
  const auto active = KeyRebinding::Apply(designed);
  std::vector<std::string> keys;
  for (const KeyBinding& b : active->bindings) keys.push_back(b.key);
  EXPECT_EQ(keys, c.keys);
  // The FireOnG case gives this check its force: there index 1 holds G in the active bindings
  // while the designed ones must still hold Mouse0.
  EXPECT_EQ(designed->bindings[1].key, "Mouse0") << "the designed record itself is never changed";
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores. Jump has no binding in the designed set, so its case also shows that a stored key
// adds none.
INSTANTIATE_TEST_SUITE_P(
    Profiles, KeyRebindingTest,
    ::testing::Values(
        StoredKeyCase{"NothingStored", nullptr, "", {"C", "Mouse0", "LeftControl", "W"}},
        StoredKeyCase{"FireOnG", "KeyBindingFire", "G", {"C", "G", "LeftControl", "W"}},
        StoredKeyCase{"CrouchsFirstKeyOnly", "KeyBindingCrouch", "X", {"X", "Mouse0", "LeftControl", "W"}},
        StoredKeyCase{"NoKeyNameIsNotUsed", "KeyBindingFire", "Banana", {"C", "Mouse0", "LeftControl", "W"}},
        StoredKeyCase{
            "AnActionNoKeyDrivesStaysSo", "KeyBindingJump", "J", {"C", "Mouse0", "LeftControl", "W"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyRebindingNames, TheProfileKeyIsKeyBindingAndTheActionsName) {
  EXPECT_EQ(KeyRebinding::ProfileKey(InputAction::Fire), "KeyBindingFire");
  EXPECT_EQ(KeyRebinding::ProfileKey(InputAction::PreviousWeapon), "KeyBindingPreviousWeapon");
}

class KeyboardRebindingTest : public kittest::PlayerFixture {
 protected:
  KeyboardRebindingTest() {
    engine::GameObject* root = engine::GameObject::Create("Input");
    mapper_ = root->AddComponent<InputMapper>();
    keys_ = root->AddComponent<KeyboardMouseInput>();
    keys_->bindings = Designed();
  }
  // Taps the key down and up before a single frame runs, so a tap that starts and ends between two
  // frames must still count as pressed. The key is up again on return, which keeps one call from
  // affecting the next.
  bool FiresOn(const std::string& key) {
    keys_->SetKey(key, true);
    keys_->SetKey(key, false);
    Run(1);
    return mapper_->Pressed(InputAction::Fire);
  }
  InputMapper* mapper_;
  KeyboardMouseInput* keys_;
};

TEST_F(KeyboardRebindingTest, TheKeyboardTakesAChosenKeyWhenTold) {
  EXPECT_TRUE(FiresOn("Mouse0"));
  engine::PlayerPrefs::SetString("KeyBindingFire", "G");
  EXPECT_TRUE(FiresOn("Mouse0")) << "not before it is told";
  keys_->ApplyKeySettings();
  EXPECT_TRUE(FiresOn("G"));
  EXPECT_FALSE(FiresOn("Mouse0"));
}

TEST_F(KeyboardRebindingTest, AKeyHeldAcrossARebindingIsLetGo) {
  keys_->SetKey("Mouse0", true);
  Run(1);
  // Without a hold proven here, the final check would pass even if Fire had never started.
  ASSERT_TRUE(mapper_->Held(InputAction::Fire));
  engine::PlayerPrefs::SetString("KeyBindingFire", "G");
  // Mouse0 is still down and its release is never sent. From here on it drives no action, so the
  // rebinding itself has to end the hold.
  keys_->ApplyKeySettings();
  Run(1);
  EXPECT_FALSE(mapper_->Held(InputAction::Fire));
}

}  // namespace
