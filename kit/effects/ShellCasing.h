// A spent case thrown out of the weapon. It flies an arc of its own (gravity
// and air drag, with one ray along each frame's way against the level),
// bounces off what it meets, clicks when it first lands, comes to rest, and
// returns to its pool after `duration`. It has no physics body: a burst of
// machine-gun fire throws dozens, and bodies in contact with the ground and
// each other cost the physics step more than the rest of the frame.
// The weapon spawns it, sets the fields below and calls Throw; the shell then
// leaves the weapon's tree and takes on the player's own velocity (so a
// running player does not run into his shells).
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
  float drag = 0.1f;         // share of its speed lost to the air per second
  float bounce = 0.3f;       // share of its speed kept off a bounce
  float mass = 0.01f;        // kg: what the weapon's throw moves
  std::shared_ptr<const engine::AudioClip> landSound;  // played on this object's AudioSource

  // Set by the weapon before Throw.
  engine::Ref<engine::Rigidbody> playerRigidbody;  // whose velocity the shell inherits
  engine::Ref<engine::GameObject> gunObj;          // the weapon that threw it

  // Sends the shell off from where it stands with an `impulse` (N s, world
  // axes), at the player's own velocity plus what the impulse gives its mass.
  void Throw(engine::Vec3 impulse);

  enum class Flight { Flying, Resting };
  Flight flight() const { return flight_; }
  engine::Vec3 velocity() const { return velocity_; }
  float age() const { return age_; }
  bool landed() const { return landed_; }

  static void Describe(engine::TypeBuilder<ShellCasing>& t) {
    t.Field("duration", &ShellCasing::duration, 0.0f, 600.0f)
        .Field("rotateUp", &ShellCasing::rotateUp, 0.0f, 100.0f)
        .Field("rotateSide", &ShellCasing::rotateSide, 0.0f, 100.0f)
        .Field("drag", &ShellCasing::drag, 0.0f, 10.0f)
        .Field("bounce", &ShellCasing::bounce, 0.0f, 1.0f)
        .Field("mass", &ShellCasing::mass, 0.001f, 10.0f)
        .Field("landSound", &ShellCasing::landSound);
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Fly(float dt);
  void Bounce(engine::Vec3 normal);

  Flight flight_ = Flight::Resting;
  engine::Vec3 velocity_;  // m/s
  engine::Vec3 spin_;      // degrees per second about its right and up axes
  float age_ = 0;
  bool landed_ = false;  // it has met the ground once, and clicked
};

}  // namespace kit
