#include "app/ScenarioUiSteps.h"

#include <algorithm>
#include <cmath>

#include "app/WindowHand.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace scenario {

// The widget's own texts come first, then those of its direct children; texts nested deeper are
// not found.
std::vector<std::string> LabelsOf(const engine::GameObject& widget) {
  std::vector<std::string> labels;
  auto collect = [&labels](const engine::GameObject& o) {
    for (const auto& c : o.components())
      if (auto* t = dynamic_cast<engine::Text*>(c.get())) labels.push_back(t->text());
  };
  collect(widget);
  for (const engine::GameObject* child : widget.children()) collect(*child);
  return labels;
}

std::string UniqueLabel(const ScenarioWorld& world, const engine::Button& button) {
  std::vector<engine::Button*> usable;
  for (engine::Button* b : world.All<engine::Button>())
    if (b->AcceptsInput()) usable.push_back(b);
  // Labels are tried in order and the first that a single usable button shows wins. If two usable
  // buttons show "Play" and this one also shows "Level 2", "Play" counts 2 and is passed over, and
  // "Level 2" is returned.
  for (const std::string& label : LabelsOf(*button.gameObject())) {
    if (label.empty() || label.find('\n') != std::string::npos) continue;
    const auto shows = [&label](const engine::Button* b) {
      return std::ranges::count(LabelsOf(*b->gameObject()), label) > 0;
    };
    // This counts buttons, not texts, so a button that shows the label twice still counts once.
    if (std::ranges::count_if(usable, shows) == 1) return label;
  }
  return {};
}

namespace {

bool HasLabel(const engine::GameObject& object, const std::string& label) {
  const std::vector<std::string> labels = LabelsOf(object);
  return std::ranges::find(labels, label) != labels.end();
}

template <typename W>
std::vector<W*> Labelled(const ScenarioWorld& world, const std::string& label) {
  // Widgets that refuse input are kept in the list, so that PickUsable can say why one refused
  // instead of reporting none.
  std::vector<W*> found;
  for (W* w : world.All<W>())
    if (HasLabel(*w->gameObject(), label)) found.push_back(w);
  return found;
}

// Meant for a widget that has just refused input: if it is active and enabled, interactability is
// the reason left. A disabled component is reported as hidden too.
std::string WhyRefused(const engine::Selectable& widget) {
  return widget.gameObject()->Path() + (widget.isActiveAndEnabled() ? " not interactable" : " hidden");
}

// The one candidate a player can operate. Two usable ones make the step
// ambiguous, which fails it rather than tapping a widget the script did not mean.
template <typename W>
Outcome PickUsable(const std::vector<W*>& candidates, const std::string& what, W*& picked) {
  // `picked` is set only when the outcome passes, so callers must check the outcome before they
  // use the pointer.
  std::vector<W*> usable;
  for (W* w : candidates)
    if (w->AcceptsInput()) usable.push_back(w);
  if (usable.size() == 1) {
    picked = usable.front();
    return Outcome::Pass();
  }
  if (usable.size() > 1) {
    std::string got = std::to_string(usable.size()) + ":";
    for (W* w : usable) got += " " + w->gameObject()->Path();
    return Outcome::Fail("one active, interactable " + what, got);
  }
  return Outcome::Fail("an active, interactable " + what,
                       candidates.empty() ? std::string("none") : WhyRefused(*candidates.front()));
}

// The widget of type W on the object at `path`, as the only candidate.
template <typename W>
std::vector<W*> AtPath(const ScenarioWorld& world, const std::string& path) {
  // A missing object and an object without a W both give an empty list, which PickUsable reports
  // as "none".
  engine::GameObject* object = world.Find(path);
  W* widget = object ? object->GetComponent<W>() : nullptr;
  return widget ? std::vector<W*>{widget} : std::vector<W*>{};
}

// `op.arg` must hold the type that `argKind` names, because std::get throws on another one. The
// button's own argument is probed with get_if, so a different type there is simply no match.
bool SameArgument(const engine::MethodArg& bound, const OperationRef& op) {
  switch (op.argKind) {
    case engine::ArgKind::Int:
      return std::get_if<int>(&bound) && std::get<int>(bound) == std::get<int>(op.arg);
    case engine::ArgKind::Float: {
      // Content and script both write decimals; they may round a last bit apart.
      const float* f = std::get_if<float>(&bound);
      const float want = std::get<float>(op.arg);
      // The margin is 1e-6 up to a magnitude of 1 and grows with the value beyond that: for 250 it
      // is 0.00025.
      return f && std::fabs(*f - want) <= 1e-6f * std::max(1.0f, std::fabs(want));
    }
    case engine::ArgKind::String:
      return std::get_if<std::string>(&bound) &&
             std::get<std::string>(bound) == std::get<std::string>(op.arg);
    case engine::ArgKind::Object: {
      engine::GameObject* const* o = std::get_if<engine::GameObject*>(&bound);
      // The script may give the object's full path or just its name. A binding whose object is
      // null matches neither.
      return o && *o && ((*o)->Path() == op.objectPath || (*o)->name == op.objectPath);
    }
    default:
      return true;
  }
}

bool BoundTo(const engine::Button& button, const OperationRef& op) {
  // One matching call among several on the button is enough. A step without an argument matches
  // whatever argument is bound, so two buttons that differ only in it are both candidates, and the
  // step fails as ambiguous if both are usable.
  for (const auto& call : button.onClick.persistentCalls())
    if (call.componentName() == op.type && call.method() == op.method &&
        (!op.hasArg || SameArgument(call.fixedArgument(), op)))
      return true;
  return false;
}

}  // namespace

namespace {

// Operates the picked widget: in a window through the real pointer at
// `across` of its width (the step fails when the click lands elsewhere),
// else directly, then lets the frame run in which the input lands.
Outcome Operate(ScenarioWorld& world, Outcome picked, engine::Selectable* widget, float across,
                const std::function<void()>& direct) {
  if (!picked.passed || !widget) return world.Settle(picked);
  if (!WindowHand::Present()) {
    direct();
    return world.Settle(picked);
  }
  const std::string problem = WindowHand::Click(*widget, across, [&world] { world.Run(1); });
  return problem.empty() ? picked : Outcome::Fail("a click on " + widget->gameObject()->Path(), problem);
}

}  // namespace

Outcome UiSteps::operator()(const ClickStep& step) {
  const auto labelled = Labelled<engine::Button>(world_, step.label);
  // A button of the immediate-mode GUI (the debug pause menu's), when no widget has that label.
  const engine::GuiItem* drawn = engine::Gui::Find(step.label);
  if (labelled.empty() && drawn && drawn->kind == engine::GuiItemKind::Button) {
    engine::Gui::Click(step.label);
    return world_.Settle(Outcome::Pass());
  }
  engine::Button* button = nullptr;
  Outcome o = PickUsable(labelled, "button " + Quoted(step.label), button);
  return Operate(world_, o, button, 0.5f, [button] { button->Click(); });
}

Outcome UiSteps::operator()(const ClickForStep& step) {
  std::vector<engine::Button*> bound;
  for (engine::Button* b : world_.All<engine::Button>())
    if (BoundTo(*b, step.operation)) bound.push_back(b);
  std::string what = "button for " + step.operation.Text();
  if (step.operation.hasArg) what += " with that argument";
  engine::Button* button = nullptr;
  Outcome o = PickUsable(bound, what, button);
  return Operate(world_, o, button, 0.5f, [button] { button->Click(); });
}

Outcome UiSteps::operator()(const ToggleStep& step) {
  auto candidates = AtPath<engine::Toggle>(world_, step.labelOrPath);
  if (candidates.empty()) candidates = Labelled<engine::Toggle>(world_, step.labelOrPath);
  engine::Toggle* toggle = nullptr;
  Outcome o = PickUsable(candidates, "toggle " + Quoted(step.labelOrPath), toggle);
  // A player who finds it already in the wanted state leaves it alone.
  if (o.passed && toggle->isOn() == step.on) return world_.Settle(o);
  return Operate(world_, o, toggle, 0.5f, [toggle] { toggle->Click(); });
}

Outcome UiSteps::operator()(const SliderStep& step) {
  engine::Slider* slider = nullptr;
  Outcome o = PickUsable(AtPath<engine::Slider>(world_, step.path), "slider at " + step.path, slider);
  if (!o.passed) return o;
  // The pointer goes down on the track where the value lies.
  const float span = slider->maxValue() - slider->minValue();
  const float across = span != 0 ? std::clamp((step.value - slider->minValue()) / span, 0.0f, 1.0f) : 0.5f;
  return Operate(world_, o, slider, across, [slider, &step] { slider->Drag(step.value); });
}

Outcome UiSteps::operator()(const TypeStep& step) {
  engine::InputField* field = nullptr;
  Outcome o = PickUsable(AtPath<engine::InputField>(world_, step.path), "input field at " + step.path, field);
  // Leaving early skips no frame, since Settle runs none for a failed outcome.
  if (!o.passed) return o;
  // Selecting the whole text and typing over it, then leaving the field.
  field->SetText("");
  field->Type(step.text);
  field->EndEdit();
  return world_.Settle(o);
}

}  // namespace scenario
