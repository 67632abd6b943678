// The HUD's ammunition read-out: the weapon writes the counts every frame and
// the text widget shows "magazine / reserve" ("30 / 150"), or the reserve
// alone for a weapon without magazine. The text is rewritten only when a
// count changes.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace kit {

class AmmoDisplay : public engine::Component {
  ENGINE_TYPE(AmmoDisplay, engine::Component)
 public:
  engine::Ref<engine::Text> text;  // the Text on this object when unset
  int bulletsLeft = 0;             // rounds in the magazine
  int ammo = 0;                    // reserve rounds
  bool showMags = true;            // false: the weapon has no magazine, show the reserve only

  // What the widget shows for the current counts.
  std::string Label() const;

  static void Describe(engine::TypeBuilder<AmmoDisplay>& t) {
    t.Field("text", &AmmoDisplay::text)
        .Field("bulletsLeft", &AmmoDisplay::bulletsLeft)
        .Field("ammo", &AmmoDisplay::ammo)
        .Field("showMags", &AmmoDisplay::showMags);
  }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Shown {
    int bulletsLeft = -1, ammo = -1;
    bool showMags = false;
    bool operator==(const Shown&) const = default;
  } shown_;
};

}  // namespace kit
