// Draws the loaded scenes' 3D state through every active camera, in
// increasing depth: mesh renderers with their materials ("_Color", else
// "_TintColor"; "_EmissionColor"; "_Glossiness"), lit by up to kMaxLights
// enabled lights with an ambient term, fogged towards the sky colour until the
// camera's far plane, then particles as soft blended billboards. A scene with
// no directional light of its own gets a default sun, so that every level
// reads in 3D. Translucent surfaces (alpha below 1) draw after the opaque ones,
// farthest first.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "frontend/Mat4.h"
#include "frontend/MeshCache.h"
#include "frontend/SceneShaders.h"
#include "frontend/ShaderProgram.h"

namespace frontend {

class SceneRenderer {
 public:
  // The sky and fog colour, and the backdrop of a screen no camera draws.
  static constexpr engine::Color kSky{0.62f, 0.72f, 0.82f, 1};
  static constexpr engine::Color kNoCamera{0.78f, 0.81f, 0.85f, 1};

  SceneRenderer();
  ~SceneRenderer();

  // Draws into the bound framebuffer of `width` x `height` pixels. False when no camera drew.
  bool Draw(int width, int height);

 private:
  void DrawCamera(const engine::Camera& camera, float aspect);
  // Gathers the lights and makes the surface program for their number current.
  void UseLights();
  void DrawMeshes(engine::Vec3 eye);
  void DrawParticles(const Mat4& viewProjection, const engine::Camera& camera);

  MeshCache meshes_;
  // One surface program a light count.
  std::array<std::unique_ptr<ShaderProgram>, kMaxLights + 1> surfaces_;
  ShaderProgram* surface_ = nullptr;
  ShaderProgram particles_;
  GLuint particleVbo_ = 0;
  std::vector<float> particleData_;
};

}  // namespace frontend
