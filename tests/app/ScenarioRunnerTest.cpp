/*
 * Plays whole scripts against a two-scene game of its own and compares the exit code and the
 * report. The fixture writes the build list and scenes before a script starts, and Play runs the
 * script through ScenarioScript and keeps its report. The widgets' events write into
 * Canvas/Status, so a script acts on a widget and then reads that text to prove that the event
 * ran. A failed step must produce exactly one line, made of the script's path, the line number,
 * and what was expected and found.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "tests/app/ScenarioScript.h"

namespace {

// A small game of its own (--content): a scene of widgets whose events write
// into a status text, and a second scene to load.
const char* kWidgets = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Status", "components": [{"type": "Text", "text": "ready"}]},
    {"name": "Go", "position": [0, 0, 3], "components": [
      {"type": "Button", "onClick": [{"target": "Canvas/Status", "component": "Text", "method": "SetText", "string": "went"}]}
    ], "children": [{"name": "Label", "components": [{"type": "Text", "text": "Go"}]}]},
    {"name": "Stay", "components": [
      {"type": "Text", "text": "Stay"},
      {"type": "Button", "onClick": [{"target": "Canvas/Status", "component": "Text", "method": "SetText", "string": "stayed"}]}
    ]},
    {"name": "Locked", "components": [
      {"type": "Text", "text": "Locked"},
      {"type": "Button", "interactable": false, "onClick": [{"target": "Canvas/Status", "component": "Text", "method": "SetText", "string": "unlocked"}]}
    ]},
    {"name": "Later", "components": [
      {"type": "Text", "text": "Later"},
      {"type": "Button", "enabled": false, "onClick": [{"target": "Canvas/Status", "component": "Text", "method": "SetText", "string": "later"}]}
    ]},
    {"name": "TwinA", "components": [{"type": "Text", "text": "Twin"}, {"type": "Button"}]},
    {"name": "TwinB", "components": [{"type": "Text", "text": "Twin"}, {"type": "Button"}]},
    {"name": "Hidden", "active": false, "children": [
      {"name": "Secret", "components": [{"type": "Text", "text": "Secret"}, {"type": "Button"}]}
    ]},
    {"name": "Sound", "components": [
      {"type": "Toggle", "onValueChanged": [{"target": "Canvas/Status", "component": "Text", "method": "SetText", "string": "sound switched"}]}
    ], "children": [{"name": "Label", "components": [{"type": "Text", "text": "Sound"}]}]},
    {"name": "Volume", "components": [
      {"type": "Slider", "onValueChanged": [{"target": "Canvas/Status", "component": "Text", "method": "SetText", "string": "slid"}]}
    ]},
    {"name": "Name", "components": [
      {"type": "InputField", "text": "old", "characterLimit": 8,
       "onEndEdit": [{"target": "Canvas/Status", "component": "Text", "method": "SetText", "dynamic": true}]}
    ]}
  ]}
]})";

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  // Widgets comes first in the build list, and the scripts expect it to be open without loading
  // it. The failure for a scene that isn't in the list prints these names in this order.
  ScenarioRunnerTest() {
    script_.content().Write("build.json", R"({"scenes": ["Widgets", "Second"]})");
    script_.content().Write("scenes/Widgets.json", kWidgets);
    script_.content().Write("scenes/Second.json", R"({"objects": [{"name": "Second"}]})");
  }

  // Keeps the report beside the returned code, so a test can compare both after the run.
  int Play(const std::string& script) {
    const int code = script_.Play(script);
    report_ = script_.report();
    return code;
  }
  std::string ScriptPath() const { return script_.Path(); }

  apptest::ScenarioScript script_;
  std::string report_;
};

TEST_F(ScenarioRunnerTest, APlayerScriptOnItsOwnContentPasses) {
  // Go is found by the text of its child Label, and click-for finds the same button by its event's
  // operation and argument. "toggle Sound on" must leave "went" in place, because the toggle is
  // already on and no change is raised; switching it off does raise one. The input field's limit
  // of 8 cuts "a much longer name" to "a much l", which its end-edit event passes on to the status
  // text. Later can be clicked only after its Button is enabled.
  EXPECT_EQ(Play(R"(# every UI step and testing aid once
expect-scene Widgets
expect-text ready
click Go
expect-text went
click Stay
expect-text stayed
click-for Text.SetText went
expect-text went
toggle Sound on
expect-text went
toggle Canvas/Sound off
expect-text sound switched
slider Canvas/Volume 0.5
expect-text slid
type Canvas/Name a much longer name
expect-text a much l
pref-set PlayerName string Big Joe
expect-pref PlayerName Big Joe
pref-set Sensitivity float 1.5
expect-pref Sensitivity 1.5
call Text.SetText called
expect-text called
enable Button Canvas/Later
click Later
expect-text later
expect-no-text ready
wait-until active Canvas/Go within 0
expect-inactive Canvas/Hidden/Secret
load-scene Second
expect-scene Second
expect-log scene loaded: Second
wait 0.25
)"),
            scenario::kAllPassed)
      << report_;
  EXPECT_EQ(report_, "");
}

struct FailureCase {
  const char* name;
  const char* step;
  // Compared whole, so it must be the exact wording and not a part of it.
  const char* report;  // after "FILE:3: "
};
// Test names show the case, not its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// The fixture already is a gtest Test, so only the parameter interface is added.
class ScenarioFailureTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<FailureCase> {};

// The step on line 3 fails; the line after it would fail too, but never runs.
TEST_P(ScenarioFailureTest, ReportsTheFirstFailedStepWithItsLine) {
  EXPECT_EQ(Play(std::string("# a failing step\nexpect-scene Widgets\n") + GetParam().step +
                 "\nexpect-scene Nowhere\n"),
            scenario::kStepFailed);
  // Equality also proves that the run stopped: a failure of the "Nowhere" line would add a second
  // line to the report.
  EXPECT_EQ(report_, ScriptPath() + ":3: " + GetParam().report + "\n");
}

// TooFar gets 3 because Go stands at z 3 and Status has no position of its own. A disabled Button
// on an active object is reported as hidden, the same as a button under an inactive parent.
// NotGone fails on an inactive object, since gone means that no such object exists. No object in
// this content is tagged Player, so the player steps fail on the missing player or its input
// mapper. TwoButtons shows that a label shared by two usable buttons is refused and not settled by
// order.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScenarioFailureTest,
    ::testing::Values(
        FailureCase{"Scene", "expect-scene Second", "expected scene Second, got scene Widgets"},
        FailureCase{"TextShown", "expect-no-text ready",
                    "expected no text \"ready\", got it at Canvas/Status"},
        FailureCase{"ObjectMissing", "expect-active Canvas/Gone",
                    "expected Canvas/Gone active, got no object Canvas/Gone"},
        FailureCase{"ObjectInactive", "expect-active Canvas/Hidden/Secret",
                    "expected Canvas/Hidden/Secret active, got Canvas/Hidden/Secret inactive"},
        FailureCase{"PrefMissing", "expect-pref Cash 100", "expected pref Cash 100, got no pref Cash"},
        FailureCase{"LogMissing", "expect-log boom", "expected a log line containing \"boom\", got none"},
        FailureCase{"Logged", "expect-no-log scene loaded: Widgets",
                    "expected no log line containing \"scene loaded: Widgets\", got one"},
        FailureCase{"WaitRunsOut", "wait-until scene Second within 0.5",
                    "expected scene Second within 0.5 s, got scene Widgets"},
        FailureCase{"HiddenButton", "click Secret",
                    "expected an active, interactable button \"Secret\", got Canvas/Hidden/Secret hidden"},
        FailureCase{"LockedButton", "click Locked",
                    "expected an active, interactable button \"Locked\", got Canvas/Locked not interactable"},
        FailureCase{"NoButton", "click Fly", "expected an active, interactable button \"Fly\", got none"},
        FailureCase{"TwoButtons", "click Twin",
                    "expected one active, interactable button \"Twin\", got 2: Canvas/TwinA Canvas/TwinB"},
        FailureCase{"UnboundButton", "click-for Text.SetText nothing",
                    "expected an active, interactable button for Text.SetText with that argument, got none"},
        FailureCase{"NoSlider", "slider Canvas/Sound 1",
                    "expected an active, interactable slider at Canvas/Sound, got none"},
        FailureCase{"SceneNotBuilt", "load-scene Nowhere",
                    "expected scene Nowhere in the build list, got a build list of Widgets, Second"},
        FailureCase{"NothingToCall", "call Splash.GDPRDone", "expected an active Splash, got none"},
        FailureCase{"DisabledButton", "click Later",
                    "expected an active, interactable button \"Later\", got Canvas/Later hidden"},
        FailureCase{"NothingToEnable", "enable Splash", "expected an active object with Splash, got none"},
        FailureCase{"NotDamageable", "damage name:Status 10",
                    "expected name:Status able to take damage, got Canvas/Status is not"},
        FailureCase{"NoPlayer", "teleport Canvas/Go", "expected an active player (tagged Player), got none"},
        FailureCase{"NoPlayerToShield", "invulnerable on",
                    "expected an active player (tagged Player), got none"},
        FailureCase{"NoPlayerToPress", "press fire",
                    "expected an active player with an input mapper, got none"},
        FailureCase{"NoPlayerToWalk", "walk-to Canvas/Go",
                    "expected an active player with an input mapper, got none"},
        FailureCase{"NoPlayerFlag", "expect-player grounded on",
                    "expected player grounded on, got no player"},
        FailureCase{"NoEnemy", "expect-health enemy = 100",
                    "expected health of enemy = 100, got no living enemy"},
        FailureCase{"NoHitPoints", "expect-health Canvas/Go > 0",
                    "expected health of Canvas/Go > 0, got Canvas/Go without hit points"},
        FailureCase{"NotGone", "expect-gone Canvas/Hidden",
                    "expected no object Canvas/Hidden, got it inactive"},
        FailureCase{"TooFar", "expect-near name:Status Canvas/Go 0.5",
                    "expected name:Status within 0.5 of Canvas/Go, got 3 apart"}),
    [](const auto& info) { return std::string(info.param.name); });

// A script that can't be parsed or read gives kBadScript, which keeps it apart from a step that
// ran and failed.
TEST_F(ScenarioRunnerTest, AMalformedOrMissingScriptIsAUsageError) {
  EXPECT_EQ(Play("wait 1\nwait-until scene\n"), scenario::kBadScript);
  // The parse error has the same path and line prefix as a failed step, and nothing is reported
  // for the valid first line.
  EXPECT_EQ(report_, ScriptPath() + ":2: missing NAME\n");

  GameOptions options;
  std::ostringstream err;
  // Play takes the text of a script, not a path, so RunScenario is called directly to name a file
  // that the fixture never writes.
  EXPECT_EQ(scenario::RunScenario((script_.content().Root() / "none.script").string(), options, err),
            scenario::kBadScript);
  EXPECT_NE(err.str().find("cannot read the script"), std::string::npos) << err.str();
}

}  // namespace
