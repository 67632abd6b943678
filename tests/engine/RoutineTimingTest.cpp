// When routines resume and scheduled calls run, relative to the clock and to
// the frame they were started or scheduled in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/CaseName.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

using Lines = std::vector<std::string>;

class Sleeper : public Component {
 public:
  bool resumed = false;

  Routine Sleep(double seconds, bool realtime) {
    if (realtime)
      co_await WaitForSecondsRealtime(seconds);
    else
      co_await WaitForSeconds(seconds);
    resumed = true;
  }
};

// Starts its routines from inside Update, once it has seen `startFrame`, and
// notes each Update and each routine step with the frame it ran in.
class FrameNoter : public Component {
 public:
  long long startFrame = 2;

 protected:
  void Update() override {
    Note("update");
    if (Time::frameCount() != startFrame) return;
    StartRoutine(WaitOneFrame());
    StartRoutine(EveryFrame());
  }

 private:
  Routine WaitOneFrame() {
    Note("wait begins");
    co_await NextFrame();
    Note("wait ends");
  }
  Routine EveryFrame() {
    for (;;) {
      Note("loop");
      co_await NextFrame();
    }
  }
  static void Note(const std::string& what) {
    Journal().push_back(what + " " + std::to_string(Time::frameCount()));
  }
};

// Writes its label into the journal when called by name.
class Recorder : public Component {
  ENGINE_TYPE(Recorder, Component)
 public:
  std::string label;
  void Note() { Journal().push_back(label); }
  static void Describe(TypeBuilder<Recorder>& t) { t.Method("Note", &Recorder::Note); }
};

class RoutineTimingTest : public EngineFixture {
 protected:
  RoutineTimingTest() { TypeRegistry::Global().Register<Recorder>(); }

  Recorder* MakeRecorder(const std::string& label) {
    auto* r = GameObject::Create(label)->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
};

// A one-second wait started after `framesBefore` frames at `scaleBefore`, then
// run at `scaleDuring`: it resumes in exactly its `framesToResume`th frame of
// 1/60 s, counted from the moment it started.
struct WaitCase {
  const char* name;
  float scaleBefore;
  int framesBefore;
  float scaleDuring;
  bool realtime;
  int framesToResume;
  friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class WaitTimingTest : public RoutineTimingTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTimingTest, AWaitCountsItsClockFromTheMomentItStarted) {
  const WaitCase c = GetParam();
  auto* sleeper = GameObject::Create("S")->AddComponent<Sleeper>();
  Time::SetTimeScale(c.scaleBefore);
  Run(c.framesBefore);
  Time::SetTimeScale(c.scaleDuring);
  sleeper->StartRoutine(sleeper->Sleep(1.0, c.realtime));
  Run(c.framesToResume - 1);
  EXPECT_FALSE(sleeper->resumed) << "resumed early";
  Run(1);
  EXPECT_TRUE(sleeper->resumed) << "resumed late";
}

INSTANTIATE_TEST_SUITE_P(Clocks, WaitTimingTest,
                         ::testing::Values(WaitCase{"GameTimeAfterTwoSecondsOfPlay", 1, 120, 1, false, 60},
                                           WaitCase{"GameTimeAfterAPause", 0, 180, 1, false, 60},
                                           WaitCase{"GameTimeAfterSlowMotion", 0.25f, 120, 1, false, 60},
                                           WaitCase{"GameTimeInSlowMotion", 1, 30, 0.5f, false, 120},
                                           WaitCase{"GameTimeInDoubleSpeed", 1, 30, 2, false, 30},
                                           WaitCase{"RealTimeInAPause", 1, 30, 0, true, 60},
                                           WaitCase{"RealTimeInSlowMotion", 1, 30, 0.5f, true, 60}),
                         CaseName());

TEST_F(RoutineTimingTest, ARoutineStartedInUpdateResumesAfterTheNextFramesUpdateAndLoopsOncePerFrame) {
  GameObject::Create("N")->AddComponent<FrameNoter>();
  Run(4);
  EXPECT_EQ(Journal(), (Lines{"update 1", "update 2", "wait begins 2", "loop 2", "update 3", "wait ends 3",
                              "loop 3", "update 4", "loop 4"}));
}

TEST_F(RoutineTimingTest, CallsDueInOneFrameRunEarliestDueFirstThenInSchedulingOrder) {
  Recorder* early = MakeRecorder("scheduled first, due last");
  Recorder* a = MakeRecorder("due 0.05 a");
  Recorder* b = MakeRecorder("due 0.03 b");
  Recorder* c = MakeRecorder("due 0.05 c");
  Recorder* d = MakeRecorder("due 0.03 d");
  Recorder* e = MakeRecorder("due 0.05 e");
  Run(1, 0.02f);
  early->Invoke("Note", 0.1f);  // due at 0.12
  Run(1, 0.02f);                // t = 0.04
  a->Invoke("Note", 0.05f);
  b->Invoke("Note", 0.03f);
  c->Invoke("Note", 0.05f);
  d->Invoke("Note", 0.03f);
  e->Invoke("Note", 0.05f);
  Run(1, 0.01f);  // t = 0.05: nothing due yet
  EXPECT_TRUE(Journal().empty());
  Run(1, 0.2f);  // t = 0.25: every call falls due in this frame
  EXPECT_EQ(Journal(), (Lines{"due 0.03 b", "due 0.03 d", "due 0.05 a", "due 0.05 c", "due 0.05 e",
                              "scheduled first, due last"}));
}

}  // namespace
