/*
 * Answers whether a condition holds in the game at this moment. Evaluate picks the check by the
 * condition's kind; no frame is run here, so a caller can ask again after each frame it runs
 * itself. A failure carries two texts, what was expected and what was found, worded to be read
 * together in one message. Where a target has to be found first, ResolveTarget fills in the reason
 * when it cannot be.
 */
#include "app/ScenarioConditions.h"

#include <sstream>

#include "app/ScenarioPlayerState.h"
#include "app/ScenarioTargets.h"
#include "app/ScenarioWorldHash.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Text.h"

namespace scenario {

namespace {

using K = Condition::Kind;

// At most this many shown texts are listed when an expected one is missing.
constexpr size_t kListedTexts = 8;

// Texts that exist but are switched off are left out, so they neither satisfy an expected text nor
// break a "no text" check.
std::vector<engine::Text*> ShownTexts(const ScenarioWorld& world) {
  std::vector<engine::Text*> shown;
  for (engine::Text* t : world.All<engine::Text>())
    if (t->isActiveAndEnabled()) shown.push_back(t);
  return shown;
}

Outcome TextShown(const Condition& c, const ScenarioWorld& world) {
  if (engine::Gui::Find(c.subject)) return Outcome::Pass();  // drawn by the immediate-mode GUI
  const auto shown = ShownTexts(world);
  // The whole text has to match: "Play" is not found in a label reading "Play again".
  for (engine::Text* t : shown)
    if (t->text() == c.subject) return Outcome::Pass();
  std::string got = "no such text";
  // With 10 texts shown, this lists 8 and the message ends in ", ...)". With none shown it stays
  // "no such text", without brackets.
  for (size_t i = 0; i < shown.size() && i < kListedTexts; ++i)
    got += (i == 0 ? " (shown: " : ", ") + Quoted(shown[i]->text());
  if (shown.size() > kListedTexts) got += ", ...";
  if (!shown.empty()) got += ")";
  return Outcome::Fail("text " + Quoted(c.subject), got);
}

Outcome NoTextShown(const Condition& c, const ScenarioWorld& world) {
  if (engine::Gui::Find(c.subject))
    return Outcome::Fail("no text " + Quoted(c.subject), "it in the immediate-mode GUI");
  for (engine::Text* t : ShownTexts(world))
    if (t->text() == c.subject)
      return Outcome::Fail("no text " + Quoted(c.subject), "it at " + t->gameObject()->Path());
  return Outcome::Pass();
}

// A missing object fails both kinds: Inactive needs an object that exists, and Gone is the kind
// for one that does not.
Outcome ActiveState(const Condition& c, const ScenarioWorld& world) {
  const bool wantActive = c.kind == K::Active;
  const std::string expected = c.subject + (wantActive ? " active" : " inactive");
  engine::GameObject* object = world.Find(c.subject);
  if (!object) return Outcome::Fail(expected, "no object " + c.subject);
  if (object->activeInHierarchy() == wantActive) return Outcome::Pass();
  return Outcome::Fail(expected, c.subject + (wantActive ? " inactive" : " active"));
}

// Values are compared as text, in the form Entries gives them, so "1.0" does not match an entry
// that reads "1". The loop goes on after a mismatch because the key may occur again; each value
// found under it is added to the failure message with its type.
Outcome PrefValue(const Condition& c) {
  std::string got;
  for (const auto& entry : engine::PlayerPrefs::Current().Entries()) {
    if (entry.key != c.subject) continue;
    if (entry.value == c.value) return Outcome::Pass();
    got += (got.empty() ? "pref " + c.subject + " " : " and ") + entry.value + " (" +
           std::string(engine::PreferenceStore::TypeName(entry.type)) + ")";
  }
  return Outcome::Fail("pref " + c.subject + " " + c.value, got.empty() ? "no pref " + c.subject : got);
}

Outcome Near(const Condition& c, const ScenarioWorld& world) {
  std::ostringstream expected;
  expected << c.target.Text() << " within " << c.number << " of " << c.other.Text();
  std::string why;
  engine::GameObject* a = ResolveTarget(c.target, world, why);
  // The second target is looked up only if the first was found. So why holds the reason for the
  // first failure, and testing b alone tells whether both exist.
  engine::GameObject* b = a ? ResolveTarget(c.other, world, why) : nullptr;
  if (!b) return Outcome::Fail(expected.str(), why);
  const float distance = (TargetPoint(*a) - TargetPoint(*b)).Magnitude();
  if (distance <= c.number) return Outcome::Pass();
  std::ostringstream got;
  got << distance << " apart";
  return Outcome::Fail(expected.str(), got.str());
}

bool Compare(float value, Condition::Comparison comparison, float number) {
  using C = Condition::Comparison;
  switch (comparison) {
    case C::Less:
      return value < number;
    case C::LessOrEqual:
      return value <= number;
    case C::GreaterOrEqual:
      return value >= number;
    case C::Greater:
      return value > number;
    default:
      // Equal ends up here: an exact float comparison without tolerance.
      return value == number;
  }
}

// The array is indexed by the enumerator's number, so the texts must stay in the order in which
// Comparison declares its values.
const char* ComparisonText(Condition::Comparison comparison) {
  constexpr const char* kTexts[] = {"<", "<=", "=", ">=", ">"};
  return kTexts[static_cast<int>(comparison)];
}

Outcome Health(const Condition& c, const ScenarioWorld& world) {
  std::ostringstream expected;
  expected << "health of " << c.target.Text() << " " << ComparisonText(c.comparison) << " " << c.number;
  std::string why;
  engine::GameObject* object = ResolveTarget(c.target, world, why);
  if (!object) return Outcome::Fail(expected.str(), why);
  const std::optional<float> hitPoints = HitPoints(*object);
  // An object without hit points fails whatever the comparison is, instead of counting as 0.
  if (!hitPoints) return Outcome::Fail(expected.str(), object->Path() + " without hit points");
  if (Compare(*hitPoints, c.comparison, c.number)) return Outcome::Pass();
  std::ostringstream got;
  got << "health " << *hitPoints;
  return Outcome::Fail(expected.str(), got.str());
}

Outcome PlayerState(const Condition& c, const ScenarioWorld& world) {
  const std::string expected = "player " + c.subject + (c.on ? " on" : " off");
  kit::PlayerController* player = ThePlayer(world);
  if (!player) return Outcome::Fail(expected, "no player");
  // The parser accepts only flags that IsPlayerFlag knows, so the subject is a known name for
  // scripts that come through it.
  if (PlayerFlag(*player, c.subject) == c.on) return Outcome::Pass();
  return Outcome::Fail(expected, "player " + c.subject + (c.on ? " off" : " on"));
}

Outcome Facing(const Condition& c, const ScenarioWorld& world) {
  std::ostringstream expected;
  expected << "the view within " << c.number << " degrees of " << c.target.Text();
  std::string why;
  kit::PlayerController* player = ThePlayer(world);
  engine::GameObject* target = player ? ResolveTarget(c.target, world, why) : nullptr;
  // ResolveTarget was not called in this case, so the reason is filled in here.
  if (!player) why = "no player";
  if (!target) return Outcome::Fail(expected.str(), why);
  const float off = DegreesOff(*player, AimPoint(*target));
  // The limit is inclusive: a view exactly 5 degrees off passes for 5.
  if (off <= c.number) return Outcome::Pass();
  std::ostringstream got;
  got << off << " degrees off";
  return Outcome::Fail(expected.str(), got.str());
}

}  // namespace

Outcome Evaluate(const Condition& c, const ScenarioWorld& world) {
  switch (c.kind) {
    case K::Scene: {
      const std::string& name = world.engine().ActiveScene().name();
      if (name == c.subject) return Outcome::Pass();
      return Outcome::Fail("scene " + c.subject, "scene " + name);
    }
    case K::Text:
      return TextShown(c, world);
    case K::NoText:
      return NoTextShown(c, world);
    case K::Active:
    case K::Inactive:
      return ActiveState(c, world);
    // An inactive object still exists and so is not gone; the failure says in which state it was
    // found.
    case K::Gone:
      if (engine::GameObject* object = world.Find(c.subject))
        return Outcome::Fail("no object " + c.subject,
                             object->activeInHierarchy() ? "it active" : "it inactive");
      return Outcome::Pass();
    case K::Pref:
      return PrefValue(c);
    case K::Log:
      if (world.Logged(c.subject)) return Outcome::Pass();
      return Outcome::Fail("a log line containing " + Quoted(c.subject), "none");
    case K::NoLog:
      if (!world.Logged(c.subject)) return Outcome::Pass();
      return Outcome::Fail("no log line containing " + Quoted(c.subject), "one");
    case K::Near:
      return Near(c, world);
    case K::Health:
      return Health(c, world);
    case K::Player:
      return PlayerState(c, world);
    case K::Facing:
      return Facing(c, world);
    case K::WorldHash: {
      const std::string hash = WorldHash(world);
      // Compared as text, so the case of the digits matters.
      if (hash == c.subject) return Outcome::Pass();
      return Outcome::Fail("world hash " + c.subject, "world hash " + hash);
    }
  }
  // A kind without a case above ends here and passes, so a new Kind needs its own case.
  return Outcome::Pass();
}

}  // namespace scenario
