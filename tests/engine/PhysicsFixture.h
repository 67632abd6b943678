// A physics world plus shorthands for building scenes in tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsFixture : public ::testing::Test {
 protected:
  // Seconds per step, which makes 50 steps one simulated second.
  static constexpr float kStep = 0.02f;

  // Clears the kept log lines so that a test searching the log finds only its own, and mutes the
  // echo until the destructor turns it back on.
  PhysicsFixture() {
    Log::SetEcho(false);
    Log::ClearTail();
  }
  ~PhysicsFixture() override { Log::SetEcho(true); }

  // Without gravity or angular drag, neither fall nor loss of spin disturbs what a test applies.
  static BodySettings Floating() {
    BodySettings settings;
    settings.useGravity = false;
    settings.angularDrag = 0.0f;
    return settings;
  }
  static BodySettings Kinematic() {
    BodySettings settings;
    settings.isKinematic = true;
    return settings;
  }

  // No body is set, so the collider is static and its pose is a place in the world.
  ColliderId Static(ColliderShape shape, Vec3 position, std::uint32_t layer = 0, bool trigger = false) {
    ColliderDesc desc;
    desc.shape = shape;
    desc.pose.position = position;
    desc.layer = layer;
    desc.isTrigger = trigger;
    return world.AddCollider(desc);
  }
  ColliderId StaticBox(Vec3 position, Vec3 size = Vec3::One(), std::uint32_t layer = 0) {
    return Static(ColliderShape::Box({}, size), position, layer);
  }
  BodyId Body(Vec3 position, BodySettings settings = {}) { return world.AddBody({position, {}, settings}); }
  // Here the pose is an offset from the body, unlike in Static, and moves with it.
  ColliderId Attach(BodyId body, ColliderShape shape, Vec3 offset = {}, bool trigger = false,
                    std::uint32_t layer = 0) {
    ColliderDesc desc;
    desc.shape = shape;
    desc.pose.position = offset;
    desc.body = body;
    desc.isTrigger = trigger;
    desc.layer = layer;
    return world.AddCollider(desc);
  }
  // A body carrying one solid ball of `radius`.
  BodyId Ball(Vec3 position, BodySettings settings = {}, float radius = 0.5f) {
    BodyId body = Body(position, settings);
    Attach(body, ColliderShape::Sphere({}, radius));
    return body;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Step(kStep);
  }

  // Built anew for each test, as the test framework makes a fresh fixture every time.
  PhysicsWorld world;
};

}  // namespace engine
