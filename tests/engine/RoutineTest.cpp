/*
 * Starts routines and scheduled calls on small components, advances the game with Run, and reads
 * back what was noted. A frame lasts 1/60 s unless Run is given another step, so waits turn into
 * frame counts: one second is 60 frames. Routines are started either by a described method name or
 * by passing a coroutine under a name of the test's choosing. The time scale changes how much game
 * time a frame is worth, and the tests count on starting at scale 1.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/CaseName.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class Waiter : public Component {
  ENGINE_TYPE(Waiter, Component)
 public:
  std::vector<std::string> steps;
  int calls = 0;
  // Set this before starting WaitThenNote, whose first step reads it.
  double waitSeconds = 1.0;

  Routine WaitThenNote() {
    steps.push_back("begin");
    co_await WaitForSeconds(waitSeconds);
    steps.push_back("after wait");
    co_await NextFrame();
    steps.push_back("next frame");
  }
  // StopRoutine is called from inside the running body, so control comes back here and goes on to
  // the co_await. "never" would show that a stopped routine was resumed.
  Routine StopsItself() {
    steps.push_back("self");
    StopRoutine("self");
    co_await NextFrame();
    steps.push_back("never");
  }
  void Ping() { ++calls; }
  // These are the names StartRoutine and Invoke are given as strings. StopsItself is not among
  // them, so its test passes the coroutine itself.
  static void Describe(TypeBuilder<Waiter>& t) {
    t.Method("Ping", &Waiter::Ping).Method("WaitThenNote", &Waiter::WaitThenNote);
  }
};

class RoutineTest : public EngineFixture {
 protected:
  Waiter* MakeWaiter() { return GameObject::Create("W")->AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitsFollowGameTime) {
  Waiter* w = MakeWaiter();
  w->StartRoutine("WaitThenNote");
  EXPECT_EQ(w->steps, std::vector<std::string>{"begin"});
  Run(59);  // 0.983 s
  EXPECT_EQ(w->steps.size(), 1u);
  // The 60th frame completes the second. NextFrame then holds the last note back to the 61st.
  Run(1);
  EXPECT_EQ(w->steps.back(), "after wait");
  Run(1);
  EXPECT_EQ(w->steps.back(), "next frame");
  EXPECT_FALSE(w->IsRoutineRunning("WaitThenNote"));
}

// Finished routines leave their books and frames for the next ones: a routine
// started afterwards has its own name, locals and stopping, as on the first run.
TEST_F(RoutineTest, RoutinesStartedAfterOthersFinishedRunOnTheirOwn) {
  Waiter* w = MakeWaiter();
  w->waitSeconds = 0.1;
  w->StartRoutine("first", w->WaitThenNote());
  // 0.1 s is 6 frames and NextFrame takes one more, which leaves one to spare.
  Run(8);
  EXPECT_EQ(w->steps.back(), "next frame");
  w->steps.clear();
  w->StartRoutine("second", w->WaitThenNote());
  w->StartRoutine("third", w->WaitThenNote());
  EXPECT_FALSE(w->IsRoutineRunning("first"));
  EXPECT_TRUE(w->IsRoutineRunning("second") && w->IsRoutineRunning("third"));
  w->StopRoutine("second");
  Run(8);
  // Both routines wrote "begin" before "second" was stopped, so the single later pair comes from
  // "third".
  EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "begin", "after wait", "next frame"}));
  EXPECT_FALSE(w->IsRoutineRunning("third"));
}

// A game-time wait and a scheduled call of one second, under each time scale.
struct ScaleCase {
  const char* name;
  float scale;
  int frames;
  bool resumed;
  friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, WaitsAndScheduledCallsFollowTheTimeScale) {
  const ScaleCase c = GetParam();
  Waiter* w = MakeWaiter();
  Time::SetTimeScale(c.scale);
  w->StartRoutine("WaitThenNote");
  w->Invoke("Ping", 1.0f);
  Run(c.frames);
  // "begin" is written at the start in every case, so only a second entry shows that the wait
  // ended.
  EXPECT_EQ(w->steps.size() > 1, c.resumed);
  EXPECT_EQ(w->calls, c.resumed ? 1 : 0);
}

// 61 frames make 1.017 s at normal speed, and 31 frames at double speed make 1.033 s. At 1e-7,
// 6000 frames are 100 s of real time but only 0.00001 s of game time.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{"NormalSpeed", 1.0f, 61, true},
                                           ScaleCase{"Paused", 0.0f, 600, false},
                                           ScaleCase{"AlmostStill", 1e-7f, 6000, false},
                                           ScaleCase{"DoubleSpeed", 2.0f, 31, true}),
                         CaseName());

TEST_F(RoutineTest, FixedStepsFollowTheTimeScale) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* c = GameObject::Create("F")->AddComponent<Counter>();
  Run(50, 0.02f);
  EXPECT_EQ(c->steps, 50);
  Time::SetTimeScale(0);
  Run(50, 0.02f);
  EXPECT_EQ(c->steps, 50);
  Time::SetTimeScale(1e-7f);
  Run(1000, 0.02f);
  EXPECT_EQ(c->steps, 50);
  // Ten frames of 0.02 s at half speed give 0.1 s, which is five fixed steps of 0.02 s: 50 + 5 =
  // 55.
  Time::SetTimeScale(0.5f);
  Run(10, 0.02f);
  EXPECT_EQ(c->steps, 55);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButNotScheduledCalls) {
  Waiter* w = MakeWaiter();
  w->StartRoutine("WaitThenNote");
  w->Invoke("Ping", 0.5f);
  w->gameObject()->SetActive(false);
  EXPECT_FALSE(w->IsRoutineRunning("WaitThenNote"));
  // The call is due after 30 frames and the wait would end after 60, so 120 frames cover both.
  Run(120);
  EXPECT_EQ(w->steps.size(), 1u);
  EXPECT_EQ(w->calls, 1);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsRoutinesRunning) {
  Waiter* w = MakeWaiter();
  w->StartRoutine("WaitThenNote");
  w->SetEnabled(false);
  Run(62);
  EXPECT_EQ(w->steps.back(), "next frame");
}

TEST_F(RoutineTest, DestructionDropsRoutinesAndScheduledCalls) {
  Waiter* w = MakeWaiter();
  w->StartRoutine("WaitThenNote");
  w->Invoke("Ping", 0.5f);
  GameObject::Destroy(w->gameObject());
  Run(120);  // would crash or leak under the sanitizers if anything survived
  // The component went with its object, so the checks ask the engine's own books instead of
  // reading w.
  EXPECT_EQ(engine_.routines().Count(), 0u);
  EXPECT_EQ(engine_.calls().Pending(), 0u);
}

TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatNameOnly) {
  Probe* p = GameObject::Create("P")->AddComponent<Probe>();
  p->StartRoutine("Tick");
  p->StartRoutine("Tick");
  p->StartRoutine("Other", p->Tick());
  Run(3);
  // Each of the three routines counts once inside StartRoutine and once in each of 3 frames.
  EXPECT_EQ(p->count, 3 * 4);
  p->StopRoutine("Tick");
  Run(3);
  // "Other" runs the same Tick body but has its own name, so it alone adds 3 more.
  EXPECT_EQ(p->count, 12 + 3);
  EXPECT_TRUE(p->IsRoutineRunning("Other"));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  Waiter* w = MakeWaiter();
  w->StartRoutine("self", w->StopsItself());
  Run(3);
  EXPECT_EQ(w->steps, std::vector<std::string>{"self"});
}

TEST_F(RoutineTest, ZeroSecondWaitResumesNextFrame) {
  Waiter* w = MakeWaiter();
  w->waitSeconds = 0;
  Run(1);
  w->StartRoutine("WaitThenNote");
  EXPECT_EQ(w->steps.size(), 1u);
  // A zero wait still gives up the rest of the current step: nothing was added inside
  // StartRoutine, and one frame brings "after wait" but not yet "next frame".
  Run(1);
  EXPECT_EQ(w->steps.back(), "after wait");
}

TEST_F(RoutineTest, ScheduledCallsRunInDueOrder) {
  Probe* p = GameObject::Create("P")->AddComponent<Probe>();
  Waiter* w = MakeWaiter();
  w->Invoke("Ping", 0.2f);
  p->Invoke("Bump", 0.1f);
  // 7 frames are 0.117 s, past the call scheduled second but due first. 13 frames are 0.217 s,
  // past both.
  Run(7);
  EXPECT_EQ(p->count, 1);
  EXPECT_EQ(w->calls, 0);
  Run(6);
  EXPECT_EQ(w->calls, 1);
}

TEST_F(RoutineTest, NegativeTimeScaleIsRefused) {
  Time::SetTimeScale(-1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Log::Contains("time scale"));
}
}  // namespace
