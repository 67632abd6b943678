/*
 * Turns a body's movement into step and landing sounds. Each frame Update measures the ground
 * covered since the last one, lets Land follow the controller's falls, and calls Step once a
 * stride is full. Step probes for the surface and ClipFor picks its sound. Without a movement
 * controller the body counts as grounded throughout.
 */
#include "kit/effects/Footsteps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "kit/player/MovementController.h"

namespace kit {

namespace {
constexpr float kProbeAbove = 0.3f;  // metres above the feet the ground probe starts
constexpr float kProbeReach = 0.9f;  // metres down it looks
constexpr float kCrouchedVolume = 0.5f;
}  // namespace

void Footsteps::Awake() { body_.Reset(gameObject()->GetComponentInParent<MovementController>()); }

// Movement made while disabled is not counted, and being enabled on the ground is not taken for a
// landing.
void Footsteps::OnEnable() {
  last_ = transform().position();
  covered_ = 0;
  wasGrounded_ = true;
  fallen_ = 0;
}

void Footsteps::Update() {
  const engine::Vec3 now = transform().position();
  engine::Vec3 moved = now - last_;
  last_ = now;
  moved.y = 0;
  const MovementController* body = body_.Get();
  // Land runs before the grounded test because it must also see the frames spent in the air.
  if (body) Land(*body);
  if (body && !body->grounded) return;
  covered_ += moved.Magnitude();
  if (covered_ < stride) return;
  // The excess carries over: 1.6 m at a stride of 1.5 leaves 0.1. Several strides covered in one
  // frame still give one step.
  covered_ = std::fmod(covered_, stride);
  Step(body && (body->crouched || body->prone) ? kCrouchedVolume : 1.0f);
}

void Footsteps::Land(const MovementController& body) {
  if (!body.grounded) fallen_ = std::max(fallen_, body.fallingDistance);
  const bool landed = body.grounded && !wasGrounded_;
  wasGrounded_ = body.grounded;
  if (!landed) return;
  const bool heard = fallen_ >= landFall;
  fallen_ = 0;
  engine::AudioSource* out = source.Get();
  if (!heard || !landSound || !out || !out->isActiveAndEnabled()) return;
  out->PlayOneShot(landSound);
  ++landings_;
  // A landing that was heard starts a new stride, so a step does not follow right on top of it.
  covered_ = 0;
}

const std::shared_ptr<const engine::AudioClip>& Footsteps::ClipFor(const std::string& tag) const {
  for (const SurfaceStep& s : surfaces)
    if (s.tag == tag && s.clip) return s.clip;
  return defaultStep;
}

const engine::AudioClip* Footsteps::StepFor(const std::string& tag) const { return ClipFor(tag).get(); }

void Footsteps::Step(float volume) {
  engine::AudioSource* out = source.Get();
  if (!out || !out->isActiveAndEnabled()) return;
  engine::RaycastHit hit;
  const engine::Vec3 from = transform().position() + engine::Vec3::Up() * kProbeAbove;
  if (!engine::Physics::Raycast(from, engine::Vec3{0, -1, 0}, hit, kProbeAbove + kProbeReach,
                                static_cast<std::uint32_t>(groundMask)))
    return;
  const auto& clip = ClipFor(hit.collider ? hit.collider->gameObject()->tag : std::string());
  if (!clip) return;
  out->PlayOneShot(clip, volume);
  ++steps_;
}

}  // namespace kit
