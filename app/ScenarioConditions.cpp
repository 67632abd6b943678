#include "app/ScenarioConditions.h"

#include <sstream>

#include "app/ScenarioTargets.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace scenario {

namespace {

using K = Condition::Kind;

// At most this many shown texts are listed when an expected one is missing.
constexpr size_t kListedTexts = 8;

std::vector<engine::Text*> ShownTexts(const ScenarioWorld& world) {
  std::vector<engine::Text*> shown;
  for (engine::Text* t : world.All<engine::Text>())
    if (t->isActiveAndEnabled()) shown.push_back(t);
  return shown;
}

Outcome TextShown(const Condition& c, const ScenarioWorld& world) {
  const auto shown = ShownTexts(world);
  for (engine::Text* t : shown)
    if (t->text() == c.subject) return Outcome::Pass();
  std::string got = "no such text";
  for (size_t i = 0; i < shown.size() && i < kListedTexts; ++i)
    got += (i == 0 ? " (shown: " : ", ") + Quoted(shown[i]->text());
  if (shown.size() > kListedTexts) got += ", ...";
  if (!shown.empty()) got += ")";
  return Outcome::Fail("text " + Quoted(c.subject), got);
}

Outcome NoTextShown(const Condition& c, const ScenarioWorld& world) {
  for (engine::Text* t : ShownTexts(world))
    if (t->text() == c.subject)
      return Outcome::Fail("no text " + Quoted(c.subject), "it at " + t->gameObject()->Path());
  return Outcome::Pass();
}

Outcome ActiveState(const Condition& c, const ScenarioWorld& world) {
  const bool wantActive = c.kind == K::Active;
  const std::string expected = c.subject + (wantActive ? " active" : " inactive");
  engine::GameObject* object = world.Find(c.subject);
  if (!object) return Outcome::Fail(expected, "no object " + c.subject);
  if (object->activeInHierarchy() == wantActive) return Outcome::Pass();
  return Outcome::Fail(expected, c.subject + (wantActive ? " inactive" : " active"));
}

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
  expected << c.target.Text() << " within " << c.distance << " of " << c.other.Text();
  std::string why;
  engine::GameObject* a = ResolveTarget(c.target, world, why);
  engine::GameObject* b = a ? ResolveTarget(c.other, world, why) : nullptr;
  if (!b) return Outcome::Fail(expected.str(), why);
  const float distance = (TargetPoint(*a) - TargetPoint(*b)).Magnitude();
  if (distance <= c.distance) return Outcome::Pass();
  std::ostringstream got;
  got << distance << " apart";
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
    case K::Pref:
      return PrefValue(c);
    case K::Log:
      if (world.Logged(c.subject)) return Outcome::Pass();
      return Outcome::Fail("a log line containing " + Quoted(c.subject), "none");
    case K::Near:
      return Near(c, world);
  }
  return Outcome::Pass();
}

}  // namespace scenario
