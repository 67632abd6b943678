/*
 * Adds seven component types, from Blink to SlidersScript, to the one global type registry, with a
 * separate Register call for each. Nothing is registered until RegisterPresentationTypes is
 * called.
 */
#include "game/ui/PresentationTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/ui/Blink.h"
#include "game/ui/ClickSound.h"
#include "game/ui/DebugPauseMenu.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/FadeImge.h"
#include "game/ui/FontFix.h"
#include "game/ui/SlidersScript.h"

void RegisterPresentationTypes() {
  auto& r = engine::TypeRegistry::Global();
  r.Register<Blink>();
  r.Register<ClickSound>();
  r.Register<DebugPauseMenu>();
  r.Register<FPSDisplay>();
  r.Register<FadeImge>();
  r.Register<FontFix>();
  r.Register<SlidersScript>();
}
