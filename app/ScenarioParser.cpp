/*
 * Turns the text of a scenario script into typed steps, or into the first error with the number of
 * its line. Each line is split into words, its first word picks a parser from a table, and that
 * parser reads the remaining words into a step. Bad words are reported by throwing SyntaxError
 * from wherever they are read; ParseScript catches it and adds the line number. Component types
 * and operations are looked up in the engine's type registry while parsing, so they must be
 * registered before a script is parsed, and a misspelt one is reported before any step is played.
 */
#include "app/ScenarioParser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "app/ScenarioActions.h"
#include "app/ScenarioLine.h"
#include "app/ScenarioPlayerState.h"
#include "engine/core/Component.h"
#include "kit/input/InputBindings.h"

namespace scenario {

namespace {

using Parse = std::function<StepAction(ScenarioLine&)>;

struct StepSyntax {
  const char* usage;  // shown when the words do not fit
  // Takes the line by non-const reference because a parser may shorten it: TakeWithin removes the
  // limit from the end.
  Parse parse;
};

[[noreturn]] void Usage(const char* usage) { throw SyntaxError(std::string("usage: ") + usage); }

// The counts include the step's own name, which is word 0, so "wait SECONDS" needs exactly 2.
// SIZE_MAX as the maximum leaves the length open for steps that hold a text or target with spaces.
void NeedWords(const ScenarioLine& line, size_t min, size_t max, const char* usage) {
  if (line.size() < min || line.size() > max) Usage(usage);
}

// ============================================================================
// [SECTION] Targets, conditions and operations
// ============================================================================

TargetSpec ParseTarget(const std::string& text) {
  // Gives nullopt when the prefix does not match, so the caller can try the next form. A bare
  // "tag:" throws instead of falling through to be taken for a path; "tag:Barrel" gives Kind::Tag
  // with "Barrel".
  auto prefixed = [&text](const char* prefix, TargetSpec::Kind kind) -> std::optional<TargetSpec> {
    const std::string p = prefix;
    if (text.rfind(p, 0) != 0) return std::nullopt;
    if (text.size() == p.size()) throw SyntaxError("the target '" + text + "' names nothing");
    return TargetSpec{kind, text.substr(p.size())};
  };
  // The whole text must be exactly "enemy", in lower case; "Enemy" or "enemy 2" falls through to
  // the last line and becomes a path.
  if (text == "enemy") return {TargetSpec::Kind::Enemy, ""};
  if (auto t = prefixed("tag:", TargetSpec::Kind::Tag)) return *t;
  if (auto t = prefixed("name:", TargetSpec::Kind::Name)) return *t;
  return {TargetSpec::Kind::Path, text};
}

// Checks the name and hands it back as written; the step stores the word, not the resolved action.
std::string ParseAction(const std::string& word) {
  if (!ScriptAction::Named(word))
    throw SyntaxError("unknown action '" + word + "' (" + ScriptAction::Names() + ")");
  return word;
}

std::string ParseKey(const std::string& word) {
  if (!kit::InputBindings::IsKeyName(word))
    throw SyntaxError("unknown key '" + word + "' (A to Z, Alpha0 to Alpha9, F1 to F12, Space, Mouse0...)");
  return word;
}

// Two tests are needed: the name must be a known control, and that control must be a button, so
// other controls are refused although their names are known.
kit::GamepadControl ParsePadButton(const std::string& word) {
  const auto control = kit::GamepadControlFromName(word);
  if (control && kit::IsButton(*control)) return *control;
  // The list of valid names is gathered from the controls themselves, and just on failure, so a
  // new button appears in the message without a change here.
  std::string buttons;
  for (size_t i = 0; i < kit::kGamepadControlCount; ++i)
    if (const auto c = static_cast<kit::GamepadControl>(i); kit::IsButton(c))
      buttons += (buttons.empty() ? "" : ", ") + std::string(kit::Name(c));
  throw SyntaxError("unknown gamepad button '" + word + "' (" + buttons + ")");
}

bool ParseOnOff(const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  throw SyntaxError("expected on or off, not '" + word + "'");
}

Condition::Comparison ParseComparison(const std::string& word) {
  using C = Condition::Comparison;
  static const std::map<std::string, C> kComparisons = {
      {"<", C::Less}, {"<=", C::LessOrEqual}, {"=", C::Equal}, {">=", C::GreaterOrEqual}, {">", C::Greater}};
  if (auto it = kComparisons.find(word); it != kComparisons.end()) return it->second;
  throw SyntaxError("expected <, <=, =, >= or >, not '" + word + "'");
}

// Each condition's words after its keyword, from `first` on.
using ConditionWords = void (*)(const ScenarioLine& line, size_t first, Condition& c);

// The subject is everything after the keyword, so names and texts with spaces need no quotes. The
// kind must already be set in `c`: it picks the word that the error uses for a missing subject.
void SubjectWords(const ScenarioLine& line, size_t first, Condition& c) {
  using K = Condition::Kind;
  const bool path = c.kind == K::Active || c.kind == K::Inactive || c.kind == K::Gone;
  c.subject = line.Rest(first, path ? "PATH" : c.kind == K::Scene ? "NAME" : "TEXT");
}

// KEY is a single word and the rest is the value. `first` is 1 after expect-pref and 2 after
// "wait-until pref", so the size check is relative to it.
void PrefWords(const ScenarioLine& line, size_t first, Condition& c) {
  if (line.size() < first + 2) Usage("pref KEY VALUE");
  c.subject = line.Word(first);
  c.value = line.Rest(first + 1, "VALUE");
}

// Two targets in a row leave no mark between them, so the first is one word, the last word is the
// distance and all between is the second target. "expect-near enemy name:Red Barrel 5" has 5
// words: the second target is words 2 and 3, "name:Red Barrel".
void NearWords(const ScenarioLine& line, size_t first, Condition& c) {
  if (line.size() < first + 3) Usage("near TARGET TARGET DISTANCE (quote a first target holding spaces)");
  c.target = ParseTarget(line.Word(first));
  c.other = ParseTarget(line.Text(first + 1, line.size() - 1, "TARGET"));
  c.number = ParseFloat(line.Word(line.size() - 1), "DISTANCE");
  if (c.number < 0) throw SyntaxError("DISTANCE must not be negative");
}

// Reads from the end, as the last two words have a fixed place and the target may hold spaces. In
// "expect-health name:Big Boss <= 50" n is 5, so word 4 is the number, word 3 the comparison and
// words 1 to 2 the target. The size check keeps the target's range from being empty.
void HealthWords(const ScenarioLine& line, size_t first, Condition& c) {
  const size_t n = line.size();
  if (n < first + 3) Usage("health TARGET <|<=|=|>=|> HITPOINTS");
  c.target = ParseTarget(line.Text(first, n - 2, "TARGET"));
  c.comparison = ParseComparison(line.Word(n - 2));
  c.number = ParseFloat(line.Word(n - 1), "HITPOINTS");
}

// The last word is the angle and whatever stands before it is the target, spaces included.
void FacingWords(const ScenarioLine& line, size_t first, Condition& c) {
  if (line.size() < first + 2) Usage("facing TARGET DEGREES");
  c.target = ParseTarget(line.Text(first, line.size() - 1, "TARGET"));
  c.number = ParseFloat(line.Word(line.size() - 1), "DEGREES");
}

void HashWords(const ScenarioLine& line, size_t first, Condition& c) {
  if (line.size() != first + 1) Usage("world-hash HEX");
  c.subject = line.Word(first);
  // The hash stays text, so its form is checked here: upper-case digits, a "0x" prefix or dropped
  // leading zeros are errors instead of a comparison that could not match.
  const bool hex =
      c.subject.size() == 16 && c.subject.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (!hex) throw SyntaxError("HEX must be 16 lower-case hexadecimal digits");
}

void PlayerWords(const ScenarioLine& line, size_t first, Condition& c) {
  if (line.size() != first + 2) Usage("player FLAG on|off");
  c.subject = line.Word(first);
  // An unknown flag stops the script here, with the valid names listed.
  if (!IsPlayerFlag(c.subject))
    throw SyntaxError("unknown player flag '" + c.subject + "' (" + PlayerFlagNames() + ")");
  c.on = ParseOnOff(line.Word(first + 1));
}

// The condition `keyword` with its words from `first` on.
Condition ParseCondition(const ScenarioLine& line, const std::string& keyword, size_t first) {
  using K = Condition::Kind;
  // One table serves both wait-until and the expect-... checks, so a condition added here works in
  // both. Each entry pairs the kind with the function that reads its words.
  static const std::map<std::string, std::pair<K, ConditionWords>> kConditions = {
      {"scene", {K::Scene, SubjectWords}},
      {"text", {K::Text, SubjectWords}},
      {"no-text", {K::NoText, SubjectWords}},
      {"active", {K::Active, SubjectWords}},
      {"inactive", {K::Inactive, SubjectWords}},
      {"gone", {K::Gone, SubjectWords}},
      {"pref", {K::Pref, PrefWords}},
      {"log", {K::Log, SubjectWords}},
      {"no-log", {K::NoLog, SubjectWords}},
      {"near", {K::Near, NearWords}},
      {"health", {K::Health, HealthWords}},
      {"player", {K::Player, PlayerWords}},
      {"facing", {K::Facing, FacingWords}},
      {"world-hash", {K::WorldHash, HashWords}}};
  auto it = kConditions.find(keyword);
  if (it == kConditions.end()) {
    std::string known;
    for (const auto& [name, _] : kConditions) known += (known.empty() ? "" : ", ") + name;
    throw SyntaxError("unknown condition '" + keyword + "' (" + known + ")");
  }
  Condition c;
  // Set the kind before calling the word reader: SubjectWords looks at it.
  c.kind = it->second.first;
  it->second.second(line, first, c);
  return c;
}

// Null both for a name the registry does not know and for a registered type that is not a
// component, so callers need one test for either case.
const engine::TypeInfo* ComponentType(const std::string& name) {
  const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(name);
  return type && type->IsA(engine::Component::StaticType()) ? type : nullptr;
}

// TYPE.OPERATION with its argument from word `argAt` on; `argOptional` lets a
// click-for match any argument when none is given.
OperationRef ParseOperation(const ScenarioLine& line, size_t argAt, bool argOptional) {
  // Word 1 is TYPE.OPERATION in each step that comes here. Callers check for at least two words
  // first, because Word throws std::out_of_range past the end, which ParseScript does not catch.
  const std::string& word = line.Word(1);
  // Splits at the first dot, and both sides must hold something: ".Open", "Door." and "Door" are
  // all refused.
  const size_t dot = word.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == word.size())
    throw SyntaxError("expected TYPE.OPERATION, not '" + word + "'");
  OperationRef op;
  op.type = word.substr(0, dot);
  op.method = word.substr(dot + 1);
  const engine::TypeInfo* type = ComponentType(op.type);
  if (!type) throw SyntaxError("no component type '" + op.type + "'");
  const engine::MethodInfo* method = type->FindMethod(op.method);
  if (!method) throw SyntaxError(op.type + " declares no operation '" + op.method + "'");
  op.argKind = method->arg;
  // An argAt at or past the end means no argument was written; call-each-frame relies on this by
  // passing the line's size.
  op.hasArg = line.size() > argAt;
  // Without an argument, an operation that takes one is accepted just for click-for. hasArg stays
  // false there, which tells it apart from an argument that was given.
  if (!op.hasArg) {
    if (op.argKind != engine::ArgKind::None && !argOptional)
      throw SyntaxError(op.Text() + " takes an argument (" + engine::ArgKindName(op.argKind) + ")");
    return op;
  }
  // The declared kind decides how the words are read: a number must be exactly one word, while a
  // string or an object path runs to the end of the line.
  switch (op.argKind) {
    case engine::ArgKind::None:
      throw SyntaxError(op.Text() + " takes no argument");
    case engine::ArgKind::Int:
      if (line.size() != argAt + 1) Usage("TYPE.OPERATION INT");
      op.arg = ParseInt(line.Word(argAt), "the argument");
      break;
    case engine::ArgKind::Float:
      if (line.size() != argAt + 1) Usage("TYPE.OPERATION NUMBER");
      op.arg = ParseFloat(line.Word(argAt), "the argument");
      break;
    case engine::ArgKind::String:
      op.arg = line.Rest(argAt, "the argument");
      break;
    case engine::ArgKind::Object:
      // Stored as a path and not looked up: which objects exist depends on the scene when the step
      // runs.
      op.objectPath = line.Rest(argAt, "the argument");
      break;
  }
  return op;
}

// A trailing "within SECONDS", removed from the line; the default limit when absent.
double TakeWithin(ScenarioLine& line) {
  // Call this before the other words are read, or the limit would become part of a text that runs
  // to the end of the line. The count includes the step's name.
  const size_t n = line.size();
  // "scene Menus within" would otherwise wait for a scene called "Menus within".
  if (n >= 3 && !line.Quoted(n - 1) && line.Word(n - 1) == "within")
    throw SyntaxError("within needs a number of seconds (quote a text that ends with it)");
  // Four words are the least that hold a step, something to act on, "within" and a number.
  // "wait-until scene Menus within 5" has 5: word 3 is "within", the limit becomes 5 and three
  // words remain. A quoted "within" counts as text. An unquoted text such as "starts within reach"
  // fails on "reach" as a number, so it must be quoted whole.
  if (n < 4 || line.Quoted(n - 2) || line.Word(n - 2) != "within") return kDefaultLimitSeconds;
  const double seconds = ParseSeconds(line.Word(n - 1), "the limit");
  line.DropLast(2);
  return seconds;
}

// ============================================================================
// [SECTION] Steps
// ============================================================================

StepAction ParsePrefSet(ScenarioLine& line) {
  NeedWords(line, 4, SIZE_MAX, "pref-set KEY int|float|string VALUE");
  PrefSetStep step{line.Word(1), 0};
  const std::string& type = line.Word(2);
  // Handled before the exact word count below, since a string may span several words while a
  // number may not.
  if (type == "string") {
    step.value = line.Rest(3, "VALUE");
    return step;
  }
  if (line.size() != 4) Usage("pref-set KEY int|float|string VALUE");
  if (type == "int")
    step.value = ParseInt(line.Word(3), "VALUE");
  else if (type == "float")
    step.value = ParseFloat(line.Word(3), "VALUE");
  else
    throw SyntaxError("the type must be int, float or string, not '" + type + "'");
  return step;
}

StepAction ParseEnable(ScenarioLine& line) {
  NeedWords(line, 2, SIZE_MAX, "enable TYPE [TARGET]");
  EnableStep step;
  step.type = line.Word(1);
  if (!ComponentType(step.type)) throw SyntaxError("no component type '" + step.type + "'");
  // Without a target onTarget stays false and `target` keeps its default, so whoever runs the step
  // must look at the flag first.
  step.onTarget = line.size() > 2;
  if (step.onTarget) step.target = ParseTarget(line.Rest(2, "TARGET"));
  return step;
}

StepAction ParseDamage(ScenarioLine& line) {
  NeedWords(line, 3, SIZE_MAX, "damage TARGET AMOUNT");
  // The last word is the amount and the words between are the target: "damage name:Oil Drum 30"
  // gives "name:Oil Drum" and 30. Zero and negative amounts are refused.
  const float amount = ParseFloat(line.Word(line.size() - 1), "AMOUNT");
  if (amount <= 0) throw SyntaxError("AMOUNT must be more than 0");
  return DamageStep{ParseTarget(line.Text(1, line.size() - 1, "TARGET")), amount};
}

// Built on the first call and shared from then on. The key is the step's first word, and each
// function checks its own word count before it reads words by index.
const std::map<std::string, StepSyntax>& Steps() {
  static const std::map<std::string, StepSyntax> kSteps = {
      {"wait",
       {"wait SECONDS",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 2, 2, "wait SECONDS");
          return WaitStep{ParseSeconds(l.Word(1), "SECONDS")};
        }}},
      {"wait-until",
       {"wait-until CONDITION [within SECONDS]",
        [](ScenarioLine& l) -> StepAction {
          // The limit goes first, then the count is checked on what is left, so "wait-until scene
          // within 5" is reported as lacking a NAME instead of waiting for a scene named "within
          // 5".
          const double within = TakeWithin(l);
          NeedWords(l, 2, SIZE_MAX, "wait-until CONDITION [within SECONDS]");
          // The keyword is word 1, so the condition's own words start at 2; in an expect-... check
          // they start at 1.
          return WaitUntilStep{ParseCondition(l, l.Word(1), 2), within};
        }}},
      {"click", {"click LABEL", [](ScenarioLine& l) -> StepAction { return ClickStep{l.Rest(1, "LABEL")}; }}},
      {"click-for",
       {"click-for TYPE.OPERATION [ARG]",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 2, SIZE_MAX, "click-for TYPE.OPERATION [ARG]");
          return ClickForStep{ParseOperation(l, 2, true)};
        }}},
      {"toggle",
       {"toggle LABEL|PATH on|off",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 3, SIZE_MAX, "toggle LABEL|PATH on|off");
          // The last word is the state, so a label may hold spaces without quotes.
          return ToggleStep{l.Text(1, l.size() - 1, "LABEL"), ParseOnOff(l.Word(l.size() - 1))};
        }}},
      {"slider",
       {"slider PATH VALUE",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 3, SIZE_MAX, "slider PATH VALUE");
          return SliderStep{l.Text(1, l.size() - 1, "PATH"), ParseFloat(l.Word(l.size() - 1), "VALUE")};
        }}},
      {"type",
       {"type PATH TEXT",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 3, SIZE_MAX, "type PATH TEXT (quote a path holding spaces)");
          // PATH is a single word because the text after it runs to the end of the line; nothing
          // else would mark where the path stops.
          return TypeStep{l.Word(1), l.Rest(2, "TEXT")};
        }}},
      {"press",
       {"press ACTION",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 2, 2, "press ACTION");
          return PressStep{ParseAction(l.Word(1))};
        }}},
      {"release",
       {"release ACTION",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 2, 2, "release ACTION");
          return ReleaseStep{ParseAction(l.Word(1))};
        }}},
      {"press-key",
       {"press-key KEY",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 2, 2, "press-key KEY");
          return KeyStep{ParseKey(l.Word(1)), true};
        }}},
      {"release-key",
       {"release-key KEY",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 2, 2, "release-key KEY");
          return KeyStep{ParseKey(l.Word(1)), false};
        }}},
      {"hold",
       {"hold ACTION SECONDS",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 3, 3, "hold ACTION SECONDS");
          return HoldStep{ParseAction(l.Word(1)), ParseSeconds(l.Word(2), "SECONDS")};
        }}},
      {"look",
       {"look YAW PITCH",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 3, 3, "look YAW PITCH");
          return LookStep{ParseFloat(l.Word(1), "YAW"), ParseFloat(l.Word(2), "PITCH")};
        }}},
      {"aim-at",
       {"aim-at TARGET",
        [](ScenarioLine& l) -> StepAction { return AimAtStep{ParseTarget(l.Rest(1, "TARGET"))}; }}},
      {"walk-to",
       {"walk-to TARGET [within SECONDS]",
        [](ScenarioLine& l) -> StepAction {
          // Taken off before the target is read, or "walk-to enemy within 5" would look for a path
          // "enemy within 5".
          const double within = TakeWithin(l);
          return WalkToStep{ParseTarget(l.Rest(1, "TARGET")), within};
        }}},
      {"fight",
       {"fight [within SECONDS]",
        [](ScenarioLine& l) -> StepAction {
          // Reads its limit itself: "fight within 30" has three words, and TakeWithin looks for a
          // limit in lines of four or more. Two words pass this count but are refused below.
          NeedWords(l, 1, 3, "fight [within SECONDS]");
          if (l.size() == 1) return FightStep{};
          if (l.size() != 3 || l.Word(1) != "within") Usage("fight [within SECONDS]");
          return FightStep{ParseSeconds(l.Word(2), "SECONDS")};
        }}},
      {"pref-set", {"pref-set KEY int|float|string VALUE", ParsePrefSet}},
      {"load-scene",
       {"load-scene NAME", [](ScenarioLine& l) -> StepAction { return LoadSceneStep{l.Rest(1, "NAME")}; }}},
      {"call",
       {"call TYPE.OPERATION [ARG]",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 2, SIZE_MAX, "call TYPE.OPERATION [ARG]");
          CallStep step;
          step.operation = ParseOperation(l, 2, false);
          return step;
        }}},
      {"call-all",
       {"call-all TYPE.OPERATION [ARG]",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 2, SIZE_MAX, "call-all TYPE.OPERATION [ARG]");
          CallStep step;
          step.operation = ParseOperation(l, 2, false);
          // The one difference from "call": the same step type is used with this flag set.
          step.everyComponent = true;
          return step;
        }}},
      {"call-each-frame",
       {"call-each-frame TYPE.OPERATION SECONDS TARGET",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 4, SIZE_MAX, "call-each-frame TYPE.OPERATION SECONDS TARGET");
          // Passing the line's size as the argument's place makes ParseOperation see none, so the
          // seconds and the target are not mistaken for one. An operation that needs an argument
          // is therefore refused here.
          return CallStep{.operation = ParseOperation(l, l.size(), false),
                          .onTarget = true,
                          .target = ParseTarget(l.Rest(3, "TARGET")),
                          .seconds = ParseSeconds(l.Word(2), "SECONDS")};
        }}},
      {"enable", {"enable TYPE [TARGET]", ParseEnable}},
      {"damage", {"damage TARGET AMOUNT", ParseDamage}},
      {"teleport",
       {"teleport TARGET",
        [](ScenarioLine& l) -> StepAction { return TeleportStep{ParseTarget(l.Rest(1, "TARGET"))}; }}},
      {"invulnerable",
       {"invulnerable on|off",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 2, 2, "invulnerable on|off");
          return InvulnerableStep{ParseOnOff(l.Word(1))};
        }}},
      {"restart",
       {"restart",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 1, 1, "restart");
          return RestartStep{};
        }}},
      {"seed",
       {"seed N",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 2, 2, "seed N");
          const std::string& word = l.Word(1);
          std::uint32_t seed = 0;
          // from_chars takes neither a sign nor leading blanks for an unsigned type, and reports
          // overflow through `ec`: 4294967296 fails there. "12x" parses as 12 but stops early,
          // which the `end` test catches. Zero is refused separately.
          const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), seed);
          if (ec != std::errc() || end != word.data() + word.size() || seed == 0)
            throw SyntaxError("N must be a whole number from 1 to 4294967295, not '" + word + "'");
          return SeedStep{seed};
        }}},
      {"screenshot",
       {"screenshot FILE", [](ScenarioLine& l) -> StepAction { return ScreenshotStep{l.Rest(1, "FILE")}; }}},
      {"pad",
       {"pad BUTTON",
        [](ScenarioLine& l) -> StepAction {
          NeedWords(l, 2, 2, "pad BUTTON");
          return PadStep{ParsePadButton(l.Word(1))};
        }}},
  };
  return kSteps;
}

// "and STEP": the step acts in the frame of the one before it.
void JoinToTheStepBefore(Script& steps) {
  constexpr const char* kJoinable =
      "\"and\" joins a step to the one before it in one frame: both must be a click, click-for, toggle, "
      "slider, type, press, release, look or a testing aid other than load-scene and call-each-frame";
  // Expects the joined step to be on the list already, as its last element. An "and" on the
  // script's first step finds fewer than two steps and is refused.
  if (steps.size() < 2 || !ActsInOneFrame(steps[steps.size() - 2].action) ||
      !ActsInOneFrame(steps.back().action))
    throw SyntaxError(kJoinable);
  // The mark goes on the earlier step. In a chain of three steps, where the second and third begin
  // with "and", the first two carry it and the last does not.
  steps[steps.size() - 2].sameFrameAsNext = true;
}

StepAction ParseStep(ScenarioLine& line) {
  // The caller skips blank and comment lines, so word 0 exists.
  const std::string& name = line.Word(0);
  if (auto it = Steps().find(name); it != Steps().end()) return it->second.parse(line);
  // Every condition is also a check: expect-scene, expect-text, expect-no-text...
  if (name.rfind("expect-", 0) == 0) {
    // 7 is the length of "expect-": "expect-no-text" looks up "no-text". A bare "expect-" gives an
    // empty keyword, which ParseCondition reports as unknown.
    return ExpectStep{ParseCondition(line, name.substr(7), 1)};
  }
  throw SyntaxError("unknown step '" + name + "'");
}

}  // namespace

// Stops at the first bad line and then returns no steps at all, so a caller cannot play the good
// part of a broken script.
ParsedScript ParseScript(std::string_view text) {
  ParsedScript parsed;
  bool seedAllowed = true;  // the seed is only read before the game starts
  int number = 0;
  size_t at = 0;
  // With `<=` a text ending in a line break gets one more, empty, line, which adds no step; an
  // empty text also runs once and gives an empty script.
  while (at <= text.size()) {
    // The last line may have no line break; find then gives npos, which min turns into the end of
    // the text.
    const size_t end = std::min(text.find('\n', at), text.size());
    ++number;
    try {
      std::string_view written = text.substr(at, end - at);
      ScenarioLine line(written);
      // Quoting the word keeps it from joining: a quoted "and" is looked up as a step name.
      const bool joined = !line.empty() && line.Word(0) == "and" && !line.Quoted(0);
      if (joined) {
        // Just blanks can stand before the first word, so the first "and" found is the joining
        // word. The remainder is split again, so that the step's name is word 0 as its parser
        // expects.
        written.remove_prefix(written.find("and") + 3);
        line = ScenarioLine(written);
        if (line.empty()) throw SyntaxError("\"and\" needs a step after it");
      }
      if (!line.empty()) {
        // The text kept with the step starts at its name, without indentation or a leading "and".
        written.remove_prefix(std::min(written.find_first_not_of(" \t"), written.size()));
        // Added before the join and seed checks because both look at the end of the list. If
        // either throws, the whole list is dropped with it.
        parsed.steps.push_back({number, ParseStep(line), std::string(written)});
        if (joined) JoinToTheStepBefore(parsed.steps);
        if (std::holds_alternative<SeedStep>(parsed.steps.back().action) && !seedAllowed)
          throw SyntaxError("the seed line must come before every step");
        // Cleared by any step, a seed included, so a second seed line is refused too; blank and
        // comment lines do not count.
        seedAllowed = false;
      }
    } catch (const SyntaxError& e) {
      return {{}, ParseError{number, e.what()}};
    }
    // Steps over the line break. After the last line this is one past the text's size, which ends
    // the loop.
    at = end + 1;
  }
  return parsed;
}

}  // namespace scenario
