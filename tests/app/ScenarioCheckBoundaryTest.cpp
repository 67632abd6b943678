// The runner is the proof of every feature, so its checks are held at their
// boundaries: exact texts, each comparison at equality, and a wait that gives
// up on exactly its last frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "tests/app/ScenarioScript.h"

namespace {

// Shows "done" on its object's text once the number of frames it was armed
// with has passed.
class FrameCountdown : public engine::Component {
  ENGINE_TYPE(FrameCountdown, engine::Component)
 public:
  void Arm(int frames) { left_ = frames; }
  static void Describe(engine::TypeBuilder<FrameCountdown>& t) { t.Method("Arm", &FrameCountdown::Arm); }

 protected:
  void Update() override {
    if (left_ > 0 && --left_ == 0) GetComponent<engine::Text>()->SetText("done");
  }

 private:
  int left_ = 0;
};

const char* kScene = R"({"objects": [
  {"name": "Status", "components": [{"type": "Text", "text": "ready to go"}, {"type": "FrameCountdown"}]},
  {"name": "Dummy", "components": [{"type": "NpcHealth", "hitPoints": 40}]}
]})";

struct CheckCase {
  const char* name;
  const char* step;
  const char* failure;  // part of the report when the step fails; null when it passes
};

class ScenarioCheckBoundaryTest : public ::testing::TestWithParam<CheckCase> {
 protected:
  ScenarioCheckBoundaryTest() {
    engine::TypeRegistry::Global().Register<FrameCountdown>();
    script_.content().Write("build.json", R"({"scenes": ["Checks"]})");
    script_.content().Write("scenes/Checks.json", kScene);
  }
  apptest::ScenarioScript script_;
};

TEST_P(ScenarioCheckBoundaryTest, HoldsExactlyAtItsBoundary) {
  const int code = script_.Play(std::string("expect-scene Checks\n") + GetParam().step + "\n");
  const char* failure = GetParam().failure;
  EXPECT_EQ(code, failure ? scenario::kStepFailed : scenario::kAllPassed) << script_.report();
  if (failure) {
    EXPECT_NE(script_.report().find(failure), std::string::npos) << script_.report();
  }
}

// At 1/60 s a frame, "within 0.5" allows 30 frames after the step starts. The
// arming step's own frame counts one down already, so 31 is the last count the
// wait still sees come true.
INSTANTIATE_TEST_SUITE_P(
    Checks, ScenarioCheckBoundaryTest,
    ::testing::Values(CheckCase{"TextWhole", "expect-text ready to go", nullptr},
                      CheckCase{"TextPrefix", "expect-text ready", "expected text \"ready\""},
                      CheckCase{"TextInside", "expect-text to", "expected text \"to\""},
                      CheckCase{"TextLonger", "expect-text ready to go!", "expected text"},
                      CheckCase{"NoTextPrefix", "expect-no-text ready", nullptr},
                      CheckCase{"LessAtEquality", "expect-health name:Dummy < 40", "got health 40"},
                      CheckCase{"LessOrEqualAtEquality", "expect-health name:Dummy <= 40", nullptr},
                      CheckCase{"LessOrEqualBelow", "expect-health name:Dummy <= 39.9", "got health 40"},
                      CheckCase{"EqualAtEquality", "expect-health name:Dummy = 40", nullptr},
                      CheckCase{"GreaterOrEqualAtEquality", "expect-health name:Dummy >= 40", nullptr},
                      CheckCase{"GreaterOrEqualAbove", "expect-health name:Dummy >= 40.1", "got health 40"},
                      CheckCase{"GreaterAtEquality", "expect-health name:Dummy > 40", "got health 40"},
                      CheckCase{"WaitOnItsLastFrame",
                                "call FrameCountdown.Arm 31\nwait-until text done within 0.5", nullptr},
                      CheckCase{"WaitOneFramePast",
                                "call FrameCountdown.Arm 32\nwait-until text done within 0.5",
                                ":3: expected text \"done\" within 0.5 s"},
                      CheckCase{"WaitOfNoTime", "wait-until text ready to go within 0", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
