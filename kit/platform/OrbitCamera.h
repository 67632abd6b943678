// The showcase camera of the character and weapon screens: it circles its
// target at `distance`, looking at it, turned by drag input (the touch or
// mouse front end calls Drag with the pointer's movement in pixels). Pitch is
// held between `yMinLimit` and `yMaxLimit` degrees, yaw between `xMinLimit`
// and `xMaxLimit` when `limitYaw` is set, and distance between
// `minDistance` and `maxDistance`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace kit {

class OrbitCamera : public engine::Component {
  ENGINE_TYPE(OrbitCamera, engine::Component)
 public:
  engine::Ref<engine::GameObject> target;
  float distance = 3.0f;
  float minDistance = 1.0f;
  float maxDistance = 10.0f;
  float xSpeed = 0.25f;  // degrees of yaw per pixel of horizontal drag
  float ySpeed = 0.25f;  // degrees of pitch per pixel of vertical drag
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  bool limitYaw = false;
  float xMinLimit = -180.0f;
  float xMaxLimit = 180.0f;

  // Starts orbiting `look` from where the camera is now: its view angles and
  // distance are kept, within the limits.
  void SetTarget(engine::GameObject* look);
  void Drag(float dxPixels, float dyPixels);
  // Positive moves closer (a pinch out), in metres.
  void Zoom(float metres);

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }

  static void Describe(engine::TypeBuilder<OrbitCamera>& t) {
    t.Field("target", &OrbitCamera::target)
        .Field("distance", &OrbitCamera::distance)
        .Field("minDistance", &OrbitCamera::minDistance)
        .Field("maxDistance", &OrbitCamera::maxDistance)
        .Field("xSpeed", &OrbitCamera::xSpeed)
        .Field("ySpeed", &OrbitCamera::ySpeed)
        .Field("yMinLimit", &OrbitCamera::yMinLimit)
        .Field("yMaxLimit", &OrbitCamera::yMaxLimit)
        .Field("limitYaw", &OrbitCamera::limitYaw)
        .Field("xMinLimit", &OrbitCamera::xMinLimit)
        .Field("xMaxLimit", &OrbitCamera::xMaxLimit)
        .Method("SetTarget", &OrbitCamera::SetTarget);
  }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Hold();

  float yaw_ = 0;
  float pitch_ = 0;
  bool aimed_ = false;  // SetTarget has taken the view angles
};

}  // namespace kit
