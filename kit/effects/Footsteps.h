// Steps heard from a walking body, the player's or a soldier's: one step
// each `stride` metres of ground covered, with the sound of the surface under
// the feet (the tag of the collider below: "Sand", "Grass", "Mud",
// "Concrete", "Metal"...; `defaultStep` for a tag without a row). A body with
// a movement controller (the player) steps only while grounded, a crouched
// one half as loud, and lands with `landSound` after a fall of `landFall`
// metres or more. It may sit on a child of the body (the feet).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/RecordCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kit/combat/PhysicsLayers.h"

namespace kit {

class MovementController;

struct SurfaceStep {
  std::string tag;
  std::shared_ptr<const engine::AudioClip> clip;

  static void Describe(engine::TypeBuilder<SurfaceStep>& t) {
    t.Field("tag", &SurfaceStep::tag).Field("clip", &SurfaceStep::clip);
  }
};

class Footsteps : public engine::Component {
  ENGINE_TYPE(Footsteps, engine::Component)
 public:
  engine::Ref<engine::AudioSource> source;
  float stride = 1.5f;  // metres, 0.2..5, of ground per step
  std::vector<SurfaceStep> surfaces;
  std::shared_ptr<const engine::AudioClip> defaultStep;
  std::shared_ptr<const engine::AudioClip> landSound;
  float landFall = 0.8f;  // metres, 0..50, of fall that make a landing heard
  int groundMask = static_cast<int>(layers::Bit(layers::kProps) | layers::Bit(layers::kSmallProps));

  int steps() const { return steps_; }
  int landings() const { return landings_; }
  // The sound of a step on a collider tagged `tag`.
  const engine::AudioClip* StepFor(const std::string& tag) const;

  static void Describe(engine::TypeBuilder<Footsteps>& t) {
    t.Field("source", &Footsteps::source)
        .Field("stride", &Footsteps::stride, 0.2f, 5.0f)
        .Field("surfaces", &Footsteps::surfaces)
        .Field("defaultStep", &Footsteps::defaultStep)
        .Field("landSound", &Footsteps::landSound)
        .Field("landFall", &Footsteps::landFall, 0.0f, 50.0f)
        .Field("groundMask", &Footsteps::groundMask);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Step(float volume);
  void Land(const MovementController& body);
  const std::shared_ptr<const engine::AudioClip>& ClipFor(const std::string& tag) const;

  engine::Ref<MovementController> body_;
  engine::Vec3 last_;
  float covered_ = 0;
  bool wasGrounded_ = true;
  float fallen_ = 0;
  int steps_ = 0;
  int landings_ = 0;
};

}  // namespace kit
