// What an enemy soldier does. Switched off (the template's state) it stands
// idle; once the enemy manager switches it on it patrols its route (or holds
// its post), looks for the player, who is seen inside the view cone with
// nothing solid between eye and body (a physics ray), turns to them, closes
// in along a navigation path to within `attackRange`, and has its attack
// fire while it keeps them in sight. When sight is lost it walks to where the
// player was last seen and looks about for `searchTime` before resuming its
// patrol, or, with no route, walking back to the post it was switched on at
// and holding it again, facing the way it did. A hit from an unseen attacker sends it to search where the
// shot came from.
//
// Needs a NavAgent on the same object to move; without one it turns and
// fights where it stands. A minimap marker on the same object shows while the
// brain is switched on.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "kit/combat/Damageable.h"
#include "kit/combat/PhysicsLayers.h"

namespace kit {

class NavAgent;
class NpcAttack;

class NpcBrain : public engine::Component {
  ENGINE_TYPE(NpcBrain, engine::Component)
 public:
  enum class State {
    Idle,    // switched off, or holding its post with no route
    Patrol,  // walking its route
    Chase,   // the player is seen but out of range: closing in
    Attack,  // the player is seen within range: standing and firing
    Search,  // sight lost or shot at: going to the last known place
    Return,  // the search over, going back to its post (no route)
  };

  std::vector<engine::Ref<engine::GameObject>> patrolRoute;  // waypoints, walked in a loop
  float waypointPause = 1.0f;                                // seconds at each waypoint
  float patrolSpeed = 1.8f;                                  // m/s
  float chaseSpeed = 3.5f;                                   // m/s
  float viewDistance = 45.0f;                                // metres
  float viewAngle = 120.0f;                                  // degrees, the whole cone
  float eyeHeight = 1.6f;                                    // metres above the object's origin
  float attackRange = 15.0f;                                 // metres
  float sightInterval = 0.2f;                                // seconds between looks
  float turnSpeed = 360.0f;                                  // degrees per second
  float searchTime = 6.0f;                                   // seconds spent looking about
  int sightMask = static_cast<int>(layers::kNpcRayMask);     // what blocks the view: all but NPCs

  State state() const { return state_; }
  bool canSeePlayer() const { return seesPlayer_; }
  engine::Vec3 lastSeenPosition() const { return lastSeen_; }
  // The "Player"-tagged object, found again when gone; null when there is none.
  engine::GameObject* player();
  // Where on the player shots and sight rays aim: the middle of its collider.
  engine::Vec3 PlayerAimPoint();
  engine::Vec3 EyePosition() const;

  // A hit taken: without the player in sight, go and look where it came from.
  void OnAttacked(const DamageInfo& info);

  static void Describe(engine::TypeBuilder<NpcBrain>& t) {
    t.Field("patrolRoute", &NpcBrain::patrolRoute)
        .Field("waypointPause", &NpcBrain::waypointPause)
        .Field("patrolSpeed", &NpcBrain::patrolSpeed)
        .Field("chaseSpeed", &NpcBrain::chaseSpeed)
        .Field("viewDistance", &NpcBrain::viewDistance)
        .Field("viewAngle", &NpcBrain::viewAngle)
        .Field("eyeHeight", &NpcBrain::eyeHeight)
        .Field("attackRange", &NpcBrain::attackRange)
        .Field("sightInterval", &NpcBrain::sightInterval)
        .Field("turnSpeed", &NpcBrain::turnSpeed)
        .Field("searchTime", &NpcBrain::searchTime)
        .Field("sightMask", &NpcBrain::sightMask);
  }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  NavAgent* Agent();
  // The player's first collider, looked up again only when it is gone or the
  // player is another: every soldier aims at it every frame.
  engine::Collider* PlayerCollider(engine::GameObject& player);
  bool LookForPlayer();
  void Engage();
  void Patrol();
  void Search();
  void ReturnToPost();
  void MoveTo(engine::Vec3 target, float speed);
  void Halt();
  void Face(engine::Vec3 point);
  float AngleToLook(engine::Vec3 flat, engine::Quat current);
  void SetState(State state);
  void ShowMarker(bool shown);

  State state_ = State::Idle;
  engine::Ref<NavAgent> agent_;
  engine::Ref<engine::GameObject> player_;
  engine::Ref<engine::Collider> playerCollider_;
  float nextPlayerSearch_ = 0;
  float sightTimer_ = 0;
  bool seesPlayer_ = false;
  engine::Vec3 lastSeen_;
  engine::Vec3 post_;        // where it was switched on
  engine::Vec3 postFacing_;  // and the way it faced there
  engine::Vec3 requested_;   // the destination last given to the agent
  bool moving_ = false;
  size_t waypoint_ = 0;
  float pauseLeft_ = 0;
  float searchLeft_ = 0;
  // The last turn's sums, kept because a standing soldier facing a still
  // point asks the same ones every frame: the look along `flat`, and its
  // angle from the rotation `from`. NaN until the first turn, so that no
  // way matches it.
  struct Turn {
    engine::Vec3 flat{NAN, NAN, NAN};
    engine::Quat look;
    engine::Quat from;
    float angle = 0;
  } turn_;
};

}  // namespace kit
