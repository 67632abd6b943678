/*
 * Checks how an Animator component plays a small rifle controller, using ticks of fixed length so
 * that the expected times can be worked out by hand. The fixture writes the controller and a gun
 * template to a content folder; a test then creates its own Engine over that folder, and Gun()
 * loads the template and returns the Animator of a fresh copy. Triggers set on it take effect in
 * the next Tick, while Play and enabling act at once. The last test needs no Animator: it loads
 * templates with bad controllers and reads the errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorTypes.h"
#include "tests/engine/ContentFolder.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Fire can be entered only from Idle and returns there by itself, while Reload can be entered from
// any state and has no way back. The lengths differ, so the same tick gives a different normalized
// time in each state.
constexpr const char* kRifle = R"({
  "name": "Rifle",
  "default": "Idle",
  "states": [
    { "name": "Idle", "length": 1.0, "loop": true },
    { "name": "Fire", "length": 0.5, "onEnd": "Idle" },
    { "name": "Reload", "length": 2.0 }
  ],
  "transitions": [
    { "from": "Idle", "trigger": "Fire", "to": "Fire" },
    { "from": "Any", "trigger": "Reload", "to": "Reload" }
  ]
})";

// The speed of 2 doubles the expected times below until a test changes it.
constexpr const char* kGun = R"({"objects": [{"name": "Gun",
  "components": [{"type": "Animator", "controller": "animators/Rifle.json", "speed": 2}]}]})";

// An engine over a content folder holding the rifle controller and a gun template using it.
class AnimatorComponentTest : public EngineFixture {
 protected:
  AnimatorComponentTest() {
    // The template names the type "Animator", so the types must be registered before one is
    // loaded.
    RegisterAnimatorTypes();
    folder_.Write("animators/Rifle.json", kRifle);
    folder_.Write("templates/Gun.json", kGun);
  }

  // Builds a gun in `content`; null (with a test failure) if the template does not load.
  Animator* Gun(Engine& content) {
    LoadContext ctx("test", &content.assets());
    auto gun = content.assets().Load<Template>("templates/Gun.json", ctx);
    // The first error is read only when there is one, since front() on an empty list is undefined.
    EXPECT_TRUE(gun) << (ctx.Ok() ? "" : ctx.Errors().front());
    return gun ? gun->Instantiate()->GetComponent<Animator>() : nullptr;
  }
  // Lists triggers in the order they were set, whether or not they caused a transition.
  static std::vector<std::string> LoggedTriggers(const Animator& animator) {
    std::vector<std::string> names;
    for (const auto& record : animator.TriggerLog()) names.push_back(record.name);
    return names;
  }

  ContentFolder folder_;
};

}  // namespace

TEST_F(AnimatorComponentTest, TriggersAndStateTimeFollowGameTime) {
  Engine content({folder_.Root(), 7});
  Animator* animator = Gun(content);
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->isInitialized());
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  content.Tick(0.1f);
  EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.2f, 1e-5) << "speed 2 over a 1 s state";

  animator->SetTrigger("Fire");
  content.Tick(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Fire");
  // The trigger is taken at the start of the tick and the whole tick then counts for Fire: 0.1 s
  // at speed 2 over 0.5 s is 0.4.
  EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.4f, 1e-5);

  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 5; ++i) content.Tick(0.1f);
  EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.4f, 1e-5) << "paused game, paused animation";
  // The state is Fire here, so only the transition from "Any" can lead to Reload.
  animator->SetTrigger("Reload");
  animator->SetTrigger("Unused");
  content.Tick(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Reload") << "triggers still switch states while paused";
  // Can be compared exactly: a state starts at zero and a paused tick adds nothing.
  EXPECT_EQ(animator->GetCurrentStateNormalizedTime(), 0.0f);

  Time::SetTimeScale(1.0f);
  animator->speed = 0.5f;
  content.Tick(0.2f);
  // 0.2 s at speed 0.5 is 0.1 s, over Reload's 2 s.
  EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.05f, 1e-5);
  EXPECT_EQ(LoggedTriggers(*animator), (std::vector<std::string>{"Fire", "Reload", "Unused"}));
  // No transition uses this trigger up, so it stays set.
  EXPECT_TRUE(animator->IsTriggerSet("Unused"));
}

TEST_F(AnimatorComponentTest, DisablingDropsTheStateAndReEnablingStartsOver) {
  Engine content({folder_.Root(), 7});
  Animator* animator = Gun(content);
  ASSERT_NE(animator, nullptr);
  animator->SetTrigger("Fire");
  content.Tick(0.1f);
  animator->SetEnabled(false);
  EXPECT_FALSE(animator->isInitialized());
  // Goes into the log, as the last check shows, but is not kept for when the component is enabled
  // again.
  animator->SetTrigger("Reload");
  content.Tick(0.1f);

  animator->SetEnabled(true);
  // Checked before the next tick: enabling alone puts the animator back in its default state.
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FALSE(animator->IsTriggerSet("Reload")) << "a trigger set while disabled does not carry over";
  content.Tick(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.2f, 1e-5);
  EXPECT_EQ(LoggedTriggers(*animator), (std::vector<std::string>{"Fire", "Reload"}));
}

TEST_F(AnimatorComponentTest, OperationsByNameAndControllerChanges) {
  Engine content({folder_.Root(), 7});
  Animator* animator = Gun(content);
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->Call("Play", std::string("Reload")));
  EXPECT_EQ(animator->CurrentStateName(), "Reload");
  // A failed Play logs the reason and leaves the current state alone.
  EXPECT_FALSE(animator->Play("Sprint"));
  EXPECT_TRUE(Log::Contains("Animator on 'Gun': cannot play 'Sprint': the controller has no such state"));
  EXPECT_EQ(animator->CurrentStateName(), "Reload");

  animator->Call("SetTrigger", std::string("Fire"));
  EXPECT_TRUE(animator->IsTriggerSet("Fire"));
  animator->Call("ResetTrigger", std::string("Fire"));
  EXPECT_FALSE(animator->IsTriggerSet("Fire"));

  // Taking the controller away also ends the initialised state; a tick and a Play after that must
  // do no harm beyond a logged refusal.
  animator->SetController(nullptr);
  EXPECT_FALSE(animator->isInitialized());
  EXPECT_EQ(animator->CurrentStateName(), "");
  content.Tick(0.1f);
  EXPECT_FALSE(animator->Play("Idle"));
  EXPECT_TRUE(Log::Contains("cannot play 'Idle': not initialised"));
}

TEST_F(AnimatorComponentTest, ABadControllerIsALoadErrorNamingTheField) {
  // Valid JSON, so it gets past the parser and is refused for its empty list of states.
  folder_.Write("animators/Broken.json", R"({"default": "Idle", "states": []})");
  folder_.Write("animators/Garbled.json", "{ not json");
  const struct {
    const char* controller;
    const char* message;
  } cases[] = {
      {"animators/Missing.json", "animators/Missing.json: cannot be read"},
      {"animators/Broken.json", "animators/Broken.json: states: expected a non-empty array"},
      {"animators/Garbled.json", "animators/Garbled.json: not valid JSON"},
  };
  Engine content({folder_.Root(), 7});
  for (const auto& c : cases) {
    // The distance from the start of the array is the index, giving Bad0, Bad1 and Bad2. A path of
    // its own for each case keeps one load from affecting the next.
    const std::string path = "templates/Bad" + std::to_string(&c - cases) + ".json";
    folder_.Write(path,
                  R"({"objects": [{"name": "Gun", "components": [{"type": "Animator", "controller": ")" +
                      std::string(c.controller) + R"("}]}]})");
    LoadContext ctx("test", &content.assets());
    EXPECT_EQ(content.assets().Load<Template>(path, ctx), nullptr) << c.controller;
    ASSERT_FALSE(ctx.Errors().empty()) << c.controller;
    // The error has to name both the place, object and field, and the cause in the controller
    // file, which the next check looks for in the same line.
    EXPECT_NE(ctx.Errors().front().find("object 'Gun': Animator.controller: "), std::string::npos)
        << ctx.Errors().front();
    EXPECT_NE(ctx.Errors().front().find(c.message), std::string::npos) << ctx.Errors().front();
  }
}
