// What every menu screen does the same way: showing and hiding configured
// objects (an unset one is skipped), filling stat bars, the click of its
// buttons, and the outcome of a free-cash video (50 cash with its message and
// a fresh top bar, or the "no video" message).
#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/PlayClick.h"

class InfoDialoge;
class TopBarScript;

namespace menus {

inline constexpr int kFreeCoins = 50;
inline constexpr const char* kCoinsMessage = "You received coins 50 cash";
inline constexpr const char* kNoVideoMessage = "No video found! Try again later.";

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void Fill(const engine::Ref<engine::Image>& bar, float amount) {
  if (bar) bar->SetFillAmount(amount);
}

using presentation::PlayClick;

// A free-cash button: the click, then a video for `purpose` (AdsManager's
// codes) on the first network that has one; `refuse` runs at once when none
// has. The screen pays in its frame when the purpose's flag comes up
// (AdsManager::TakeReward), or when the third network calls its success.
void AskForFreeCash(int purpose, const engine::Ref<engine::AudioSource>& click,
                    const std::function<void()>& refuse);

// Pays the free cash; `needCash` (the shop screens' not-enough-cash panel) closes too.
void PayFreeCoins(InfoDialoge* dialog, TopBarScript* topBar, engine::GameObject* needCash = nullptr);
void RefuseFreeCoins(InfoDialoge* dialog, engine::GameObject* needCash = nullptr);

}  // namespace menus
