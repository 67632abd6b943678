/*
 * Picks the next action from one seeded generator and words it as script lines. Next draws in turn
 * for a restart, a wait and a play move, then tries the interface through UiMove, which returns
 * nothing when no control can be used or named. Each draw advances the same generator, so an equal
 * seed gives equal moves only while the worlds shown are equal too.
 */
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

std::vector<std::string> MonkeyMoves::UiMove(const ScenarioWorld& world) {
  const auto buttons = Usable<engine::Button>(world);
  const auto toggles = Usable<engine::Toggle>(world);
  const auto sliders = Usable<engine::Slider>(world);
  const auto fields = Usable<engine::InputField>(world);
  const size_t total = buttons.size() + toggles.size() + sliders.size() + fields.size();
  if (total == 0) return {};
  // One index runs over the four lists laid end to end, so each usable control is equally likely.
  // With 3 buttons and 2 toggles, an index of 4 passes the buttons, becomes 1 and picks the second
  // toggle.
  size_t i = static_cast<size_t>(Pick(static_cast<int>(total)));
  if (i < buttons.size()) {
    const std::string label = UniqueLabel(world, *buttons[i]);
    return label.empty() ? std::vector<std::string>{} : std::vector<std::string>{"click " + QuoteWord(label)};
  }
  i -= buttons.size();
  if (i < toggles.size()) {
    const std::string path = PathTo(world, *toggles[i]);
    if (path.empty()) return {};
    return {"toggle " + QuoteWord(path) + (toggles[i]->isOn() ? " off" : " on")};
  }
  i -= toggles.size();
  if (i < sliders.size()) {
    const std::string path = PathTo(world, *sliders[i]);
    if (path.empty()) return {};
    // The distribution needs its lower bound first, and a slider's minimum may lie above its
    // maximum.
    const float low = std::min(sliders[i]->minValue(), sliders[i]->maxValue());
    const float high = std::max(sliders[i]->minValue(), sliders[i]->maxValue());
    return {"slider " + QuoteWord(path) + " " + Number(Uniform(low, high))};
  }
  i -= sliders.size();
  const std::string path = PathTo(world, *fields[i]);
  if (path.empty()) return {};
  const auto& texts = Typings();
  return {"type " + QuoteWord(path) + " " +
          QuoteWord(texts[static_cast<size_t>(Pick(static_cast<int>(texts.size())))])};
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
