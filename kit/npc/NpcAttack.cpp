/*
 * Fires a soldier's bursts at where the player was a moment ago. Each update records the player's
 * aim point, then counts a cooldown down while the brain is attacking with the player in sight,
 * and fires when it runs out. A shot aims at the trail's delayed point, scatters within a cone,
 * casts a ray and damages what it strikes. The difficulty read on enabling scales both the scatter
 * and the damage.
 */
#include "kit/npc/NpcAttack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "kit/combat/Damageable.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcGunfire.h"

namespace kit {

namespace {
// The first shot of an engagement comes this long after the soldier stands.
constexpr float kReactionTime = 0.4f;
}  // namespace

NpcBrain* NpcAttack::Brain() const {
  // A failed lookup is not remembered, so it is tried again at the next call.
  if (!brain_) brain_.Reset(GetComponent<NpcBrain>());
  return brain_.Get();
}

NpcGunfire* NpcAttack::Gunfire() const {
  // Looked up once, found or not, so a soldier without effects does not search again at every
  // shot.
  if (!gunfireSought_) gunfire_.Reset(GetComponent<NpcGunfire>());
  gunfireSought_ = true;
  return gunfire_.Get();
}

void NpcAttack::OnEnable() {
  // A difficulty stored later takes effect when this component is next enabled.
  difficulty_ = NpcDifficulty::Stored();
  cooldown_ = kReactionTime;
  shotsLeft_ = 0;
  trail_.clear();
  oldest_ = 0;
}

void NpcAttack::TrackPlayer(NpcBrain& brain) {
  if (!brain.player()) return;
  const float now = engine::Time::time();
  trail_.push_back({now, brain.PlayerAimPoint()});
  // Keep one sighting at or before the delayed moment, to interpolate from.
  while (trail_.size() - oldest_ > 2 && trail_[oldest_ + 1].time <= now - aimDelay) ++oldest_;
  // The dropped ones go once they are half the list: moving every kept
  // sighting down each frame was a copy of the whole trail per soldier.
  if (oldest_ * 2 < trail_.size()) return;
  trail_.erase(trail_.begin(), trail_.begin() + static_cast<std::ptrdiff_t>(oldest_));
  oldest_ = 0;
}

engine::Vec3 NpcAttack::DelayedAimPoint(NpcBrain& brain) const {
  if (trail_.empty() || aimDelay <= 0) return brain.PlayerAimPoint();
  const float when = engine::Time::time() - aimDelay;
  for (size_t i = trail_.size(); i-- > oldest_ + 1;) {
    const Sighting& before = trail_[i - 1];
    const Sighting& after = trail_[i];
    if (before.time > when) continue;
    const float span = after.time - before.time;
    const float t = span > 0 ? engine::Mathf::Clamp01((when - before.time) / span) : 1.0f;
    return engine::Vec3::Lerp(before.point, after.point, t);
  }
  // The trail is still shorter than the delay, or holds a single sighting.
  return trail_[oldest_].point;
}

bool NpcAttack::Engaged() const {
  const NpcBrain* brain = Brain();
  return brain && brain->isActiveAndEnabled() && brain->state() == NpcBrain::State::Attack &&
         brain->canSeePlayer();
}

void NpcAttack::Update() {
  // Runs before the engagement test, so the trail already has a past when the first shot comes.
  if (NpcBrain* brain = Brain()) TrackPlayer(*brain);
  if (!Engaged()) {
    // Losing sight ends the burst and restores the reaction delay, but a longer pause already
    // running is kept rather than cut short.
    cooldown_ = std::max(cooldown_, kReactionTime);
    shotsLeft_ = 0;
    return;
  }
  cooldown_ -= engine::Time::deltaTime();
  if (cooldown_ > 0) return;
  if (shotsLeft_ <= 0)
    shotsLeft_ = engine::Random::Range(std::max(burstMin, 1), std::max(burstMin, burstMax) + 1);
  Fire();
  --shotsLeft_;
  // Adding keeps the overshoot: at -0.01 with an interval of 0.1, the next shot comes after 0.09
  // s. The clamp below drops any debt left by a long frame, so shots do not pile up.
  cooldown_ += shotsLeft_ > 0 ? shotInterval : engine::Random::Range(pauseMin, std::max(pauseMin, pauseMax));
  cooldown_ = std::max(cooldown_, 0.0f);
}

engine::Vec3 NpcAttack::Scatter(engine::Vec3 direction) const {
  // A uniform point on the cone's cap: angle off the line, then a turn about it.
  const float cone = std::max(spread * difficulty_.spreadScale, 0.0f);
  // The square root spreads shots evenly by area: a draw of 0.25 gives half the cone's angle,
  // within which a quarter of the area lies.
  const float off = cone * std::sqrt(engine::Random::Value());
  const float around = engine::Random::Range(0.0f, 360.0f);
  engine::Vec3 side = engine::Vec3::Cross(direction, engine::Vec3::Up());
  // Straight up or down, the cross product vanishes and any horizontal axis will do.
  if (side.SqrMagnitude() < 1e-6f) side = engine::Vec3::Right();
  const engine::Quat tilt = engine::Quat::AngleAxis(off, side);
  return engine::Quat::AngleAxis(around, direction) * (tilt * direction);
}

// Returns true only when something damageable was struck; misses still count as shots fired and
// invoke onShot.
bool NpcAttack::Fire() {
  NpcBrain* brain = Brain();
  if (!brain || !brain->player()) return false;
  const engine::Vec3 muzzle = transform().position() + engine::Vec3::Up() * muzzleHeight;
  const engine::Vec3 direction = Scatter((DelayedAimPoint(*brain) - muzzle).Normalized());
  ++shotsFired_;
  onShot.Invoke();
  engine::RaycastHit hit;
  const bool struck =
      engine::Physics::Raycast(muzzle, direction, hit, range, static_cast<std::uint32_t>(shotMask));
  // The hit is a local, so its pointer is good only during this call.
  if (NpcGunfire* effects = Gunfire()) effects->Show({muzzle, direction, struck ? &hit : nullptr, range});
  if (!struck) return false;
  // The collider struck may sit on a child of the object that takes the damage.
  auto* target = hit.gameObject()->GetComponentInParent<Damageable>();
  if (!target) return false;
  DamageInfo info;
  info.amount = engine::Random::Range(damageMin, std::max(damageMin, damageMax)) * difficulty_.damageScale;
  info.direction = direction;
  info.attackerPosition = muzzle;
  info.attacker.Reset(gameObject());
  target->ApplyDamage(info);
  ++hits_;
  return true;
}

}  // namespace kit
