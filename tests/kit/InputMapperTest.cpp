/*
 * Feeds the input mapper from scripts, keys, the mouse and touch controls, and checks the actions
 * and axes it reports in each frame. A press is reported for one frame, a hold until its time is
 * up or it is released, and a press made between fixed steps waits for the next step. Key bindings
 * are read from JSON and refused with a message when a key, action, axis or number is unusable.
 * The tests set the input first and then run a frame, since the mapper's answers change with the
 * frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Time.h"
#include "kit/input/InputBindings.h"
#include "kit/input/InputMapper.h"
#include "kit/input/KeyboardMouseInput.h"
#include "kit/input/TouchButton.h"
#include "kit/input/TouchStick.h"
#include "tests/engine/CaseName.h"
#include "tests/engine/ContentFolder.h"
#include "tests/kit/PlayerFixture.h"

using namespace kit;
using engine::GameObject;

namespace {

// Records what a fixed step and an update see of the fire input in each frame.
class FireProbe : public engine::Component {
  ENGINE_TYPE(FireProbe, engine::Component)
 public:
  // The frame number of each sighting, so that the two lists can be compared frame by frame.
  std::vector<long long> fixedPresses, updatePresses;
  static void Describe(engine::TypeBuilder<FireProbe>&) {}

 protected:
  // Runs once per fixed step, so it may be called several times in one frame or not at all.
  void FixedUpdate() override {
    if (GetComponent<InputMapper>()->Pressed(InputAction::Fire))
      fixedPresses.push_back(engine::Time::frameCount());
  }
  void Update() override {
    if (GetComponent<InputMapper>()->Pressed(InputAction::Fire))
      updatePresses.push_back(engine::Time::frameCount());
  }
};

class InputMapperTest : public kittest::PlayerFixture {
 protected:
  InputMapperTest() {
    GameObject* root = GameObject::Create("Input");
    mapper_ = root->AddComponent<InputMapper>();
  }
  // How many of the next `frames` frames report the action pressed / held.
  std::pair<int, int> Count(InputAction action, int frames) {
    // Each frame runs before it is read, so input set just before the call shows in the first
    // frame counted. The mapper's yes or no adds one or zero.
    int pressed = 0, held = 0;
    for (int i = 0; i < frames; ++i) {
      Run(1);
      pressed += mapper_->Pressed(action);
      held += mapper_->Held(action);
    }
    return {pressed, held};
  }
  InputMapper* mapper_;
};

TEST_F(InputMapperTest, ActionNamesMatchWithoutCase) {
  EXPECT_EQ(ActionFromName("fire"), InputAction::Fire);
  EXPECT_EQ(ActionFromName("DPADUP"), InputAction::DpadUp);
  EXPECT_EQ(AxisFromName("horizontal"), InputAxis::Horizontal);
  // A name must match in full; the beginning of one gives an empty result.
  EXPECT_FALSE(ActionFromName("Fir"));
  EXPECT_EQ(Name(InputAction::ToggleView), "ToggleView");
}

TEST_F(InputMapperTest, AScriptedPressIsPressedAndHeldForExactlyOneFrame) {
  mapper_->scripted().Press(InputAction::Jump);
  EXPECT_EQ(Count(InputAction::Jump, 5), std::make_pair(1, 1));
}

TEST_F(InputMapperTest, AHoldIsPressedOnceAndHeldForItsDuration) {
  mapper_->scripted().Hold(InputAction::Sprint, 0.5);
  auto [pressed, held] = Count(InputAction::Sprint, 60);
  EXPECT_EQ(pressed, 1);
  // Half a second at 60 frames a second is 30 frames; one more or less allows for rounding of the
  // time.
  EXPECT_NEAR(held, 30, 1);
}

TEST_F(InputMapperTest, AHoldWithoutDurationLastsUntilReleased) {
  mapper_->scripted().Hold(InputAction::Fire);
  // Pressed marks only the first frame of the hold, while held is true in all 20.
  EXPECT_EQ(Count(InputAction::Fire, 20), std::make_pair(1, 20));
  mapper_->scripted().Release(InputAction::Fire);
  EXPECT_EQ(Count(InputAction::Fire, 5), std::make_pair(0, 0));
}

TEST_F(InputMapperTest, EveryReaderOfAFrameSeesTheSamePress) {
  auto* probe = mapper_->gameObject()->AddComponent<FireProbe>();
  // At 60 frames a second against 50 steps, 12 frames hold about 10 steps, so some frames have
  // none.
  for (int i = 0; i < 12; ++i) {  // frames with and without fixed steps
    mapper_->scripted().Press(InputAction::Fire);
    Run(1);
  }
  EXPECT_EQ(probe->updatePresses.size(), 12u);
  // A fixed step may report a press only in a frame whose update reported one too.
  for (long long frame : probe->fixedPresses)
    EXPECT_NE(std::find(probe->updatePresses.begin(), probe->updatePresses.end(), frame),
              probe->updatePresses.end());
}

// A one-frame press at every phase of the frames against the 50 Hz fixed
// steps: each is seen by exactly one fixed step, at any frame rate, since
// frames without a fixed step keep it for the next one.
TEST_F(InputMapperTest, AFixedStepSeesEachPressOnceAtAnyFrameRate) {
  auto* probe = mapper_->gameObject()->AddComponent<FireProbe>();
  // The pattern of steps repeats after 3 frames at 30 fps, 6 at 60 and 72 at 144. As many presses
  // as there are frames in a second therefore cover each phase.
  for (const float fps : {30.0f, 60.0f, 144.0f}) {
    int lost = 0, doubled = 0;
    // Presses 13 frames apart (13 shares no factor with the frames of a cycle
    // of steps at these rates) fall at every phase of the cycle in turn.
    const int phases = static_cast<int>(fps);
    for (int phase = 0; phase < phases; ++phase) {
      probe->fixedPresses.clear();
      mapper_->scripted().Press(InputAction::Fire);
      // Even at 144 fps 13 frames last 0.09 seconds, which is room for four steps. A press still
      // unseen after them is lost.
      for (int i = 0; i < 13; ++i) engine_.Tick(1.0f / fps);
      // No step saw the press; the next line counts the presses seen by more than one step.
      lost += probe->fixedPresses.empty();
      doubled += probe->fixedPresses.size() > 1;
    }
    EXPECT_EQ(lost, 0) << "presses no fixed step saw at " << fps << " fps, of " << phases;
    EXPECT_EQ(doubled, 0) << "presses seen twice at " << fps << " fps";
  }
}

TEST_F(InputMapperTest, MoveAxesAreHeldToOneAndLookTurnsAreExact) {
  // Beyond the range on purpose: 3 is cut to 1, while -0.5 below passes unchanged.
  mapper_->scripted().SetAxis(InputAxis::Vertical, 3);
  mapper_->scripted().SetAxis(InputAxis::Horizontal, -0.5f);
  mapper_->scripted().Look(90, -10);
  Run(1);
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::Vertical), 1);
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::Horizontal), -0.5f);
  EXPECT_EQ(mapper_->LookDegrees(), engine::Vec3(90, -10, 0));
  // The turn was used up by the first frame and is not repeated, whereas the axis keeps its value
  // until set anew.
  Run(1);
  EXPECT_EQ(mapper_->LookDegrees(), engine::Vec3());
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::Vertical), 1);
}

TEST_F(InputMapperTest, KeysDriveActionsAndAxesThroughTheBindingsFile) {
  auto* keys = mapper_->gameObject()->AddComponent<KeyboardMouseInput>();
  // Collects the errors met while loading, so a broken bindings file fails the test with its first
  // message.
  engine::LoadContext ctx("test", &engine_.assets());
  keys->bindings = engine_.assets().Load<InputBindings>("data/InputBindings.json", ctx);
  ASSERT_TRUE(ctx.Ok()) << ctx.Errors().front();
  keys->SetKey("W", true);
  keys->SetKey("A", true);
  keys->SetKey("Mouse0", true);
  // Mouse travel is scaled by the bindings: 30 and -10 come out as 3 and -1, a factor of 0.1.
  keys->MoveMouse(30, -10);
  Run(1);
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::Vertical), 1);
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::Horizontal), -1);
  EXPECT_TRUE(mapper_->Pressed(InputAction::Fire));
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::LookX), 3);
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::LookY), -1);
  keys->SetKey("Mouse0", false);
  keys->SetKey("Space", true);  // a tap between two frames is still a press
  keys->SetKey("Space", false);
  Run(1);
  EXPECT_FALSE(mapper_->Held(InputAction::Fire));
  EXPECT_TRUE(mapper_->Pressed(InputAction::Jump));
  // The travel belonged to the frame before. With no new movement the look axis falls back to
  // zero.
  EXPECT_EQ(mapper_->Axis(InputAxis::LookX), 0);
}

TEST_F(InputMapperTest, InvertedLookTurnsOnlyTheVerticalMouseTravelRound) {
  auto* keys = mapper_->gameObject()->AddComponent<KeyboardMouseInput>();
  // Built in code, so apart from the inversion its values are the defaults; 20 units of travel
  // give 2.
  auto bindings = std::make_shared<InputBindings>();
  bindings->invertLookY = true;
  keys->bindings = bindings;
  keys->MoveMouse(20, 10);
  Run(1);
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::LookX), 2);
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::LookY), -1);
}

TEST_F(InputMapperTest, BindingsWithUnknownNamesAreRefusedWithTheirKey) {
  engine::LoadContext ctx("bindings", nullptr);
  KeyBinding binding;
  // The three reads share one context, which gathers their errors in order, so each can be looked
  // up by its index.
  engine::FieldCodec<KeyBinding>::Read(binding, {{"key", "K"}, {"action", "Dance"}}, ctx);
  engine::FieldCodec<KeyBinding>::Read(binding, {{"key", "K"}, {"axis", "Sideways"}}, ctx);
  // A key with neither an action nor an axis has nothing to do and is refused as well.
  engine::FieldCodec<KeyBinding>::Read(binding, {{"key", "K"}}, ctx);
  ASSERT_EQ(ctx.Errors().size(), 3u);
  EXPECT_NE(ctx.Errors()[0].find("unknown action 'Dance'"), std::string::npos);
  EXPECT_NE(ctx.Errors()[1].find("unknown axis 'Sideways'"), std::string::npos);
}

// A bindings file a player edits by hand: each bad value is refused at load
// with what is wrong, and the shipped file's own values load.
struct BindingsCase {
  const char* name;
  const char* json;
  const char* says;  // empty: loads
};

// The bad names come close to good ones: a wrong case, a padded number, one function key too many.
// The huge numbers still fit a float, so only the range check can refuse them.
const BindingsCase kBindingsCases[] = {
    {"Shipped",
     R"({"bindings": [{"key": "Mouse0", "action": "Fire"}, {"key": "Alpha9", "axis": "Vertical", "value": -1},
                   {"key": "F12", "action": "Menu"}, {"key": "MouseWheelDown", "action": "NextWeapon"}]})",
     ""},
    {"UnknownKey", R"({"bindings": [{"key": "Jump", "action": "Jump"}]})", "unknown key 'Jump'"},
    {"LowerCaseKey", R"({"bindings": [{"key": "w", "action": "Fire"}]})", "unknown key 'w'"},
    {"PaddedNumber", R"({"bindings": [{"key": "F01", "action": "Fire"}]})", "unknown key 'F01'"},
    {"NoSuchFunctionKey", R"({"bindings": [{"key": "F13", "action": "Fire"}]})", "unknown key 'F13'"},
    {"HugeAxisValue", R"({"bindings": [{"key": "W", "axis": "Vertical", "value": 3e38}]})",
     "the axis value must be from -1 to 1"},
    {"NegativeLookScale", R"({"mouseLookScale": -0.1})",
     "InputBindings.mouseLookScale: must be from 0.001 to 10"},
    {"HugeLookScale", R"({"mouseLookScale": 1e38})", "must be from 0.001 to 10"},
};

class BindingsFileTest : public ::testing::TestWithParam<BindingsCase> {};

TEST_P(BindingsFileTest, RefusesWhatNoPlayerCouldUse) {
  enginetest::ContentFolder content;
  nlohmann::json record = nlohmann::json::parse(GetParam().json);
  // Added here so that the table's records can leave the type out.
  record["type"] = "InputBindings";
  content.Write("data/Bindings.json", record.dump());
  engine::AssetDatabase assets(content.Root());
  engine::LoadContext ctx("test", &assets);
  const auto bindings = assets.Load<kit::InputBindings>("data/Bindings.json", ctx);
  // A case that names no error must load, and the checks for a refusal are then skipped.
  if (*GetParam().says == '\0') {
    EXPECT_TRUE(bindings) << (ctx.Errors().empty() ? "" : ctx.Errors().front());
    return;
  }
  EXPECT_FALSE(bindings);
  // Stops the test here if there is no error, since the next line reads the first one.
  ASSERT_FALSE(ctx.Errors().empty());
  EXPECT_NE(ctx.Errors()[0].find(GetParam().says), std::string::npos) << ctx.Errors()[0];
}

INSTANTIATE_TEST_SUITE_P(Files, BindingsFileTest, ::testing::ValuesIn(kBindingsCases),
                         enginetest::CaseName());

TEST_F(InputMapperTest, TouchButtonsHoldTheirActionWhileTouched) {
  GameObject* hud = GameObject::Create("FireButton");
  // Switched off while the action name is set, so the button is enabled with the name already in
  // place.
  hud->SetActive(false);
  auto* fire = hud->AddComponent<TouchButton>();
  fire->action = "Fire";
  hud->SetActive(true);
  fire->PointerDown();
  EXPECT_EQ(Count(InputAction::Fire, 3), std::make_pair(1, 3));
  fire->PointerUp();
  EXPECT_EQ(Count(InputAction::Fire, 2), std::make_pair(0, 0));
  // A button that takes no input ignores the touch, so the action stays neither pressed nor held.
  fire->interactable = false;
  fire->PointerDown();
  EXPECT_EQ(Count(InputAction::Fire, 2), std::make_pair(0, 0));
}

TEST_F(InputMapperTest, TheMoveStickGivesAxesHeldToTheUnitCircle) {
  auto* stick = GameObject::Create("Stick")->AddComponent<TouchStick>();
  // 50 units give half the axis, so full deflection is at 100.
  stick->Drag(50, 0);
  Run(1);
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::Horizontal), 0.5f);
  // The drag is 500 long and is cut to length 1 with its direction kept, giving 0.6 and 0.8.
  // Limiting each axis by itself would give 1 and 1.
  stick->Drag(300, 400);
  Run(1);
  EXPECT_NEAR(mapper_->Axis(InputAxis::Horizontal), 0.6f, 1e-5);
  EXPECT_NEAR(mapper_->Axis(InputAxis::Vertical), 0.8f, 1e-5);
  // Letting go returns the stick to the middle, so the axis does not keep its last value.
  stick->PointerUp();
  Run(1);
  EXPECT_EQ(mapper_->Axis(InputAxis::Vertical), 0);
}

TEST_F(InputMapperTest, ADestroyedSourceDropsOut) {
  GameObject* hud = GameObject::Create("Jump");
  auto* jump = hud->AddComponent<TouchButton>();
  jump->action = "Jump";
  jump->PointerDown();
  Run(1);
  EXPECT_TRUE(mapper_->Held(InputAction::Jump));
  // Destroyed while still touched, with no PointerUp to end the hold; the mapper must drop the
  // button or the jump would stay held.
  GameObject::Destroy(hud);
  Run(2);
  EXPECT_FALSE(mapper_->Held(InputAction::Jump));
}

}  // namespace
