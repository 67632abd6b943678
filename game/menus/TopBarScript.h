// The strip above each menu screen: the player's name, the cash balance and
// the energy bar (always full: energy never drains). It shows what the
// profile holds when refreshed; every screen refreshes its own bar after it
// changes cash or the name. The bar's label reads the stored energy out of
// the full scale.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class InfoDialoge;

class TopBarScript : public engine::Component {
  ENGINE_TYPE(TopBarScript, engine::Component)
 public:
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> cashText;
  engine::Ref<engine::GameObject> energyBar;  // carries the bar's Button
  engine::Ref<engine::Image> energyBarImg;
  engine::Ref<InfoDialoge> infoDia;
  std::vector<engine::Ref<engine::GameObject>> childs;  // secondary indicators, hidden when full
  engine::Ref<engine::Text> energyText;                 // the bar's label and count ("Energy 10/10")

  // Shows the stored name as plain text and the balance in decimal.
  void Initialization();
  void InitEnergyBar();
  void GetEnergyBarInfo() {}  // energy is always full: there is nothing to tell

  static void Describe(engine::TypeBuilder<TopBarScript>& t);

 protected:
  void OnEnable() override;
};
