#include "game/play/PlayTypes.h"

#include "game/play/Area.h"
#include "game/play/EnemyManager.h"
#include "game/play/ExplosiveEnemy.h"
#include "game/play/GameStateManager.h"
#include "game/play/Hostage.h"
#include "game/play/InfoDialoge.h"
#include "game/play/Key.h"
#include "game/play/LevelManager.h"
#include "game/play/LevelObjective.h"
#include "game/play/MineExplosion.h"
#include "game/play/NPCEnemey.h"
#include "game/play/PlantBomb.h"
#include "game/play/RandomBody.h"
#include "game/play/ShootingPoint.h"
#include "game/play/ShootingTutorials.h"
#include "game/play/Target.h"

void RegisterPlayTypes() {
  auto& r = engine::TypeRegistry::Global();
  r.Register<Area>();
  r.Register<EnemyManager>();
  r.Register<ExplosiveEnemy>();
  r.Register<GameStateManager>();
  r.Register<Hostage>();
  r.Register<InfoDialoge>();
  r.Register<Key>();
  r.Register<LevelManager>();
  r.Register<LevelObjective>();
  r.Register<MineExplosion>();
  r.Register<NPCEnemey>();
  r.Register<PlantBomb>();
  r.Register<RandomBody>();
  r.Register<ShootingPoint>();
  r.Register<ShootingTutorials>();
  r.Register<Target>();
}
