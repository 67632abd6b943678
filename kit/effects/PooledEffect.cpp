/*
 * Gathers the tree's particle systems once, restarts them on each activation, and gives the object
 * back to the pool when its age reaches the lifetime.
 */
#include "kit/effects/PooledEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "kit/effects/ObjectPool.h"

namespace kit {

void PooledEffect::Awake() {
  for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    systems_.push_back(system);
}

void PooledEffect::OnEnable() {
  age_ = 0;
  for (const auto& ref : systems_) {
    engine::ParticleSystem* system = ref.Get();
    // A system destroyed since Awake gathered it reads as null here.
    if (!system) continue;
    system->Clear();
    if (burst > 0)
      system->Emit(burst);
    else
      system->Play();
  }
}

void PooledEffect::Update() {
  age_ += engine::Time::deltaTime();
  if (age_ >= lifetime) ObjectPool::Release(gameObject());
}

}  // namespace kit
