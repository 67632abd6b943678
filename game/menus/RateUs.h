// The rate-the-game dialog: a like page, then a rate page. Rating or declining
// records "RateGame" = 3, so a won level never offers the dialog again.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/menus/StoreLinks.h"

class RateUs : public engine::Component {
  ENGINE_TYPE(RateUs, engine::Component)
 public:
  engine::Ref<engine::GameObject> likeScreen;
  engine::Ref<engine::GameObject> rateScreen;
  std::shared_ptr<const StoreLinks> storeLinks;

  // Records the answer, opens this game's store page and closes the dialog.
  void RateUsButton();
  void SetRatePref();

  static void Describe(engine::TypeBuilder<RateUs>& t) {
    t.Field("likeScreen", &RateUs::likeScreen)
        .Field("rateScreen", &RateUs::rateScreen)
        .Field("storeLinks", &RateUs::storeLinks)
        .Method("RateUsButton", &RateUs::RateUsButton)
        .Method("SetRatePref", &RateUs::SetRatePref);
  }

 protected:
  void OnEnable() override;
};
