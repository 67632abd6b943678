/*
 * Loads animator controllers from JSON text and steps a state machine through them, checking
 * parsed data, load errors and playback. Load writes the text into a content folder and reads it
 * back through the asset database; Rifle does this for the shared controller, and the fixture
 * gives each test its own machine built on it. Tests request changes with SetTrigger or Play and
 * then call Update, because a trigger has no effect until the next Update. Times are chosen so
 * that each expected normalised time can be worked out from a state's length and speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/LoadContext.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorStateMachine.h"
#include "tests/engine/ContentFolder.h"

using engine::AnimatorController;
using engine::AnimatorStateMachine;

namespace {

// Draw names Idle in onEnd before Idle is listed, so forward references are covered too.
constexpr const char* kRifle = R"({
  "name": "Rifle",
  "default": "Idle",
  "states": [
    { "name": "Draw", "length": 0.5, "onEnd": "Idle" },
    { "name": "Idle", "length": 1.0, "loop": true },
    { "name": "Fire", "length": 0.5, "onEnd": "Idle" },
    { "name": "Reload", "length": 2.0, "speed": 2.0, "onEnd": "Idle" },
    { "name": "Dead", "length": 1.0 }
  ],
  "transitions": [
    { "from": "Idle", "trigger": "Fire", "to": "Fire" },
    { "from": "Idle", "trigger": "Reload", "to": "Reload" },
    { "from": "Any", "trigger": "Die", "to": "Dead" }
  ]
})";

// A controller file loaded as content loads it; the controller, or the first error.
struct Loaded {
  // Null when the load failed, so tests check it before using it.
  std::shared_ptr<const AnimatorController> controller;
  // Empty when the load context holds no errors.
  std::string error;
};
// The folder and the database are locals and are gone when this returns, so the controller has to
// stay usable without them.
Loaded Load(const std::string& json) {
  enginetest::ContentFolder folder;
  folder.Write("animators/Test.json", json);
  engine::AssetDatabase assets(folder.Root());
  engine::LoadContext ctx("animators/Test.json", &assets);
  auto controller = AnimatorController::LoadAsset(assets, "animators/Test.json", ctx);
  // The first error is read only when there is one, since front() on an empty container is
  // undefined.
  return {controller, ctx.Ok() ? std::string() : ctx.Errors().front()};
}

// Uses EXPECT because a fatal gtest assertion cannot appear in a function that returns a value. If
// the load fails, the error is reported and the caller gets null.
std::shared_ptr<const AnimatorController> Rifle() {
  Loaded loaded = Load(kRifle);
  EXPECT_TRUE(loaded.controller) << loaded.error;
  return loaded.controller;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so every test begins in Idle at time 0 with
  // no trigger set.
  AnimatorStateMachine animator{Rifle()};
};

}  // namespace

// States and transitions keep their listing order, which is why fixed indices can be used here.
// The size checks are fatal so that a short list stops the test before it is indexed.
TEST(AnimatorController, ParsesStatesTransitionsAndDefaults) {
  const auto rifle = Rifle();
  EXPECT_EQ(rifle->Name(), "Rifle");
  ASSERT_EQ(rifle->States().size(), 5u);
  EXPECT_EQ(rifle->DefaultState(), rifle->FindState("Idle"));
  const AnimatorController::State& draw = rifle->States()[0];
  EXPECT_EQ(draw.onEnd, rifle->FindState("Idle"));
  EXPECT_FALSE(draw.loop);
  // Draw gives neither speed nor loop, so these two checks pin the defaults.
  EXPECT_EQ(draw.speed, 1.0f);
  EXPECT_TRUE(rifle->States()[1].loop);
  EXPECT_EQ(rifle->States()[3].speed, 2.0f);
  EXPECT_EQ(rifle->States()[4].onEnd, AnimatorController::kNoState);
  ASSERT_EQ(rifle->Transitions().size(), 3u);
  EXPECT_EQ(rifle->Transitions()[0].from, rifle->FindState("Idle"));
  EXPECT_EQ(rifle->Transitions()[0].to, rifle->FindState("Fire"));
  // "Any" in a from field is no state of its own; it becomes the kAnyState marker.
  EXPECT_EQ(rifle->Transitions()[2].from, AnimatorController::kAnyState);
  EXPECT_EQ(rifle->FindState("Nope"), AnimatorController::kNoState);
}

// Each text is loaded separately and must give no controller. The expected message is searched for
// as a substring of the first error, so the error may carry extra text such as a path.
TEST(AnimatorController, RejectsBadDataNamingTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  // "Any" works only as a transition's from: as a state name it is reserved, and as a to or onEnd
  // target it is unknown. A length of 1e300 fits a double but not a float, so it gets the same
  // message as a quoted number. In the "Reolad" case transition 0 is valid, which shows that the
  // index in the message is the faulty entry's.
  const std::vector<Case> cases = {
      {"{", "not valid JSON"},
      {"[]", "controller: expected a JSON object"},
      {R"({"default": "A"})", "states: expected a non-empty array"},
      {R"({"default": "A", "states": []})", "states: expected a non-empty array"},
      {R"({"default": "A", "states": [3]})", "states[0]: expected an object"},
      {R"({"default": "A", "states": [{"length": 1}]})", "states[0].name: missing"},
      {R"({"default": "A", "states": [{"name": "", "length": 1}]})",
       "states[0].name: expected a non-empty string"},
      {R"({"default": "A", "states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})",
       "states[1].name: duplicate state 'A'"},
      {R"({"default": "Any", "states": [{"name": "Any", "length": 1}]})",
       "states[0].name: 'Any' is reserved"},
      {R"({"default": "A", "states": [{"name": "A"}]})", "states[0].length: missing"},
      {R"({"default": "A", "states": [{"name": "A", "length": 0}]})",
       "states[0].length: must be greater than 0"},
      {R"({"default": "A", "states": [{"name": "A", "length": "1"}]})",
       "states[0].length: expected a finite number"},
      {R"({"default": "A", "states": [{"name": "A", "length": 1e300}]})",
       "states[0].length: expected a finite number"},
      {R"({"default": "A", "states": [{"name": "A", "length": 1, "loop": 1}]})",
       "states[0].loop: expected true or false"},
      {R"({"default": "A", "states": [{"name": "A", "length": 1, "speed": -1}]})",
       "states[0].speed: must not be negative"},
      {R"({"states": [{"name": "A", "length": 1}]})", "default: missing"},
      {R"({"default": "B", "states": [{"name": "A", "length": 1}]})", "default: unknown state 'B'"},
      {R"({"default": "A", "states": [{"name": "A", "length": 1, "onEnd": "B"}]})",
       "states[0].onEnd: unknown state 'B'"},
      {R"({"default": "A", "states": [{"name": "A", "length": 1, "onEnd": "Any"}]})",
       "states[0].onEnd: unknown state 'Any'"},
      {R"({"default": "A", "states": [{"name": "A", "length": 1}], "transitions": {}})",
       "transitions: expected an array"},
      {R"({"default": "A", "states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "A"}]})",
       "transitions[0].trigger: missing"},
      {R"({"default": "A", "states": [{"name": "A", "length": 1}],
           "transitions": [{"from": "A", "trigger": "t", "to": "A"}, {"from": "Reolad", "trigger": "t", "to": "A"}]})",
       "transitions[1].from: unknown state 'Reolad'"},
      {R"({"default": "A", "states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "trigger": "t", "to": "Any"}]})",
       "transitions[0].to: unknown state 'Any'"},
      {R"({"name": 5, "default": "A", "states": [{"name": "A", "length": 1}]})", "name: expected a string"},
  };
  for (const Case& c : cases) {
    const Loaded result = Load(c.json);
    EXPECT_FALSE(result.controller) << c.json;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.json << "\n  gave: " << result.error;
  }
}

// A missing file and a path that climbs out of the folder both give null and an error that
// contains the path as requested.
TEST(AnimatorController, AFileOutsideTheContentFolderOrMissingIsNamed) {
  enginetest::ContentFolder folder;
  engine::AssetDatabase assets(folder.Root());
  for (const char* path : {"animators/None.json", "../outside.json"}) {
    engine::LoadContext ctx(path, &assets);
    EXPECT_FALSE(AnimatorController::LoadAsset(assets, path, ctx)) << path;
    ASSERT_FALSE(ctx.Ok()) << path;
    EXPECT_NE(ctx.Errors().front().find(path), std::string::npos) << ctx.Errors().front();
  }
}

TEST_F(AnimatorTest, TriggerSwitchesAtTheStartOfTheUpdate) {
  EXPECT_TRUE(animator.IsInitialized());
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  animator.SetTrigger("Fire");
  EXPECT_EQ(animator.CurrentStateName(), "Idle") << "nothing happens before Update";
  animator.Update(0.1f);
  EXPECT_EQ(animator.CurrentStateName(), "Fire");
  // Fire lasts 0.5 s, so 0.1 s gives 0.2. Had Idle used up the step first, this would be 0.
  EXPECT_NEAR(animator.NormalizedTime(), 0.2f, 1e-6f) << "the whole dt is spent in the new state";
  EXPECT_FALSE(animator.IsTriggerSet("Fire")) << "the transition consumed it";
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
  animator.SetTrigger("Reload");
  animator.Update(0.1f);
  ASSERT_EQ(animator.CurrentStateName(), "Reload");
  animator.SetTrigger("Fire");
  animator.Update(0.1f);
  EXPECT_EQ(animator.CurrentStateName(), "Reload") << "Reload has no Fire transition";
  EXPECT_TRUE(animator.IsTriggerSet("Fire"));

  // Reload runs at speed 2, so 0.2 s of updates has covered 0.4 s of its 2 s. This step adds 1.7 s
  // and reaches 2.1 s, which ends it. The machine then rests in Idle although Fire is pending,
  // because triggers are looked at only at the start of an update.
  animator.Update(0.85f);
  ASSERT_EQ(animator.CurrentStateName(), "Idle");
  animator.Update(0.1f);
  EXPECT_EQ(animator.CurrentStateName(), "Fire") << "the kept trigger fires once Idle is reached";
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt) {
  animator.SetTrigger("Fire");
  animator.ResetTrigger("Fire");
  // Resetting a trigger that was never set is allowed and changes nothing.
  animator.ResetTrigger("NeverSet");
  animator.Update(0.1f);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateAndTakesPriority) {
  for (const char* state : {"Draw", "Idle", "Fire", "Reload", "Dead"}) {
    ASSERT_TRUE(animator.Play(state));
    // 0.3 s is shorter than every state here, even Fire and Draw at 0.5 s, so none of them moves
    // on by itself before Die is set.
    animator.Update(0.3f);
    animator.SetTrigger("Die");
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Dead") << "from " << state;
    // Dead lasts 1 s, so 0.1 s gives 0.1. Starting from Dead, the time would read 0.4 if the
    // transition did not restart it.
    EXPECT_NEAR(animator.NormalizedTime(), 0.1f, 1e-6f) << "from " << state << " (Dead restarts itself)";
  }
  animator.Play("Idle");
  // Both triggers have a transition out of Idle. The Any transition is listed last in the
  // controller and still wins, so priority does not follow listing order.
  animator.SetTrigger("Fire");
  animator.SetTrigger("Die");
  animator.Update(0.1f);
  EXPECT_EQ(animator.CurrentStateName(), "Dead");
  EXPECT_TRUE(animator.IsTriggerSet("Fire")) << "only one transition per update";
}

// Normalised time is seconds times animator speed times state speed, divided by state length. For
// the last case that is 0.5 * 0.5 * 2 / 2 = 0.25.
TEST_F(AnimatorTest, NormalisedTimeFollowsSpeedAndCountsPastOne) {
  struct Case {
    const char* state;
    float speed;
    float seconds;
    float normalised;
  };
  const std::vector<Case> cases = {
      {"Idle", 1.0f, 1.5f, 1.5f},  // loops keep counting: halfway through the second loop
      {"Idle", 0.5f, 1.0f, 0.5f},    {"Idle", 0.0f, 1.0f, 0.0f},
      {"Dead", 1.0f, 2.5f, 2.5f},    // a finished one-shot keeps growing
      {"Reload", 1.0f, 0.5f, 0.5f},  // state speed 2 over a 2 s state
      {"Reload", 0.5f, 0.5f, 0.25f},
  };
  for (const Case& c : cases) {
    // The animator speed carries over between cases, so each case sets its own. Play then restarts
    // the state at 0, even when the state is already current.
    animator.SetSpeed(c.speed);
    animator.Play(c.state);
    // Five small steps check that time adds up across updates; the tolerance below absorbs the
    // float rounding.
    for (int i = 0; i < 5; ++i) animator.Update(c.seconds / 5);
    EXPECT_EQ(animator.CurrentStateName(), c.state);
    EXPECT_NEAR(animator.NormalizedTime(), c.normalised, 1e-5f) << c.state << " at speed " << c.speed;
  }
}

TEST_F(AnimatorTest, OnEndSwitchesAndCarriesTheOvershoot) {
  animator.SetTrigger("Fire");
  animator.Update(0.0f);
  ASSERT_EQ(animator.CurrentStateName(), "Fire") << "a zero dt still takes trigger transitions";
  animator.Update(0.4f);
  EXPECT_EQ(animator.CurrentStateName(), "Fire");
  // Fire has now run 0.6 s of 0.5 s. The extra 0.1 s goes to Idle, which is 1 s long, hence 0.1.
  animator.Update(0.2f);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_NEAR(animator.NormalizedTime(), 0.1f, 1e-5f);

  animator.Play("Reload");
  animator.Update(1.1f);  // 2.2 s of a 2 s state at speed 2: 0.1 s over
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  // Reload overran by 0.2 s of state time, which is turned back into 0.1 s of real time before
  // Idle receives it. Without dividing by the speed this would read 0.2.
  EXPECT_NEAR(animator.NormalizedTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsButKeepsTriggers) {
  animator.SetEnabled(false);
  animator.SetTrigger("Fire");
  // A full second passes, yet neither the pending trigger nor the clock moves. The trigger is
  // taken by the first update after enabling.
  animator.Update(1.0f);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
  animator.SetEnabled(true);
  animator.Update(0.1f);
  EXPECT_EQ(animator.CurrentStateName(), "Fire");
}

TEST_F(AnimatorTest, TriggerLogKeepsEveryCallInOrder) {
  animator.SetTrigger("Fire");
  animator.SetTrigger("Bogus");
  animator.SetTrigger("Fire");
  // The log is held by reference and read again after it is cleared and refilled, so TriggerLog
  // has to return the live container.
  const auto& log = animator.TriggerLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].name, "Fire");
  EXPECT_EQ(log[1].name, "Bogus");
  // Order counts calls from 0, so the third call has order 2.
  EXPECT_EQ(log[2].order, 2u);
  animator.Update(0.1f);
  EXPECT_EQ(animator.CurrentStateName(), "Fire") << "an unknown trigger is harmless";
  EXPECT_TRUE(animator.IsTriggerSet("Bogus")) << "and kept";

  // Clearing empties the log but does not restart the count, so the next call has order 3.
  animator.ClearTriggerLog();
  for (size_t i = 0; i < AnimatorStateMachine::kTriggerLogSize + 5; ++i) animator.SetTrigger("Spam");
  EXPECT_EQ(log.size(), AnimatorStateMachine::kTriggerLogSize);
  // The first Spam call has order 3. Five more calls than the log can hold push out orders 3 to 7,
  // leaving 8 at the front.
  EXPECT_EQ(log.front().order, 8u) << "the oldest calls go first; order keeps counting";
}

TEST_F(AnimatorTest, ControlsRejectBadInput) {
  EXPECT_FALSE(animator.Play("Nope"));
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  animator.SetSpeed(-2.0f);
  EXPECT_EQ(animator.Speed(), 0.0f);
  // Comparisons with NaN are false, so a plain check for values below zero would let it through.
  animator.SetSpeed(NAN);
  EXPECT_EQ(animator.Speed(), 0.0f);
  // Speed must go back to 1 first, or the 0.25 s step would not advance the time. The negative and
  // NaN steps after it must then leave that time as it is.
  animator.SetSpeed(1.0f);
  animator.Update(0.25f);
  animator.Update(-1.0f);
  animator.Update(NAN);
  EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-6f);
}

TEST_F(AnimatorTest, NewControllerRestartsAtItsDefault) {
  animator.Play("Dead");
  animator.SetTrigger("Fire");
  // Dead has no transition for Fire, so the trigger is still pending here. The last check
  // therefore shows that SetController clears it.
  animator.Update(0.5f);
  animator.SetController(Rifle());
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
  EXPECT_FALSE(animator.IsTriggerSet("Fire"));
}

TEST(AnimatorStateMachine, WithoutAControllerEverythingIsANoOp) {
  AnimatorStateMachine animator;
  EXPECT_FALSE(animator.IsInitialized());
  animator.SetTrigger("Fire");
  animator.Update(1.0f);
  EXPECT_FALSE(animator.Play("Idle"));
  EXPECT_EQ(animator.CurrentStateName(), "");
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
  // SetTrigger is logged even with no controller, though there is no transition that could use it.
  EXPECT_EQ(animator.TriggerLog().size(), 1u);
  // Null is a valid argument and leaves the machine uninitialised.
  animator.SetController(nullptr);
  EXPECT_FALSE(animator.IsInitialized());
}
