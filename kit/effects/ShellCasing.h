// A spent case thrown out of the weapon: a pooled physics body. The weapon
// spawns it, sets the fields below, gives it its ejection impulse and calls
// Initialize; the shell then leaves the weapon's tree, takes on the player's
// own velocity (so a running player does not run into his shells), spins,
// clicks once when it first lands, and returns to its pool after `duration`.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

class ShellCasing : public engine::Component {
  ENGINE_TYPE(ShellCasing, engine::Component)
 public:
  float duration = 5.0f;     // seconds of game time before it goes back to the pool
  float rotateUp = 0.25f;    // turns per second about its right axis, drawn between 1x and 1.5x
  float rotateSide = 0.25f;  // turns per second about its up axis, likewise
  std::shared_ptr<const engine::AudioClip> landSound;  // played on this object's AudioSource

  // Set by the weapon before Initialize.
  engine::Ref<engine::GameObject> playerObj;       // its colliders do not touch the shell
  engine::Ref<engine::Rigidbody> playerRigidbody;  // whose velocity the shell inherits
  engine::Ref<engine::GameObject> gunObj;          // the weapon that threw it

  void Initialize();

  float age() const { return age_; }
  bool landed() const { return landed_; }

  static void Describe(engine::TypeBuilder<ShellCasing>& t) {
    t.Field("duration", &ShellCasing::duration)
        .Field("rotateUp", &ShellCasing::rotateUp)
        .Field("rotateSide", &ShellCasing::rotateSide)
        .Field("landSound", &ShellCasing::landSound)
        .Method("Initialize", &ShellCasing::Initialize);
  }

 protected:
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void IgnorePlayer();

  engine::Ref<engine::GameObject> ignoredPlayer_;  // the player whose colliders are already ignored
  float age_ = 0;
  float lastFallSpeed_ = 0;
  bool landed_ = false;
};

}  // namespace kit
