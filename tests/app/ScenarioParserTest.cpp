/*
 * Checks how scenario scripts are read into typed steps, and which error a malformed line gives.
 * Most tests send one line through One(), which calls ParseScript and returns the single step as a
 * variant; std::get on it throws if the line became another kind of step, so the kind is checked
 * along with the values. Line numbers, seeds and joined steps need several lines and call
 * ParseScript directly. The table at the end puts each bad line between good ones and expects its
 * line number, a part of the message and no steps at all.
 */
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/ScenarioLine.h"
#include "app/ScenarioParser.h"

namespace {

using namespace scenario;

class ScenarioParserTest : public ::testing::Test {
 protected:
  // Steps such as call, click-for and enable look up component types by name, so the types must be
  // registered before a line is parsed. This runs again for each test in the same process.
  ScenarioParserTest() { RegisterGameTypes(); }

  // The one step of a one-line script.
  static StepAction One(const std::string& line) {
    ParsedScript parsed = ParseScript(line);
    // The message is read only when the check fails, that is, when there is an error to read it
    // from.
    EXPECT_FALSE(parsed.error) << line << ": " << parsed.error->message;
    EXPECT_EQ(parsed.steps.size(), 1u) << line;
    // EXPECT does not leave the function, so an empty list can get this far; the default action
    // keeps front() from being called on it.
    return parsed.steps.empty() ? StepAction{} : parsed.steps.front().action;
  }
};

// An unquoted text keeps its inner spaces and loses those around it. Quotes are needed for outer
// spaces, or for words that would otherwise be read as syntax.
TEST_F(ScenarioParserTest, TextsRunToTheEndOfTheLineUnlessQuoted) {
  auto log = std::get<ExpectStep>(One("expect-log scene loaded: Menus")).condition;
  EXPECT_EQ(log.kind, Condition::Kind::Log);
  EXPECT_EQ(log.subject, "scene loaded: Menus");

  // Unquoted, a closing "within 5" is split off as the limit and is not part of the text.
  auto waited = std::get<WaitUntilStep>(One("wait-until text Play now within 5"));
  EXPECT_EQ(waited.condition.subject, "Play now");
  EXPECT_DOUBLE_EQ(waited.within, 5);

  // The same words inside quotes are plain text, so no limit is given and the default applies.
  auto quoted = std::get<WaitUntilStep>(One(R"(wait-until text "Play within 5")"));
  EXPECT_EQ(quoted.condition.subject, "Play within 5");
  EXPECT_DOUBLE_EQ(quoted.within, kDefaultLimitSeconds);

  EXPECT_EQ(std::get<ClickStep>(One("click   Start Game   # the big button")).label, "Start Game");
  EXPECT_EQ(std::get<ClickStep>(One(R"(click "  \"Go\" \\ ")")).label, R"(  "Go" \ )");
  // A # starts a comment after a space, as in the line before, but not in the middle of a word.
  EXPECT_EQ(std::get<ClickStep>(One("click Level#1")).label, "Level#1");

  // The key is one word; the rest of the line is the value, spaces included.
  auto pref = std::get<ExpectStep>(One("expect-pref PlayerName Big Joe")).condition;
  EXPECT_EQ(pref.subject, "PlayerName");
  EXPECT_EQ(pref.value, "Big Joe");
}

TEST_F(ScenarioParserTest, StepsReadTheirValuesAndTargets) {
  // The amount is the last word and everything before it is the target: "Props/Barrel 1 200" is
  // 200 damage to "Props/Barrel 1", not 1 damage to "Props/Barrel".
  auto damage = std::get<DamageStep>(One("damage Props/Barrel 1 200"));
  EXPECT_EQ(damage.target.kind, TargetSpec::Kind::Path);
  EXPECT_EQ(damage.target.value, "Props/Barrel 1");
  EXPECT_FLOAT_EQ(damage.amount, 200);

  EXPECT_DOUBLE_EQ(std::get<WaitStep>(One("wait 86400")).seconds, 86400);  // a day, the longest
  EXPECT_EQ(std::get<AimAtStep>(One("aim-at enemy")).target.kind, TargetSpec::Kind::Enemy);
  // A prefix such as tag: or name: picks the way to search and is cut from the value; a target
  // without one, like the barrel above, is a path.
  auto walk = std::get<WalkToStep>(One("walk-to tag:Respawn within 12.5"));
  EXPECT_EQ(walk.target.kind, TargetSpec::Kind::Tag);
  EXPECT_EQ(walk.target.value, "Respawn");
  EXPECT_DOUBLE_EQ(walk.within, 12.5);
  EXPECT_EQ(std::get<TeleportStep>(One("teleport name:Spawn B")).target.value, "Spawn B");
  EXPECT_FALSE(std::get<InvulnerableStep>(One("invulnerable off")).on);

  // The last word is the state, so the path before it may contain spaces.
  auto toggle = std::get<ToggleStep>(One("toggle Canvas/Settings/Sound off"));
  EXPECT_EQ(toggle.labelOrPath, "Canvas/Settings/Sound");
  EXPECT_FALSE(toggle.on);

  EXPECT_EQ(std::get<std::string>(std::get<PrefSetStep>(One("pref-set PlayerName string Big Joe")).value),
            "Big Joe");
  EXPECT_EQ(std::get<int>(std::get<PrefSetStep>(One("pref-set CurrentlySelectedGun int -7")).value), -7);

  // The declared operation decides how the argument is read. SetText takes a string, so it gets
  // the rest of the line as one text.
  auto call = std::get<CallStep>(One("call Text.SetText hello there"));
  EXPECT_EQ(call.operation.argKind, engine::ArgKind::String);
  EXPECT_EQ(std::get<std::string>(call.operation.arg), "hello there");
  EXPECT_FALSE(call.everyComponent);
  EXPECT_TRUE(std::get<CallStep>(One("call-all Button.Click")).everyComponent);
  // The seconds stand before the target because a target may end in a number: here 2.5 is the time
  // and "Canvas/Bomb 1" the target.
  auto held = std::get<CallStep>(One("call-each-frame Button.Click 2.5 Canvas/Bomb 1"));
  EXPECT_TRUE(held.onTarget);
  EXPECT_DOUBLE_EQ(held.seconds, 2.5);
  EXPECT_EQ(held.target.value, "Canvas/Bomb 1");
  // A click-for may leave out the argument of an operation that takes one: any argument matches.
  EXPECT_FALSE(std::get<ClickForStep>(One("click-for Text.SetText")).operation.hasArg);

  auto hold = std::get<HoldStep>(One("hold sprint 1.5"));
  EXPECT_EQ(hold.action, "sprint");
  EXPECT_DOUBLE_EQ(hold.seconds, 1.5);
  auto look = std::get<LookStep>(One("look -90 10"));
  EXPECT_FLOAT_EQ(look.yaw, -90);
  EXPECT_FLOAT_EQ(look.pitch, 10);

  EXPECT_EQ(std::get<PressStep>(One("press forward")).action, "forward");
  // Action names are accepted in either case and kept as written, so code that uses the action
  // must not expect lower case. Button names ignore case too, but become an enum value.
  EXPECT_EQ(std::get<ReleaseStep>(One("release FIRE")).action, "FIRE");
  EXPECT_EQ(std::get<PadStep>(One("pad dpadup")).button, kit::GamepadControl::DpadUp);
}

TEST_F(ScenarioParserTest, PlayConditionsReadTheirTargetsAndNumbers) {
  // With two targets on one line, the first is a single word and the last word is the distance;
  // what lies between, spaces included, is the second target.
  auto near = std::get<ExpectStep>(One("expect-near tag:Player Markers/Far East 1.5")).condition;
  EXPECT_EQ(near.kind, Condition::Kind::Near);
  EXPECT_EQ(near.other.value, "Markers/Far East");
  EXPECT_FLOAT_EQ(near.number, 1.5);

  // The limit is taken off the end first, then the number and the comparison, which leaves
  // "Enemies/Soldier A" as the target.
  auto health = std::get<WaitUntilStep>(One("wait-until health Enemies/Soldier A <= 40 within 9")).condition;
  EXPECT_EQ(health.kind, Condition::Kind::Health);
  EXPECT_EQ(health.target.value, "Enemies/Soldier A");
  EXPECT_EQ(health.comparison, Condition::Comparison::LessOrEqual);
  EXPECT_FLOAT_EQ(health.number, 40);

  auto flag = std::get<ExpectStep>(One("expect-player crouched off")).condition;
  EXPECT_EQ(flag.kind, Condition::Kind::Player);
  EXPECT_EQ(flag.subject, "crouched");
  EXPECT_FALSE(flag.on);

  auto facing = std::get<ExpectStep>(One("expect-facing enemy 2")).condition;
  EXPECT_EQ(facing.target.kind, TargetSpec::Kind::Enemy);
  EXPECT_FLOAT_EQ(facing.number, 2);
  EXPECT_EQ(std::get<ExpectStep>(One("expect-gone Props/Barrel")).condition.kind, Condition::Kind::Gone);
}

TEST_F(ScenarioParserTest, CommentsAndBlankLinesCountInLineNumbers) {
  ParsedScript parsed = ParseScript("# a comment\n\n  wait 1\r\n\t# another\nexpect-scene Menus\n");
  ASSERT_FALSE(parsed.error);
  ASSERT_EQ(parsed.steps.size(), 2u);
  EXPECT_EQ(parsed.steps[0].line, 3);
  EXPECT_EQ(parsed.steps[1].line, 5);
  EXPECT_EQ(std::get<ExpectStep>(parsed.steps[1].action).condition.subject, "Menus");
}

// What the monkey and the session recorder write reads back as what they meant.
TEST_F(ScenarioParserTest, QuotedWordsReadBackAsWritten) {
  // Nearly all of these would change or be misread without quotes: the empty text, outer spaces,
  // quotes and backslashes, a leading #, a closing "within 5". The UTF-8 bytes must pass through
  // unchanged.
  const std::string texts[] = {"",
                               "Play",
                               "  spaced  ",
                               "say \"hi\" \\ there",
                               "# no comment",
                               "Go within 5",
                               "\xC3\x9C \xF0\x9F\x8E\xAF",
                               "back\\",
                               "\\\""};
  for (const std::string& text : texts) {
    EXPECT_EQ(std::get<TypeStep>(One("type " + QuoteWord("Canvas/My Field") + " " + QuoteWord(text))).text,
              text);
    // The added x keeps the label from being empty when the text is.
    EXPECT_EQ(std::get<ClickStep>(One("click " + QuoteWord(text + "x"))).label, text + "x");
  }
  // A step cannot span lines, so a line break comes back as a space. This is the one text here
  // that does not return exactly as written.
  EXPECT_EQ(std::get<TypeStep>(One("type F " + QuoteWord("two\nlines"))).text, "two lines");
}

TEST_F(ScenarioParserTest, ASeedLineLeadsTheScript) {
  ParsedScript parsed = ParseScript("# recorded\nseed 4294967295\nrestart\n");
  ASSERT_FALSE(parsed.error);
  ASSERT_EQ(parsed.steps.size(), 2u);
  // The largest 32-bit seed, 2^32 - 1, must not be cut or turn negative; the table below refuses
  // the next number up.
  EXPECT_EQ(std::get<SeedStep>(parsed.steps[0].action).seed, 4294967295u);
  EXPECT_TRUE(std::holds_alternative<RestartStep>(parsed.steps[1].action));
}

// The flag sits on the earlier step of each pair: "and look" marks the press, "and pref-set" marks
// the look, and pref-set itself stays unmarked because "wait 1" does not begin with "and".
TEST_F(ScenarioParserTest, AndJoinsActsIntoOneFrameAndKeepsEachAsWritten) {
  ParsedScript parsed =
      ParseScript("press fire\nand look 1.5 -2\n  and   pref-set Cash int 5 # aid\nwait 1\n");
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  // Must stop the test on a wrong count, since the loop below indexes four steps.
  ASSERT_EQ(parsed.steps.size(), 4u);
  const bool joined[] = {true, true, false, false};
  // The source loses the indent and the "and" with its spaces, but keeps a comment at the end of
  // the line.
  const char* written[] = {"press fire", "look 1.5 -2", "pref-set Cash int 5 # aid", "wait 1"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(parsed.steps[i].sameFrameAsNext, joined[i]) << i;
    EXPECT_EQ(parsed.steps[i].source, written[i]) << i;
  }
  EXPECT_EQ(std::get<LookStep>(parsed.steps[1].action).pitch, -2.0f);
  // Joins that must be refused: a load-scene or call-each-frame after "and", and a click joined to
  // a wait.
  for (const char* script : {"press fire\nand load-scene Menus\n", "wait 1\nand click Play\n",
                             "press fire\nand call-each-frame Button.Click 1 Canvas\n"})
    EXPECT_TRUE(ParseScript(script).error) << script;
}

struct MalformedCase {
  // Ends the test's name, so it must be unique and made of letters, digits and underscores.
  const char* name;
  const char* line;
  const char* message;  // a part of the error
};
// Test names show the case, not its bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

// Inherits the fixture so that the game's types are registered here too; otherwise "call
// Text.Explode" would fail on the type and not on the operation.
class MalformedScriptTest : public ScenarioParserTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedScriptTest, IsRefusedWithItsLine) {
  const std::string script = std::string("# set-up\nwait 1\n") + GetParam().line + "\nwait 1\n";
  ParsedScript parsed = ParseScript(script);
  ASSERT_TRUE(parsed.error);
  EXPECT_EQ(parsed.error->line, 3);
  EXPECT_NE(parsed.error->message.find(GetParam().message), std::string::npos) << parsed.error->message;
  EXPECT_TRUE(parsed.steps.empty());
}

// Number cases sit just past a limit or far beyond it. A wait of 86400 seconds is accepted above
// and 86401 refused here; 3000000000 is more than an int's 2147483647; seed 4294967296 is one too
// many. Messages are matched in part, so a case names only the words that tell its error from
// others. A new case needs a line that is wrong by itself or because it follows "wait 1".
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScriptTest,
    ::testing::Values(
        MalformedCase{"UnknownStep", "frobnicate now", "unknown step 'frobnicate'"},
        MalformedCase{"AndAfterAWait", "and press fire",
                      "\"and\" joins a step to the one before it in one frame"},
        MalformedCase{"AndWithNoStep", "and   # nothing", "\"and\" needs a step after it"},
        MalformedCase{"WaitWithoutTime", "wait", "usage: wait SECONDS"},
        MalformedCase{"NegativeWait", "wait -1", "SECONDS must be a number of seconds"},
        MalformedCase{"WaitBeyondDouble", "wait 1e300",
                      "SECONDS must be a number of seconds from 0 to 86400"},
        MalformedCase{"WaitOverADay", "wait 86401", "from 0 to 86400, not '86401'"},
        MalformedCase{"LimitOverADay", "wait-until scene Menus within 1e12", "the limit must be a number"},
        MalformedCase{"WalkLimitBeyondDouble", "walk-to enemy within 1e300", "the limit must be a number"},
        MalformedCase{"HoldOverADay", "hold fire 1e12", "SECONDS must be a number of seconds"},
        MalformedCase{"WithinWithoutNumber", "wait-until scene Menus within", "within needs a number"},
        MalformedCase{"WalkWithinWithoutNumber", "walk-to enemy within", "within needs a number"},
        MalformedCase{"WaitNotANumber", "wait 2s", "not '2s'"},
        MalformedCase{"InfiniteWait", "wait inf", "SECONDS must be"},
        MalformedCase{"UnknownCondition", "wait-until weather sunny", "unknown condition 'weather'"},
        MalformedCase{"ConditionWithoutName", "expect-scene", "missing NAME"},
        MalformedCase{"BadLimit", "wait-until scene Menus within soon", "the limit must be a number"},
        MalformedCase{"UnclosedQuote", "expect-text \"Play", "a quote is not closed"},
        MalformedCase{"ToggleWithoutState", "toggle Sound maybe", "expected on or off"},
        MalformedCase{"PrefOfUnknownType", "pref-set Cash long 5", "must be int, float or string"},
        MalformedCase{"PrefIntNotWhole", "pref-set Cash int 5.5", "whole number"},
        MalformedCase{"PrefIntOutOfRange", "pref-set Cash int 3000000000", "32-bit"},
        MalformedCase{"UnknownType", "call Nope.Run", "no component type 'Nope'"},
        MalformedCase{"UnknownOperation", "call Text.Explode", "Text declares no operation 'Explode'"},
        MalformedCase{"MissingArgument", "call Text.SetText", "takes an argument (string)"},
        MalformedCase{"ExtraArgument", "call Button.Click now", "takes no argument"},
        MalformedCase{"EachFrameWithArgument", "call-each-frame Text.SetText 2 Canvas", "takes an argument"},
        MalformedCase{"EachFrameWithoutTarget", "call-each-frame Button.Click 2", "usage: call-each-frame"},
        MalformedCase{"NotAnOperation", "click-for Splash", "expected TYPE.OPERATION"},
        MalformedCase{"EnableUnknownType", "enable Nope", "no component type 'Nope'"},
        MalformedCase{"NoDamage", "damage enemy 0", "AMOUNT must be more than 0"},
        MalformedCase{"InvulnerableHow", "invulnerable", "usage: invulnerable on|off"},
        MalformedCase{"EmptyTag", "walk-to tag:", "names nothing"},
        MalformedCase{"LookWithOneAngle", "look 10", "usage: look YAW PITCH"},
        MalformedCase{"NearWithoutDistance", "expect-near tag:Player enemy", "usage: near"},
        MalformedCase{"UnknownAction", "press teleport", "unknown action 'teleport' (forward, back"},
        MalformedCase{"HoldWithoutTime", "hold fire", "usage: hold ACTION SECONDS"},
        // A trigger or a stick is no button to tap; the message lists the buttons.
        MalformedCase{"PadTrigger", "pad RightTrigger",
                      "unknown gamepad button 'RightTrigger' (A, B, X, Y, Back"},
        MalformedCase{"PadWithoutButton", "pad", "usage: pad BUTTON"},
        MalformedCase{"UnknownComparison", "expect-health enemy ~ 5", "expected <, <=, =, >= or >"},
        MalformedCase{"UnknownFlag", "expect-player flying on", "unknown player flag 'flying'"},
        MalformedCase{"FlagWithoutState", "expect-player sprinting", "usage: player FLAG on|off"},
        MalformedCase{"SeedAfterSteps", "seed 5", "the seed line must come before every step"},
        MalformedCase{"SeedZero", "seed 0", "N must be a whole number from 1 to 4294967295"},
        MalformedCase{"SeedTooLarge", "seed 4294967296", "not '4294967296'"},
        MalformedCase{"RestartWithWords", "restart now", "usage: restart"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
