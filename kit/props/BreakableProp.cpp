#include "kit/props/BreakableProp.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

void BreakableProp::ApplyDamage(float amount) { ApplyDamage(PlainDamage(amount)); }

void BreakableProp::ApplyDamage(const DamageInfo& info) {
  if (health_.Take(info.amount)) Break(info);
}

void BreakableProp::Break(const DamageInfo& info) {
  engine::Transform& t = transform();
  // The whole is gone for physics at once, not at the end of the frame, so
  // that the pieces never start inside it.
  for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
  if (brokenPrefab) {
    engine::Vec3 blow = BlowDirection(info, t.position());
    if (engine::GameObject* pieces = brokenPrefab->Instantiate(t.position(), t.rotation()))
      for (engine::Rigidbody* piece : pieces->GetComponentsInChildren<engine::Rigidbody>())
        piece->AddForce(blow * pieceSpeed, engine::ForceMode::VelocityChange);
  }
  engine::GameObject::Destroy(gameObject());
}

}  // namespace kit
