/*
 * Enters the level-play component classes in the engine's global type registry, one Register call
 * for each class, with the class given as the template argument. A component added to this
 * subsystem needs both its header in the list below and its own line in the function.
 */
#include "game/play/PlayTypes.h"

#include "game/play/Area.h"
#include "game/play/EdgeClimbTriggerActivate.h"
#include "game/play/EnemyManager.h"
#include "game/play/ExplosiveEnemy.h"
#include "game/play/GameStateManager.h"
#include "game/play/HideGameobject.h"
#include "game/play/Hostage.h"
#include "game/play/ImageFadeOut.h"
#include "game/play/InfoDialoge.h"
#include "game/play/Key.h"
#include "game/play/LeveFailWaitRadial.h"
#include "game/play/LevelLoader.h"
#include "game/play/LevelManager.h"
#include "game/play/LevelMusic.h"
#include "game/play/LevelObjective.h"
#include "game/play/LookInCamera.h"
#include "game/play/MineExplosion.h"
#include "game/play/NPCEnemey.h"
#include "game/play/ObjectiveLine.h"
#include "game/play/OnOffManager.h"
#include "game/play/PauseKey.h"
#include "game/play/PlantBomb.h"
#include "game/play/PlayerUIManager.h"
#include "game/play/RandomBody.h"
#include "game/play/ScreenDisplay.h"
#include "game/play/ShootingPoint.h"
#include "game/play/ShootingTutorials.h"
#include "game/play/Target.h"
#include "game/play/Tips.h"

// The result is left in the shared registry, not returned, so it outlasts the call and is seen by
// whoever asks for the global registry afterwards.
void RegisterPlayTypes() {
  // The reference matters: plain auto would ask for a copy, and the types would go into a local
  // registry that is gone when the function returns.
  auto& r = engine::TypeRegistry::Global();
  r.Register<Area>();
  r.Register<EdgeClimbTriggerActivate>();
  r.Register<EnemyManager>();
  r.Register<LevelMusic>();
  r.Register<ExplosiveEnemy>();
  r.Register<GameStateManager>();
  r.Register<HideGameobject>();
  r.Register<Hostage>();
  r.Register<ImageFadeOut>();
  r.Register<InfoDialoge>();
  r.Register<Key>();
  r.Register<LeveFailWaitRadial>();
  r.Register<LevelLoader>();
  r.Register<LevelManager>();
  r.Register<LevelObjective>();
  r.Register<LookInCamera>();
  r.Register<MineExplosion>();
  r.Register<NPCEnemey>();
  r.Register<OnOffManager>();
  r.Register<PauseKey>();
  r.Register<PlantBomb>();
  r.Register<PlayerUIManager>();
  r.Register<RandomBody>();
  r.Register<ScreenDisplay>();
  r.Register<ObjectiveLine>();
  r.Register<ShootingPoint>();
  r.Register<ShootingTutorials>();
  r.Register<Target>();
  r.Register<Tips>();
}
