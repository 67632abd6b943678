/*
 * Faces the camera that was main when this was enabled; a later switch is picked up only on
 * re-enabling.
 */
#include "game/play/LookInCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void LookInCamera::OnEnable() {
  auto* main = engine::Camera::main();
  cam.Reset(main ? main->gameObject() : nullptr);
}

void LookInCamera::Update() {
  if (cam) transform().LookAt(cam->transform().position());
}
