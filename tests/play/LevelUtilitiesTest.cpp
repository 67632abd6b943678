/*
 * Runs two small play helpers through the level fixture's frames: a trigger zone that enables
 * another collider, and a label that turns towards the main camera. Each test builds its objects
 * by hand and calls Run so that the components get their frames. It then moves one object by its
 * transform, runs again and compares the result.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/play/EdgeClimbTriggerActivate.h"
#include "game/play/LookInCamera.h"
#include "tests/play/LevelFixture.h"

using namespace playtest;

namespace {

class LevelUtilitiesTest : public LevelFixture {};

TEST_F(LevelUtilitiesTest, AnythingEnteringTheTriggerSwitchesTheClimbOnForGood) {
  engine::GameObject* zone = engine::GameObject::Create("Zone");
  zone->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* ledge = engine::GameObject::Create("Ledge")->AddComponent<engine::BoxCollider>();
  ledge->isTrigger = true;
  // The ledge starts disabled, so the check after the first three frames shows that the zone's
  // mere presence does not enable it.
  ledge->SetEnabled(false);
  zone->AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate.Reset(ledge);
  engine::GameObject* crate = engine::GameObject::Create("Crate");  // no tag: any collider counts
  crate->transform().SetPosition({0, 0, 5});
  crate->AddComponent<engine::SphereCollider>();
  auto* body = crate->AddComponent<engine::Rigidbody>();
  // Kinematic, so the crate stays where SetPosition puts it instead of falling between checks.
  body->isKinematic = true;
  Run(3);
  EXPECT_FALSE(ledge->enabled());
  crate->transform().SetPosition({0, 0, 0});
  Run(3);
  EXPECT_TRUE(ledge->enabled());
  crate->transform().SetPosition({0, 0, 5});
  Run(3);
  EXPECT_TRUE(ledge->enabled());
}

TEST_F(LevelUtilitiesTest, AWorldTextKeepsFacingTheMainCamera) {
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<engine::Camera>();
  camera->transform().SetPosition({10, 0, 0});
  engine::GameObject* label = engine::GameObject::Create("Countdown");
  label->AddComponent<LookInCamera>();
  Run(1);
  // For unit vectors a dot product of 1 means the same direction: seen from the origin, a camera
  // at (10, 0, 0) lies along (1, 0, 0).
  EXPECT_NEAR(engine::Vec3::Dot(label->transform().forward(), {1, 0, 0}), 1, 1e-4);
  camera->transform().SetPosition({0, 0, -10});
  Run(1);
  EXPECT_NEAR(engine::Vec3::Dot(label->transform().forward(), {0, 0, -1}), 1, 1e-4);
}

}  // namespace
