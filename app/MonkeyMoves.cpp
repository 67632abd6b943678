#include "app/MonkeyMoves.h"

#include <algorithm>
#include <cstdio>

#include "app/ScenarioLine.h"
#include "app/ScenarioPlayerState.h"
#include "app/ScenarioUiSteps.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace scenario {

namespace {

// Texts a player may type, the odd ones a careless or hostile player types included.
const std::vector<std::string>& Typings() {
  static const std::vector<std::string> kTexts = {
      "",
      "Rookie",
      "   ",
      std::string(300, 'W'),
      "\xC3\x9Cn\xC3\xAF\x63\xC3\xB8\x64\xC3\xA9 \xE5\x90\x8D\xE5\x89\x8D \xF0\x9F\x8E\xAF",  // accents, CJK,
                                                                                              // emoji
      "quote \" and back\\slash",
      "# not a comment within 5",
      "%s%n%x",
      "'; DROP TABLE prefs; --",
  };
  return kTexts;
}

const char* const kMoves[] = {"forward", "back", "left", "right"};

// Rounds to two decimals before the line is played, so the run and a replay of its script use the
// same value.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

template <typename W>
std::vector<W*> Usable(const ScenarioWorld& world) {
  std::vector<W*> usable;
  for (W* w : world.All<W>())
    if (w->AcceptsInput()) usable.push_back(w);
  return usable;
}

}  // namespace

std::vector<std::string> MonkeyMoves::Next(const ScenarioWorld& world) {
  if (Chance(0.003)) return {"restart"};
  if (Chance(0.15)) return {"wait " + Number(Uniform(0.05, 2.0))};
  const bool player = ThePlayer(world) != nullptr;
  // With a player, about 59% of actions are chosen here (0.997 x 0.85 x 0.7) and about 25% go on
  // to the interface.
  if (player && Chance(0.7)) return PlayMove();
  std::vector<std::string> ui = UiMove(world);
  if (!ui.empty()) return ui;
  // Reached when the interface offered nothing, so that the caller still gets a line to play.
  return player ? PlayMove() : std::vector<std::string>{"wait " + Number(Uniform(0.05, 1.0))};
}

// Every widget a player could use now, each as the line that uses it and the
// widget it names. Widgets no line can name (a button whose label another
// shares, or that shows none) are left out rather than drawn and wasted.
std::vector<MonkeyMoves::Choice> MonkeyMoves::Choices(const ScenarioWorld& world) {
  std::vector<Choice> choices;
  for (engine::Button* button : Usable<engine::Button>(world))
    if (const std::string label = UniqueLabel(world, *button); !label.empty())
      choices.push_back({label, "click " + QuoteWord(label)});
  for (engine::Toggle* toggle : Usable<engine::Toggle>(world))
    if (const std::string path = PathTo(world, *toggle); !path.empty())
      choices.push_back({path, "toggle " + QuoteWord(path) + (toggle->isOn() ? " off" : " on")});
  for (engine::Slider* slider : Usable<engine::Slider>(world)) {
    const std::string path = PathTo(world, *slider);
    if (path.empty()) continue;
    const float low = std::min(slider->minValue(), slider->maxValue());
    const float high = std::max(slider->minValue(), slider->maxValue());
    choices.push_back({path, "slider " + QuoteWord(path) + " " + Number(Uniform(low, high))});
  }
  const auto& texts = Typings();
  for (engine::InputField* field : Usable<engine::InputField>(world))
    if (const std::string path = PathTo(world, *field); !path.empty())
      choices.push_back(
          {path, "type " + QuoteWord(path) + " " +
                     QuoteWord(texts[static_cast<size_t>(Pick(static_cast<int>(texts.size())))])});
  return choices;
}

// A curious player: a widget not used yet is far likelier to be tried than
// one used before, so the monkey goes on through the screens (menus to a
// level, objective to play) instead of going back and forth on the first.
std::vector<std::string> MonkeyMoves::UiMove(const ScenarioWorld& world) {
  const std::vector<Choice> choices = Choices(world);
  if (choices.empty()) return {};
  std::vector<double> weights;
  for (const Choice& choice : choices)
    weights.push_back(used_.contains(choice.widget) ? 1.0 : kNoveltyWeight);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  const Choice& chosen = choices[pick(rng_)];
  used_.insert(chosen.widget);
  return {chosen.line};
}

std::vector<std::string> MonkeyMoves::PlayMove() {
  // Nine equal draws; walking owns two of them, so it comes up twice as often as any other move.
  switch (Pick(9)) {
    case 0:
    case 1:
      return {"hold " + std::string(kMoves[Pick(4)]) + " " + Number(Uniform(0.2, 1.5))};
    case 2:
      return {"look " + Number(Uniform(-120, 120)) + " " + Number(Uniform(-40, 40))};
    case 3:
      return {"hold fire " + Number(Uniform(0.05, 1.2))};
    case 4:
      // Press and release are separate lines because PlayLine accepts exactly one step per line.
      return {"press reload", "release reload"};
    case 5:
      return {"press jump", "release jump"};
    case 6:
      return {"hold crouch " + Number(Uniform(0.2, 1.5))};
    case 7:  // pause, look at the pause screen a moment, resume
      return {"press menu", "release menu", "wait " + Number(Uniform(0.1, 1.0)), "press menu",
              "release menu"};
    default:
      return {"hold sprint " + Number(Uniform(0.2, 1.0))};
  }
}

}  // namespace scenario
